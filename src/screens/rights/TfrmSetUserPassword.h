#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace qz::screens::rights {

// "设置登陆密码": the new password twice. "确认(&S)" closes with OK only when both entries
// (trimmed) are equal and not empty, and warns otherwise.
class TfrmSetUserPassword : public QDialog {
    Q_OBJECT

public:
    using Warning = std::function<void(const QString& text)>;

    explicit TfrmSetUserPassword(Warning warn, QWidget* parent = nullptr);

    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* confirmEdit() const { return m_confirm; }
    // The trimmed password once the dialog ended with OK.
    QString password() const;
    // What "确认(&S)" does.
    void confirm();

private:
    Warning m_warn;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
};

} // namespace qz::screens::rights
