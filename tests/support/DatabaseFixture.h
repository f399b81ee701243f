#pragma once

#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <map>
#include <memory>

namespace qz::test {

// Databases for tests that must hold on every backend. Call addBackendRows() from
// initTestCase_data(): every test function then runs once on SQLite and, when QZSM_TEST_PG names
// a PostgreSQL server, once on a database created for this test program on that server.
class DatabaseFixture {
public:
    enum class Contents { Empty, Schema, SchemaAndDemo };

    explicit DatabaseFixture(Contents contents = Contents::Schema);
    ~DatabaseFixture();

    static void addBackendRows();
    // The backend of the running global data row: "sqlite" or "postgresql".
    static QString currentBackend();

    // The fixture's database for the running row, opened on first use.
    db::Connection& current() { return connection(currentBackend()); }
    db::Connection& connection(const QString& backend);
    // A second, independent connection to the same database.
    std::unique_ptr<db::Connection> openAnother(const QString& backend);
    QString connectionText(const QString& backend);

private:
    QString createPostgresDatabase();

    Contents m_contents;
    QTemporaryDir m_directory;
    QString m_postgresDatabase;
    std::map<QString, std::unique_ptr<db::Connection>> m_connections;
};

} // namespace qz::test
