#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;

namespace qz::controls {

// The data-aware blob editor: its field's text shown on one line; the button at its end, or the
// Down arrow while the pop-up is closed, opens a memo pop-up, and what the memo holds when the
// pop-up closes is written back (when the editor can modify).
class TgwxDBBlobEdit : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBBlobEdit(QObject* owner = nullptr);
    ~TgwxDBBlobEdit() override;

    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* memo() const { return m_memo; }
    QFrame* popup() const { return m_popup; }
    bool popupOpen() const;
    void openPopup();
    void closePopup();

protected:
    bool droppedDown() const override { return popupOpen(); }
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popupClosed();

    QLineEdit* m_line;
    QFrame* m_popup;
    QPlainTextEdit* m_memo;
    QString m_text;
};

} // namespace qz::controls
