#include "LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::qzhost {

LoginDialog::LoginDialog(db::Connection& connection, const QString& passwordKey,
                         const QString& lastUser, QWidget* parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_passwordKey(passwordKey)
    , m_userEdit(new QLineEdit(lastUser, this))
    , m_passwordEdit(new QLineEdit(this))
    , m_error(new QLabel(this)) {
    setWindowTitle(QStringLiteral("用户登录"));
    m_userEdit->setObjectName(QStringLiteral("edtUserID"));
    m_passwordEdit->setObjectName(QStringLiteral("edtPassword"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_error->setObjectName(QStringLiteral("lblError"));
    m_error->setStyleSheet(QStringLiteral("color: #c00000"));
    m_error->setWordWrap(true);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("用户名："), m_userEdit);
    fields->addRow(QStringLiteral("密码："), m_passwordEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("登录"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::tryLogin);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    if (!lastUser.isEmpty())
        m_passwordEdit->setFocus();
}

QString LoginDialog::errorText() const {
    return m_error->text();
}

void LoginDialog::tryLogin() {
    LoginResult result;
    try {
        result =
            authenticate(m_connection, m_userEdit->text(), m_passwordEdit->text(), m_passwordKey);
    } catch (const std::exception& error) {
        result.error = QString::fromUtf8(error.what());
    }
    if (!result.user) {
        m_error->setText(result.error);
        m_passwordEdit->clear();
        m_passwordEdit->setFocus();
        return;
    }
    m_user = result.user;
    accept();
}

} // namespace qz::qzhost
