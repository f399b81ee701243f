#include "platform/db/Connection.h"

#include "platform/db/DbError.h"
#include "platform/db/DriverHandles.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/ValueConversion.h"

#include <QAtomicInt>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <algorithm>

namespace qz::db {

namespace {

QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("qzsm-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString packageFor(Backend backend) {
    switch (backend) {
    case Backend::SQLite:
        return QStringLiteral("libqt6sql6-sqlite");
    case Backend::PostgreSQL:
        return QStringLiteral("libqt6sql6-psql");
    case Backend::SqlServer:
        return QStringLiteral("libqt6sql6-odbc");
    }
    return {};
}

QString readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing resource %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

[[noreturn]] void failNoValue(const QString& name, const QString& statement) {
    throw DbError(QStringLiteral("No value for parameter :%1").arg(name), statement);
}

const QVariant& parameterValue(const Params& params, const QString& name,
                               const QString& statement) {
    if (const auto exact = params.constFind(name); exact != params.constEnd())
        return *exact;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    failNoValue(name, statement);
}

// As for a map: the name as spelled first, then without regard to case.
const QVariant& parameterValue(const ParamList& params, const QString& name,
                               const QString& statement) {
    const qsizetype count = std::min(params.names.size(), qsizetype(params.values.size()));
    for (qsizetype i = 0; i < count; ++i) {
        if (params.names[i] == name)
            return params.values[size_t(i)];
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (params.names[i].compare(name, Qt::CaseInsensitive) == 0)
            return params.values[size_t(i)];
    }
    failNoValue(name, statement);
}

// SQL Server scripts are batches separated by lines that hold only GO.
QStringList splitGoBatches(const QString& script) {
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::MultilineOption);
    QStringList batches;
    for (const QString& batch : script.split(go)) {
        if (!batch.trimmed().isEmpty())
            batches.append(batch.trimmed());
    }
    return batches;
}

// A statement that waited for a lock, or ran, longer than the command timeout allows.
bool isTimeout(const QSqlError& error, Backend backend) {
    const QString code = error.nativeErrorCode();
    switch (backend) {
    case Backend::SQLite:
        return code == u"5" || code == u"6"; // SQLITE_BUSY, SQLITE_LOCKED
    case Backend::PostgreSQL:
        return code == u"57014" || code == u"55P03"; // query_canceled, lock_not_available
    case Backend::SqlServer:
        return code.contains(u"1222"); // lock request time out period exceeded
    }
    return false;
}

} // namespace

struct Connection::Driver {
    QSqlDatabase database;
    // Prepared statements that execute() runs again and again (the saves of a dataset).
    QHash<QString, std::shared_ptr<QSqlQuery>> prepared;
};

std::unique_ptr<Connection> Connection::open(const QString& connectionText) {
    std::unique_ptr<Connection> connection(new Connection(ConnectionTarget::parse(connectionText)));
    connection->openDatabase();
    connection->setUpSession();
    return connection;
}

Connection::Connection(ConnectionTarget target)
    : m_target(std::move(target))
    , m_name(nextConnectionName())
    , m_driver(std::make_unique<Driver>())
    , m_dialect(m_target.backend)
    , m_schema(*this) {}

