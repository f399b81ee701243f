/*
 * Checks a user code and password against smUser, sets role membership with a join on the role
 * tables, turns a failure into a message text and opens the login log row with this computer's
 * name and address. authenticate gives the same failure for an unknown user and a wrong password,
 * so the message does not tell them apart.
 */
#include "LoginService.h"

#include "HostResources.h"
#include "platform/common/QzCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/SequentialGuid.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace qz::qzhost {

namespace {

const QString SystemRole = QStringLiteral("gwxsoft");

bool passwordMatches(const QString& stored, const QString& password, const QString& key) {
    // An account without a stored password matches only an empty password.
    if (stored.isEmpty())
        return password.isEmpty();
    try {
        // The stored text is unscrambled with the key and compared exactly; a text that cannot be
        // converted counts as a mismatch.
        return common::ScrambleText(stored, key, false) == password;
    } catch (const common::ConversionError&) {
        return false;
    }
}

bool isSystemMember(db::Connection& connection, const QString& userId) {
    const QVariant count =
        connection.scalar(QStringLiteral("SELECT COUNT(*) FROM smUserRoleRelation ur "
                                         "JOIN smRole r ON r.uGUID = ur.usmRoleGUID "
                                         "WHERE ur.sUserID = :user AND r.sRoleID = :role"),
                          {{QStringLiteral("user"), userId}, {QStringLiteral("role"), SystemRole}});
    // Any matching row makes the user a member.
    return count.toInt() > 0;
}

} // namespace

LoginResult authenticate(db::Connection& connection, const QString& userId, const QString& password,
                         const QString& passwordKey) {
    const LoginResult wrong{std::nullopt, LoginFailure::WrongUserOrPassword};
    // A code of only spaces counts as no code.
    if (userId.trimmed().isEmpty())
        return {std::nullopt, LoginFailure::NoUserName};
    db::Result rows = connection.query(
        QStringLiteral("SELECT sUserID, sUserName, sPassWord, iUserType FROM smUser "
                       "WHERE sUserID = :user AND bUsable = 1"),
        {{QStringLiteral("user"), userId.trimmed()}});
    // Accounts with bUsable other than 1 are not found, so a disabled account fails like an
    // unknown one.
    if (!rows.next())
        return wrong;
    if (!passwordMatches(rows.value(QStringLiteral("sPassWord")).toString(), password, passwordKey))
        return wrong;
    LoggedInUser user;
    user.userId = rows.value(QStringLiteral("sUserID")).toString();
    user.userName = rows.value(QStringLiteral("sUserName")).toString();
    // Only iUserType exactly 1 makes a super user.
    user.superUser = rows.value(QStringLiteral("iUserType")).toInt() == 1;
    user.systemMember = isSystemMember(connection, user.userId);
    return {user, LoginFailure::None};
}

QString loginFailureText(const HostResources& texts, LoginFailure failure) {
    switch (failure) {
    // No failure falls through to an empty text.
    case LoginFailure::None:
        break;
    case LoginFailure::NoUserName:
        return texts.message(QStringLiteral("LOGINNOUSER"), QStringLiteral("Enter a user name."));
    case LoginFailure::WrongUserOrPassword:
        return texts.message(QStringLiteral("LOGINFAILED"),
                             QStringLiteral("Unknown user or wrong password."));
    }
    return {};
}

QString computerName() {
    return QHostInfo::localHostName();
}

QString ipAddress() {
    // The first non-loopback IPv4 address in interface order; the loopback address when there is
    // none.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

TimedLogRow openLoginLog(db::Connection& connection, const QString& userId) {
    // The log row carries the user code, computer name and IP address.
    return TimedLogRow(connection, QStringLiteral("smLogLogin"), QStringLiteral("tLogintime"),
                       QStringLiteral("tLogoutTime"),
                       {{QStringLiteral("sUserID"), userId},
                        {QStringLiteral("sComputerName"), computerName()},
                        {QStringLiteral("sIPAddress"), ipAddress()}});
}

} // namespace qz::qzhost
