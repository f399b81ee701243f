#pragma once

#include "controls/editors/EditMask.h"
#include "controls/editors/TgwxDBEditor.h"

class QLineEdit;

namespace qz::controls {

// A data-aware text editor with an edit mask in the traditional notation. A mask that cannot be
// read is refused with an error naming the editor and the mask.
class TgwxDBMaskEdit : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ editMask WRITE setEditMask)

public:
    Q_INVOKABLE explicit TgwxDBMaskEdit(QObject* owner = nullptr);

    QString editMask() const { return m_editMask; }
    // Throws rtti::PropertyError for a mask that cannot be read.
    void setEditMask(const QString& mask);
    QLineEdit* lineEdit() const { return m_edit; }

protected:
    void applyReadOnly(bool readOnly) override;
    void applyEchoMode(TcxEditEchoMode mode) override;
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QLineEdit* m_edit;
    QString m_editMask;
    EditMask m_mask;
};

} // namespace qz::controls
