#pragma once

#include "controls/editors/EditMask.h"
#include "controls/editors/TgwxDBTextEdit.h"

namespace qz::controls {

// A data-aware text editor with an edit mask in the traditional notation. A mask that cannot be
// read is refused with an error naming the editor and the mask.
class TgwxDBMaskEdit : public TgwxDBTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ editMask WRITE setEditMask)

public:
    Q_INVOKABLE explicit TgwxDBMaskEdit(QObject* owner = nullptr);

    QString editMask() const { return m_editMask; }
    // Throws rtti::PropertyError for a mask that cannot be read.
    void setEditMask(const QString& mask);

protected:
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QString m_editMask;
    EditMask m_mask;
};

} // namespace qz::controls
