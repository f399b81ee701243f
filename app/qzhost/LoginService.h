#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace qz::db {
class Connection;
}

namespace qz::qzhost {

// The user who logged in.
struct LoggedInUser {
    QString userId;
    QString userName;
    bool superUser = false;    // iUserType 1
    bool systemMember = false; // member of the built-in role "gwxsoft"
    // Sees the whole menu and may open the designer.
    bool seesEverything() const { return superUser || systemMember; }
};

struct LoginResult {
    std::optional<LoggedInUser> user;
    QString error; // why the login failed, for the user
};

// Checks a user code and password against the usable accounts of smUser; the stored password
// is unscrambled with `passwordKey`.
LoginResult authenticate(db::Connection& connection, const QString& userId, const QString& password,
                         const QString& passwordKey);

// This computer as the login log records it.
QString computerName();
QString ipAddress();

// One row of smLogLogin, from login to logout.
class LoginLog {
public:
    LoginLog(db::Connection& connection, const QString& userId);
    // Records the logout time, once.
    void close();
    QString key() const { return m_key; }

private:
    db::Connection& m_connection;
    QString m_key;
    bool m_open = true;
};

} // namespace qz::qzhost
