#pragma once

#include <QSqlDatabase>
#include <QString>

namespace qz::test {

// A plain Qt SQL connection to the database a connection text names, opened beside the
// framework's own: for tests that reach under the framework and benchmarks that compare with it.
// SQLite sessions get the framework's synchronous mode, so that both write alike.
class RawDatabase {
public:
    explicit RawDatabase(const QString& connectionText);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    QSqlDatabase& database() { return m_database; }

private:
    QString m_name;
    QSqlDatabase m_database;
};

} // namespace qz::test
