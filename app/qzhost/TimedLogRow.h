#pragma once

#include <QString>
#include <QVariantMap>

namespace qz::db {
class Connection;
}

namespace qz::qzhost {

// A log row written when something begins and given its end time once, when it ends: a login
// (smLogLogin) or a screen opened from the menu (smLogMenuUse). A row still open when its object
// goes is closed then.
class TimedLogRow {
public:
    // Inserts the row with a new key in uGUID, `columns`, and `startColumn` set to now.
    TimedLogRow(db::Connection& connection, const QString& table, const QString& startColumn,
                const QString& endColumn, const QVariantMap& columns);
    TimedLogRow(TimedLogRow&& other) noexcept;
    TimedLogRow(const TimedLogRow&) = delete;
    TimedLogRow& operator=(const TimedLogRow&) = delete;
    TimedLogRow& operator=(TimedLogRow&&) = delete;
    ~TimedLogRow() { closeQuietly(); }
    // Records the end time, once.
    void close();
    // The same where an error must not travel on (destructors, windows going, logout): a failed
    // update is written to the host's log instead.
    void closeQuietly() noexcept;
    QString key() const { return m_key; }

private:
    db::Connection& m_connection;
    QString m_table;
    QString m_endColumn;
    QString m_key;
    bool m_open = true;
};

// The row of smLogMenuUse for a menu entry whose form opens now.
TimedLogRow openMenuUseLog(db::Connection& connection, const QString& userId,
                           const QString& entryKey);

} // namespace qz::qzhost
