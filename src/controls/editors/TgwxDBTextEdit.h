#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QLineEdit;

namespace qz::controls {

// The data-aware one-line text editor: it shows its field's value as text and writes what the
// user types into the field, cleaned of surrounding blanks and line breaks on a framework form.
class TgwxDBTextEdit : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)

public:
    Q_INVOKABLE explicit TgwxDBTextEdit(QObject* owner = nullptr);

    QString text() const;
    int maxLength() const;
    void setMaxLength(int length);
    QLineEdit* lineEdit() const { return m_edit; }

protected:
    void applyReadOnly(bool readOnly) override;
    void applyEchoMode(TcxEditEchoMode mode) override;
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QLineEdit* m_edit;
};

} // namespace qz::controls
