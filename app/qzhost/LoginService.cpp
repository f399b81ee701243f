#include "LoginService.h"

#include "platform/common/QzCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/SequentialGuid.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace qz::qzhost {

namespace {

const QString SystemRole = QStringLiteral("gwxsoft");

bool passwordMatches(const QString& stored, const QString& password, const QString& key) {
    if (stored.isEmpty())
        return password.isEmpty();
    try {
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
    return count.toInt() > 0;
}

} // namespace

LoginResult authenticate(db::Connection& connection, const QString& userId, const QString& password,
                         const QString& passwordKey) {
    const QString wrong = QStringLiteral("用户名或密码错误，请重新输入。");
    if (userId.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("请输入用户名。")};
    db::Result rows = connection.query(
        QStringLiteral("SELECT sUserID, sUserName, sPassWord, iUserType FROM smUser "
                       "WHERE sUserID = :user AND bUsable = 1"),
        {{QStringLiteral("user"), userId.trimmed()}});
    if (!rows.next())
        return {std::nullopt, wrong};
    if (!passwordMatches(rows.value(QStringLiteral("sPassWord")).toString(), password, passwordKey))
        return {std::nullopt, wrong};
    LoggedInUser user;
    user.userId = rows.value(QStringLiteral("sUserID")).toString();
    user.userName = rows.value(QStringLiteral("sUserName")).toString();
    user.superUser = rows.value(QStringLiteral("iUserType")).toInt() == 1;
    user.systemMember = isSystemMember(connection, user.userId);
    return {user, {}};
}

QString computerName() {
    return QHostInfo::localHostName();
}

QString ipAddress() {
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

TimedLogRow openLoginLog(db::Connection& connection, const QString& userId) {
    return TimedLogRow(connection, QStringLiteral("smLogLogin"), QStringLiteral("tLogintime"),
                       QStringLiteral("tLogoutTime"),
                       {{QStringLiteral("sUserID"), userId},
                        {QStringLiteral("sComputerName"), computerName()},
                        {QStringLiteral("sIPAddress"), ipAddress()}});
}

} // namespace qz::qzhost
