/*
 * Writes a log row with a new sequential key and the current time in its start column, then sets
 * its end column once when close() runs. The move constructor takes over the open flag, so only
 * one object closes a given row. closeQuietly() catches the failure and writes it to HostLog
 * instead. openMenuUseLog() builds the smLogMenuUse case.
 */
#include "TimedLogRow.h"

#include "HostLog.h"
#include "platform/db/Connection.h"
#include "platform/db/SequentialGuid.h"

#include <QDateTime>
#include <utility>

namespace qz::qzhost {

// Table and column names are the program's own; every value is bound.
TimedLogRow::TimedLogRow(db::Connection& connection, const QString& table,
                         const QString& startColumn, const QString& endColumn,
                         const QVariantMap& columns)
    : m_connection(connection)
    , m_table(table)
    , m_endColumn(endColumn)
    , m_key(db::newSequentialGuid()) {
    // For the menu-use row, the sorted keys give "INSERT INTO smLogMenuUse (sUserID, tOpenTime,
    // uGUID, usmControlGUID) VALUES (:sUserID, :tOpenTime, :uGUID, :usmControlGUID)".
    QVariantMap values = columns;
    // Inserted after the copy, so a uGUID passed in `columns` is replaced by the new key.
    values.insert(QStringLiteral("uGUID"), m_key);
    values.insert(startColumn, QDateTime::currentDateTime());
    const QStringList names = values.keys();
    QStringList markers;
    for (const QString& name : names)
        markers << u':' + name;
    m_connection.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
        values);
}

// The source is marked closed, so its destructor does not close the row that now belongs to this
// object.
TimedLogRow::TimedLogRow(TimedLogRow&& other) noexcept
    : m_connection(other.m_connection)
    , m_table(std::move(other.m_table))
    , m_endColumn(std::move(other.m_endColumn))
    , m_key(std::move(other.m_key))
    , m_open(std::exchange(other.m_open, false)) {}

void TimedLogRow::close() {
    if (!m_open)
        return;
    // Cleared before the update: a close() that throws is not tried again by closeQuietly() or by
    // the destructor.
    m_open = false;
    m_connection.execute(
        QStringLiteral("UPDATE %1 SET %2 = :time WHERE uGUID = :key").arg(m_table, m_endColumn),
        {{QStringLiteral("time"), QDateTime::currentDateTime()}, {QStringLiteral("key"), m_key}});
}

void TimedLogRow::closeQuietly() noexcept {
    try {
        close();
    } catch (const std::exception& error) {
        // The inner try keeps the function noexcept even if writing to the host's log fails.
        try {
            HostLog().write(QStringLiteral("%1 %2: the end time was not recorded: %3")
                                .arg(m_table, m_key, QString::fromUtf8(error.what())));
        } catch (...) {
        }
    }
}

TimedLogRow openMenuUseLog(db::Connection& connection, const QString& userId,
                           const QString& entryKey) {
    return TimedLogRow(
        connection, QStringLiteral("smLogMenuUse"), QStringLiteral("tOpenTime"),
        QStringLiteral("tCloseTime"),
        {{QStringLiteral("sUserID"), userId}, {QStringLiteral("usmControlGUID"), entryKey}});
}

} // namespace qz::qzhost
