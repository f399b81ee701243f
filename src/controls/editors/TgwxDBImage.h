#pragma once

#include "controls/editors/TgwxDBEditor.h"

#include <functional>

class QLabel;

namespace qz::controls {

// The data-aware picture: the picture stored in its blob field, framed on all four edges.
// Double-clicking it, when it can modify, asks for a picture file and stores the file's bytes
// in the field. It takes no part in Enter navigation and fills in no default value.
class TgwxDBImage : public TgwxDBEditor {
    Q_OBJECT

public:
    // Asks the user for a picture file; an empty path means none was chosen.
    using PictureFileChooser = std::function<QString(QWidget* parent)>;

    Q_INVOKABLE explicit TgwxDBImage(QObject* owner = nullptr);

    // Replaces the file dialog (tests answer it without a dialog); returns the one replaced.
    static PictureFileChooser setPictureFileChooser(PictureFileChooser chooser);

    QLabel* pictureLabel() const { return m_picture; }
    bool hasPicture() const;
    // Asks for a picture file and stores it, as a double-click does.
    void choosePicture();

protected:
    bool switchesLookOnFocus() const override { return false; }
    bool isEnterKey(const QKeyEvent& event) const override;
    bool fillsDefault() const override { return false; }
    styles::TEdgeBorders frameEdges(const styles::TgwxEditStyleItem& style) const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();

    QLabel* m_picture;
    QByteArray m_bytes;
    QPixmap m_pixmap;
};

} // namespace qz::controls
