/*
 * Writes one smLogMenuUse row when constructed and lets close() stamp its closing time later. Both
 * statements use the same freshly made sequential key, which is kept in m_key.
 */
#include "MenuUseLog.h"

#include "db/Connection.h"
#include "db/SequentialGuid.h"

#include <QDateTime>

namespace qz::qzhost {

MenuUseLog::MenuUseLog(db::Connection& connection, const QString& userId, const QString& entryKey)
    : m_connection(connection)
    , m_key(db::newSequentialGuid()) {
    // m_key is set in the initializer list, before this insert, so close() later updates the same
    // row by that value.
    m_connection.execute(
        QStringLiteral("INSERT INTO smLogMenuUse (uGUID, sUserID, usmControlGUID, tOpenTime) "
                       "VALUES (:key, :user, :entry, :time)"),
        {{QStringLiteral("key"), m_key},
         {QStringLiteral("user"), userId},
         {QStringLiteral("entry"), entryKey},
         {QStringLiteral("time"), QDateTime::currentDateTime()}});
}

void MenuUseLog::close() {
    if (!m_open)
        return;
    // The flag is cleared before the update, so even a close() whose update throws is not tried a
    // second time.
    m_open = false;
    m_connection.execute(
        QStringLiteral("UPDATE smLogMenuUse SET tCloseTime = :time WHERE uGUID = :key"),
        {{QStringLiteral("time"), QDateTime::currentDateTime()}, {QStringLiteral("key"), m_key}});
}

} // namespace qz::qzhost