Connection::~Connection() {
    close();
    m_driver->database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::close() {
    m_driver->prepared.clear();
    m_driver->database.close();
}

void Connection::setCommandTimeout(int seconds) {
    seconds = std::max(seconds, 0);
    if (seconds == m_commandTimeout)
        return;
    const int milliseconds = seconds * 1000;
    switch (backend()) {
    case Backend::SQLite:
        runPlain(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
        break;
    case Backend::PostgreSQL:
        runPlain(QStringLiteral("SET statement_timeout = %1").arg(milliseconds));
        break;
    case Backend::SqlServer:
        runPlain(QStringLiteral("SET LOCK_TIMEOUT %1").arg(seconds > 0 ? milliseconds : -1));
        break;
    }
    m_commandTimeout = seconds;
}

void Connection::openDatabase() {
    const QString driver = qtDriverName(m_target.backend);
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbError(QStringLiteral("The Qt SQL driver %1 is not installed (Debian package %2)")
                          .arg(driver, packageFor(m_target.backend)));
    m_driver->database = QSqlDatabase::addDatabase(driver, m_name);
    m_driver->database.setDatabaseName(m_target.databaseName);
    if (!m_target.host.isEmpty())
        m_driver->database.setHostName(m_target.host);
    if (m_target.port > 0)
        m_driver->database.setPort(m_target.port);
    // The ODBC driver would append the password to a connection string that already holds it.
    if (m_target.backend != Backend::SqlServer) {
        m_driver->database.setUserName(m_target.user);
        m_driver->database.setPassword(m_target.password);
    }
    m_driver->database.setConnectOptions(m_target.options);
    if (!m_driver->database.open()) {
        throw DbError(
            QStringLiteral("Cannot open %1: %2")
                .arg(description(), m_target.redact(m_driver->database.lastError().text())));
    }
}

void Connection::setUpSession() {
    switch (m_target.backend) {
    case Backend::SQLite:
        registerSqliteFunctions(m_driver->database);
        if (m_target.databaseName != u":memory:")
            runPlain(QStringLiteral("PRAGMA journal_mode=WAL"));
        runPlain(QStringLiteral("PRAGMA synchronous=NORMAL"));
        m_dialect.defineProcedure(
            QStringLiteral("smCheckUserRight"),
            readResource(QStringLiteral(":/schema/sqlite/smCheckUserRight.sql")));
        break;
    case Backend::PostgreSQL: {
        runPlain(QStringLiteral("SET client_min_messages = warning"));
        runPlain(QStringLiteral("SET search_path = dbo, public"));
        // getdate() answers in the session's zone: make it this computer's, as the program
        // compares server times with local ones.
        const QByteArray zone = QTimeZone::systemTimeZoneId();
        try {
            runPlain(QStringLiteral("SET TimeZone = '%1'").arg(QString::fromLatin1(zone)));
        } catch (const DbError&) {
            const int offset = QDateTime::currentDateTime().offsetFromUtc() / 60;
            runPlain(QStringLiteral("SET TIME ZONE INTERVAL '%1%2:%3' HOUR TO MINUTE")
                         .arg(QChar(offset < 0 ? u'-' : u'+'))
                         .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                         .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0')));
        }
        m_dialect.defineProcedure(
            QStringLiteral("smCheckUserRight"),
            readResource(QStringLiteral(":/schema/sqlite/smCheckUserRight.sql")));
        break;
    }
    case Backend::SqlServer:
        break;
    }
}

void Connection::runPlain(const QString& statement) {
    QSqlQuery query(m_driver->database);
    if (!query.exec(statement))
        fail(query.lastError(), statement);
}

std::unique_ptr<QSqlQuery> Connection::run(const PreparedStatement& statement,
                                           const Params& params) {
    auto query = std::make_unique<QSqlQuery>(m_driver->database);
    // PostgreSQL reads forward-only results row by row, and any other statement on the
    // connection silently drops the rows not yet read; its buffered results have no such trap.
    query->setForwardOnly(backend() != Backend::PostgreSQL);
    if (statement.parameters.isEmpty()) {
        if (!query->exec(statement.text))
            fail(query->lastError(), statement.text);
        return query;
    }
    if (!query->prepare(statement.text))
        fail(query->lastError(), statement.text);
    bind(*query, statement, params);
    if (!query->exec())
        fail(query->lastError(), statement.text);
    return query;
}

template <typename Values>
void Connection::bind(QSqlQuery& query, const PreparedStatement& statement,
                      const Values& params) const {
    for (int i = 0; i < statement.parameters.size(); ++i) {
        const QVariant& value = parameterValue(params, statement.parameters[i], statement.text);
        // Texts and numbers, most values, go as they are, without a converted copy.
        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::Int)
            query.bindValue(i, value);
        else
            query.bindValue(i, toDriverValue(value, backend()));
    }
}

template <typename Values>
int Connection::runCached(const PreparedStatement& statement, const Values& params) {
    constexpr qsizetype CacheLimit = 64;
    std::shared_ptr<QSqlQuery> query = m_driver->prepared.value(statement.text);
    if (!query) {
        query = std::make_shared<QSqlQuery>(m_driver->database);
        // PostgreSQL reads a forward-only result in single-row mode, which costs a statement
        // that returns no rows a second wait for the server.
        query->setForwardOnly(backend() != Backend::PostgreSQL);
        if (!query->prepare(statement.text))
            fail(query->lastError(), statement.text);
        if (m_driver->prepared.size() >= CacheLimit)
            m_driver->prepared.clear();
        m_driver->prepared.insert(statement.text, query);
    }
    bind(*query, statement, params);
    if (!query->exec())
        fail(query->lastError(), statement.text);
    const int rows = query->numRowsAffected();
    query->finish();
    return rows;
}

void Connection::fail(const QSqlError& error, const QString& statement) const {
    QString message = error.databaseText().trimmed();
    if (message.isEmpty())
        message = error.text().trimmed();
    if (!m_driver->database.isOpen())
        message = QStringLiteral("Connection to %1 lost: %2").arg(description(), message);
    else if (m_commandTimeout > 0 && isTimeout(error, backend()))
        message = QStringLiteral("The statement did not finish within %1 s: %2")
                      .arg(m_commandTimeout)
                      .arg(message);
    throw DbError(m_target.redact(message), m_target.redact(statement));
}

template <typename Values> int Connection::executeWith(const QString& sql, const Values& params) {
    const auto rewritten = m_dialect.prepare(sql);
    int rows = 0;
    for (const PreparedStatement& statement : rewritten->statements) {
        rows = statement.parameters.isEmpty() ? run(statement, {})->numRowsAffected()
                                              : runCached(statement, params);
    }
    return rows;
}

int Connection::execute(const QString& sql, const Params& params) {
    return executeWith(sql, params);
}

int Connection::executeList(const QString& sql, const ParamList& params) {
    return executeWith(sql, params);
}

Result Connection::query(const QString& sql, const Params& params) {
    const auto rewritten = m_dialect.prepare(sql);
    if (rewritten->statements.isEmpty())
        throw DbError(QStringLiteral("Empty query"), sql);
    const auto last = rewritten->statements.size() - 1;
    for (qsizetype i = 0; i < last; ++i)
        run(rewritten->statements[i], params);
    return Result(run(rewritten->statements[last], params), rewritten);
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    Result result = query(sql, params);
    if (!result.next() || result.columnCount() == 0)
        return {};
    return result.value(0);
}

void Connection::executeScript(const QString& script) {
    if (backend() == Backend::SqlServer) {
        for (const QString& batch : splitGoBatches(script))
            runPlain(batch);
        return;
    }
    for (const SqlTokens& statement : splitStatements(tokenizeSql(script)))
        runPlain(joinTokens(statement).trimmed());
}

namespace {

void checkPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("Not a plain table or column name: %1").arg(name));
}

} // namespace

