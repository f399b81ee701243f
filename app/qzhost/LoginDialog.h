#pragma once

#include "LoginService.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qz::qzhost {

class HostResources;

// Asks for user code and password until they match a usable account or the user gives up.
class LoginDialog : public QDialog {
    Q_OBJECT

public:
    // Texts come from `texts`, in its language.
    LoginDialog(db::Connection& connection, const HostResources& texts, const QString& passwordKey,
                const QString& lastUser, QWidget* parent = nullptr);

    // The user who logged in, once the dialog was accepted.
    const std::optional<LoggedInUser>& user() const { return m_user; }
    QString errorText() const;

    QLineEdit* userEdit() const { return m_userEdit; }
    QLineEdit* passwordEdit() const { return m_passwordEdit; }

public Q_SLOTS:
    void tryLogin();

private:
    void showError(const QString& text);

    db::Connection& m_connection;
    const HostResources& m_texts;
    QString m_passwordKey;
    QLineEdit* m_userEdit;
    QLineEdit* m_passwordEdit;
    QLabel* m_error;
    std::optional<LoggedInUser> m_user;
};

} // namespace qz::qzhost
