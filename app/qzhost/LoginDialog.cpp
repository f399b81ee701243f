/*
 * Builds the login dialog from texts of HostResources, each with an English fallback, and ties its
 * Ok button to tryLogin and Cancel to reject. tryLogin authenticates the entered code and
 * password: a failure or a database error shows a red message and keeps the dialog open for
 * another try, while a match stores the user and accepts. The connection and texts are held by
 * reference, so they must outlive the dialog.
 */
#include "LoginDialog.h"

#include "HostResources.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::qzhost {

LoginDialog::LoginDialog(db::Connection& connection, const HostResources& texts,
                         const QString& passwordKey, const QString& lastUser, QWidget* parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_texts(texts)
    , m_passwordKey(passwordKey)
    , m_userEdit(new QLineEdit(lastUser, this))
    , m_passwordEdit(new QLineEdit(this))
    , m_error(new QLabel(this)) {
    setWindowTitle(texts.text(QStringLiteral("QZHOST.LOGIN.TITLE"), QStringLiteral("Log in")));
    m_userEdit->setObjectName(QStringLiteral("edtUserID"));
    m_passwordEdit->setObjectName(QStringLiteral("edtPassword"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    // Room for a long user code; a message below never narrows the edit boxes.
    const int editWidth = fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18;
    m_userEdit->setMinimumWidth(editWidth);
    m_passwordEdit->setMinimumWidth(editWidth);
    m_error->setObjectName(QStringLiteral("lblError"));
    m_error->setStyleSheet(QStringLiteral("color: #c00000"));
    m_error->setWordWrap(true);
    m_error->hide();
    auto* fields = new QFormLayout;
    fields->addRow(texts.text(QStringLiteral("QZHOST.LOGIN.USER"), QStringLiteral("User:")),
                   m_userEdit);
    fields->addRow(texts.text(QStringLiteral("QZHOST.LOGIN.PASSWORD"), QStringLiteral("Password:")),
                   m_passwordEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(texts.text(QStringLiteral("QZHOST.LOGIN.OK"), QStringLiteral("Log in")));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(texts.text(QStringLiteral("QZHOST.LOGIN.CANCEL"), QStringLiteral("Cancel")));
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::tryLogin);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The dialog is never smaller than its contents: a message makes it taller, not its
    // edit boxes smaller.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addLayout(fields);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    // With a user code filled in, only the password is left to type.
    if (!lastUser.isEmpty())
        m_passwordEdit->setFocus();
}

QString LoginDialog::errorText() const {
    return m_error->text();
}

void LoginDialog::showError(const QString& text) {
    m_error->setText(text);
    m_error->show();
    // Lets the dialog grow to fit the wrapped message.
    adjustSize();
}

void LoginDialog::tryLogin() {
    LoginResult result;
    // Errors from the query are shown in the dialog instead of leaving the slot, and the dialog
    // stays open.
    try {
        result =
            authenticate(m_connection, m_userEdit->text(), m_passwordEdit->text(), m_passwordKey);
    } catch (const std::exception& error) {
        showError(
            m_texts
                .text(QStringLiteral("QZHOST.ERROR.DATABASE"), QStringLiteral("Database error: %1"))
                .arg(QString::fromUtf8(error.what())));
        return;
    }
    if (!result.user) {
        showError(loginFailureText(m_texts, result.failure));
        // The user code is kept; only the password is cleared for the next try.
        m_passwordEdit->clear();
        m_passwordEdit->setFocus();
        return;
    }
    // Stored before accept, so whoever reads user() after the dialog closes finds it set.
    m_user = result.user;
    accept();
}

} // namespace qz::qzhost
