#pragma once

#include "TimedLogRow.h"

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

// Why a login failed.
enum class LoginFailure { None, NoUserName, WrongUserOrPassword };

struct LoginResult {
    std::optional<LoggedInUser> user;
    LoginFailure failure = LoginFailure::None;
};

class HostResources;

// The message text that tells the user why the login failed, in the language of `texts`.
QString loginFailureText(const HostResources& texts, LoginFailure failure);

// Checks a user code and password against the usable accounts of smUser; the stored password
// is unscrambled with `passwordKey`.
LoginResult authenticate(db::Connection& connection, const QString& userId, const QString& password,
                         const QString& passwordKey);

// This computer as the login log records it.
QString computerName();
QString ipAddress();

// The row of smLogLogin for a user who logs in now, until logout.
TimedLogRow openLoginLog(db::Connection& connection, const QString& userId);

} // namespace qz::qzhost
