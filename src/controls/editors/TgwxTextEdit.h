#pragma once

#include "controls/editors/TgwxCustomEditor.h"

class QLineEdit;

namespace qz::controls {

// The plain one-line text editor.
class TgwxTextEdit : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)

public:
    Q_INVOKABLE explicit TgwxTextEdit(QObject* owner = nullptr);

    // The text as the editor hands it on: cleaned of surrounding blanks and line breaks when the
    // editor sits on a form with a form control.
    QString text() const;
    void setText(const QString& text);
    int maxLength() const;
    void setMaxLength(int length);
    QLineEdit* lineEdit() const { return m_edit; }

protected:
    void applyReadOnly(bool readOnly) override;
    void applyEchoMode(TcxEditEchoMode mode) override;
    QString displayText() const override;

private:
    QLineEdit* m_edit;
};

} // namespace qz::controls
