/*
 * Gives each test a database per backend and caches one open connection per backend.
 * addBackendRows adds the global "backend" column; current() reads the running row's value through
 * currentBackend() and hands it to connection(). connection() opens lazily from connectionText()
 * and fills the database according to m_contents. The SQLite file lives in the fixture's temporary
 * directory. The PostgreSQL database is created on first use on the QZSM_TEST_PG server and
 * dropped with FORCE by the destructor. openAnother() first makes sure that cached connection, and
 * so the schema, exists.
 */
#include "DatabaseFixture.h"

#include "platform/db/DbError.h"
#include "platform/db/DemoData.h"
#include "platform/db/SchemaInstaller.h"

#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

namespace qz::test {

namespace {

QString postgresServer() {
    return qEnvironmentVariable("QZSM_TEST_PG");
}

// The server text with another database name.
QString withDatabase(const QString& serverText, const QString& database) {
    // Only the path is replaced, by "/" and the name, so the host, port and credentials of the
    // server text are kept.
    QUrl url(serverText);
    url.setPath(u'/' + database);
    return url.toString();
}

} // namespace

DatabaseFixture::DatabaseFixture(Contents contents)
    : m_contents(contents) {}

DatabaseFixture::~DatabaseFixture() {
    // The fixture's own connections are closed before the database they point at is dropped.
    m_connections.clear();
    // Empty when only SQLite rows ran, so no PostgreSQL database was ever created.
    if (m_postgresDatabase.isEmpty())
        return;
    // A failed drop only warns, so the destructor never lets a DbError escape.
    try {
        auto admin = db::Connection::open(postgresServer());
        admin->execute(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_postgresDatabase));
    } catch (const db::DbError& error) {
        qWarning("Could not drop the test database: %s", error.what());
    }
}

void DatabaseFixture::addBackendRows() {
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    if (!postgresServer().isEmpty())
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    else
        qWarning("QZSM_TEST_PG is not set: the PostgreSQL rows of this test are left out");
}

QString DatabaseFixture::currentBackend() {
    // qGlobalData yields the value of the running global data row, so this works only while a test
    // function runs under the rows of addBackendRows.
    return *static_cast<QString*>(QTest::qGlobalData("backend", qMetaTypeId<QString>()));
}

QString DatabaseFixture::connectionText(const QString& backend) {
    // Any backend text other than "sqlite" is taken to be PostgreSQL.
    if (backend == u"sqlite")
        return QStringLiteral("sqlite:") + m_directory.filePath(QStringLiteral("test.db"));
    // The database is created once and then reused by every later row and by openAnother.
    if (m_postgresDatabase.isEmpty())
        m_postgresDatabase = createPostgresDatabase();
    return withDatabase(postgresServer(), m_postgresDatabase);
}

QString DatabaseFixture::createPostgresDatabase() {
    // bounded(1000000) gives 0 to 999999, so pid 4321 and draw 57 give "qzt_4321_57": lower-case
    // letters, digits and underscores only, which is why the name is written into CREATE unquoted.
    const QString name = QStringLiteral("qzt_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->bounded(1000000));
    auto admin = db::Connection::open(postgresServer());
    admin->execute(QStringLiteral("CREATE DATABASE %1").arg(name));
    return name;
}

db::Connection& DatabaseFixture::connection(const QString& backend) {
    // operator[] adds an empty slot on the first lookup; if open() throws, the slot stays empty
    // and the next call tries again.
    auto& slot = m_connections[backend];
    if (slot)
        return *slot;
    slot = db::Connection::open(connectionText(backend));
    if (m_contents != Contents::Empty)
        db::installSchema(*slot);
    if (m_contents == Contents::SchemaAndDemo)
        demo::loadDemoData(*slot);
    return *slot;
}

std::unique_ptr<db::Connection> DatabaseFixture::openAnother(const QString& backend) {
    // Called only for its side effect: the database and its contents exist before the second
    // connection opens.
    connection(backend);
    return db::Connection::open(connectionText(backend));
}

} // namespace qz::test
