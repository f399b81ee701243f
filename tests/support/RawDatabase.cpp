/*
 * Opens a second, plain Qt SQL connection from a connection text and removes it again when the
 * object dies. The text is parsed once into a target whose backend picks the Qt driver and decides
 * which settings apply. After opening, a backend-specific session statement runs on the same
 * connection.
 */
#include "RawDatabase.h"

#include "platform/db/ConnectionTarget.h"
#include "platform/db/DbError.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace qz::test {

namespace {

// Each call yields a new connection name (qzsm-raw-1, qzsm-raw-2, …), so several objects can sit
// side by side in Qt's process-wide connection list; the atomic counter keeps this true across
// threads.
QString nextName() {
    static QAtomicInt counter;
    return QStringLiteral("qzsm-raw-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

RawDatabase::RawDatabase(const QString& connectionText)
    : m_name(nextName()) {
    const db::ConnectionTarget target = db::ConnectionTarget::parse(connectionText);
    m_database = QSqlDatabase::addDatabase(db::qtDriverName(target.backend), m_name);
    m_database.setDatabaseName(target.databaseName);
    if (!target.host.isEmpty())
        m_database.setHostName(target.host);
    if (target.port > 0)
        m_database.setPort(target.port);
    // For SQL Server the user name and password from the target are not applied.
    if (target.backend != db::Backend::SqlServer) {
        m_database.setUserName(target.user);
        m_database.setPassword(target.password);
    }
    m_database.setConnectOptions(target.options);
    if (!m_database.open())
        throw db::DbError(QStringLiteral("Cannot open %1: %2")
                              .arg(target.describe(), m_database.lastError().text()));
    QSqlQuery query(m_database);
    if (target.backend == db::Backend::SQLite)
        query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    else if (target.backend == db::Backend::PostgreSQL)
        query.exec(QStringLiteral("SET search_path = dbo, public"));
}

RawDatabase::~RawDatabase() {
    m_database.close();
    // Dropping this handle before removeDatabase leaves no QSqlDatabase referring to the
    // connection, so Qt can remove it without a still-in-use warning.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace qz::test
