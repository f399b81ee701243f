#pragma once

#include <QString>

namespace qz::db {
class Connection;
}

namespace qz::qzhost {

// One row of smLogMenuUse: written when a menu entry opens its form, closed when the form goes.
class MenuUseLog {
public:
    MenuUseLog(db::Connection& connection, const QString& userId, const QString& entryKey);
    // Records the closing time, once.
    void close();
    QString key() const { return m_key; }

private:
    db::Connection& m_connection;
    QString m_key;
    bool m_open = true;
};

} // namespace qz::qzhost