void Connection::writeBlob(const BlobTarget& target, QIODevice& source, qint64 size,
                           const BlobProgress& progress) {
    for (const QString& name : {target.table, target.column, target.keyColumn})
        checkPlainName(name);
    QString others;
    Params otherValues;
    for (auto column = target.alsoSet.cbegin(); column != target.alsoSet.cend(); ++column) {
        checkPlainName(column.key());
        others += QStringLiteral(", %1 = :set_%1").arg(column.key());
        otherValues.insert(QStringLiteral("set_") + column.key(), column.value());
    }
    const QString where = QStringLiteral(" WHERE %1 = :key").arg(target.keyColumn);
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ").arg(target.table, target.column);
    const auto changeRow = [&](const QString& value, Params params) {
        params.insert(QStringLiteral("key"), target.key);
        params.insert(otherValues);
        if (execute(update + value + others + where, params) != 1)
            throw DbError(QStringLiteral("Not exactly one row of %1 has the key %2")
                              .arg(target.table, target.key.toString()));
    };
    Transaction transaction(*this);
    switch (backend()) {
    case Backend::SQLite: {
        changeRow(QStringLiteral("zeroblob(:size)"), {{QStringLiteral("size"), size}});
        const qint64 rowId =
            scalar(QStringLiteral("SELECT rowid FROM %1").arg(target.table) + where,
                   {{QStringLiteral("key"), target.key}})
                .toLongLong();
        writeSqliteBlob(m_driver->database, target, rowId, source, size, progress);
        break;
    }
    case Backend::PostgreSQL:
        runPlain(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS qz_blob_upload (value bytea)"));
        runPlain(QStringLiteral("TRUNCATE qz_blob_upload"));
        copyPostgresBlob(m_driver->database, source, size, progress);
        changeRow(QStringLiteral("(SELECT value FROM qz_blob_upload)"), {});
        runPlain(QStringLiteral("TRUNCATE qz_blob_upload"));
        break;
    case Backend::SqlServer: {
        QByteArray value;
        value.reserve(size);
        streamPieces(source, size, progress, [&value](const char* data, qint64 length, qint64) {
            value.append(data, length);
        });
        changeRow(QStringLiteral(":value"), {{QStringLiteral("value"), value}});
        break;
    }
    }
    transaction.commit();
}

namespace {

// Statements that end or change the transaction a statement is tried in, or the session.
bool controlsTheSession(const QString& statement) {
    static const QRegularExpression control(
        QStringLiteral(
            "^\\s*(BEGIN|COMMIT|END|ROLLBACK|SAVEPOINT|RELEASE|SET|PRAGMA|ABORT|START)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return control.match(statement).hasMatch();
}

} // namespace

void Connection::tryReadOnly(const QString& sql) {
    if (m_transactionDepth > 0)
        throw DbError(QStringLiteral("A statement is tried only outside a transaction"), sql);
    // One statement, which cannot leave the read-only transaction it runs in.
    const auto rewritten = m_dialect.prepare(sql);
    if (rewritten->statements.size() != 1 || controlsTheSession(rewritten->statements[0].text))
        throw DbError(QStringLiteral("Only a single statement is tried"), sql);
    switch (backend()) {
    case Backend::SQLite:
        runPlain(QStringLiteral("BEGIN"));
        break;
    case Backend::PostgreSQL:
        runPlain(QStringLiteral("BEGIN READ ONLY"));
        break;
    case Backend::SqlServer:
        runPlain(QStringLiteral("BEGIN TRANSACTION"));
        break;
    }
    m_transactionDepth = 1;
    const auto undo = qScopeGuard([this] {
        try {
            rollback();
        } catch (const DbError&) {
            // A connection that cannot even roll back fails its next statement anyway.
        }
        if (backend() == Backend::SQLite) {
            try {
                runPlain(QStringLiteral("PRAGMA query_only = 0"));
            } catch (const DbError&) {
            }
        }
    });
    if (backend() == Backend::SQLite)
        runPlain(QStringLiteral("PRAGMA query_only = 1"));
    Result rows = query(sql);
    rows.next();
}

bool Connection::rollBackStrayTransaction() {
    if (m_transactionDepth > 0)
        return false;
    bool open = false;
    switch (backend()) {
    case Backend::SQLite:
        open = sqliteTransactionOpen(m_driver->database);
        break;
    case Backend::PostgreSQL:
        open = postgresTransactionOpen(m_driver->database);
        break;
    case Backend::SqlServer:
        open = scalar(QStringLiteral("SELECT @@TRANCOUNT")).toInt() > 0;
        break;
    }
    if (open)
        runPlain(backend() == Backend::SqlServer ? QStringLiteral("ROLLBACK TRANSACTION")
                                                 : QStringLiteral("ROLLBACK"));
    return open;
}

void Connection::beginTransaction() {
    const int level = m_transactionDepth + 1;
    if (level == 1) {
        runPlain(backend() == Backend::SQLite      ? QStringLiteral("BEGIN IMMEDIATE")
                 : backend() == Backend::SqlServer ? QStringLiteral("BEGIN TRANSACTION")
                                                   : QStringLiteral("BEGIN"));
    } else {
        runPlain((backend() == Backend::SqlServer ? QStringLiteral("SAVE TRANSACTION qz_level%1")
                                                  : QStringLiteral("SAVEPOINT qz_level%1"))
                     .arg(level));
    }
    m_transactionDepth = level;
}

void Connection::commit() {
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("Commit without a transaction"));
    const int level = m_transactionDepth;
    if (level == 1 && backend() == Backend::PostgreSQL) {
        // PostgreSQL answers COMMIT of a transaction that met an error with ROLLBACK, and no
        // error; the driver's commit tells the two apart.
        if (!m_driver->database.commit()) {
            m_transactionDepth = 0;
            throw DbError(QStringLiteral("The transaction was rolled back: %1")
                              .arg(m_target.redact(m_driver->database.lastError().text())),
                          QStringLiteral("COMMIT"));
        }
    } else if (level == 1) {
        runPlain(backend() == Backend::SqlServer ? QStringLiteral("COMMIT TRANSACTION")
                                                 : QStringLiteral("COMMIT"));
    } else if (backend() != Backend::SqlServer) {
        runPlain(QStringLiteral("RELEASE SAVEPOINT qz_level%1").arg(level));
    }
    m_transactionDepth = level - 1;
}

void Connection::rollback() {
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("Rollback without a transaction"));
    const int level = m_transactionDepth;
    // The level is left even when the server is gone, so the next unit of work starts clean.
    m_transactionDepth = level - 1;
    // PostgreSQL takes back a SET with the transaction or savepoint it ran in.
    if (backend() == Backend::PostgreSQL)
        m_commandTimeout = -1;
    if (level == 1) {
        runPlain(backend() == Backend::SqlServer ? QStringLiteral("ROLLBACK TRANSACTION")
                                                 : QStringLiteral("ROLLBACK"));
    } else if (backend() == Backend::SqlServer) {
        runPlain(QStringLiteral("ROLLBACK TRANSACTION qz_level%1").arg(level));
    } else {
        runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT qz_level%1").arg(level));
        runPlain(QStringLiteral("RELEASE SAVEPOINT qz_level%1").arg(level));
    }
}

Transaction::Transaction(Connection& connection)
    : m_connection(connection) {
    m_connection.beginTransaction();
}

Transaction::~Transaction() {
    if (!m_open)
        return;
    try {
        m_connection.rollback();
    } catch (const DbError&) {
        // Nothing sensible is left to do for a connection that cannot even roll back.
    }
}

void Transaction::commit() {
    m_connection.commit();
    m_open = false;
}

} // namespace qz::db
