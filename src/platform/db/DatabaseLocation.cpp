/*
 * Decides which database connection text a program starts with, and opens that database. A saved
 * text lives in a QSettings store under ConnectionKey and is always written through
 * withoutPassword. An older scrambled entry is migrated away the first time savedConnectionText
 * runs. The password helpers recognise PostgreSQL URLs and odbc: texts by their prefix and return
 * every other text unchanged. openExistingDatabase refuses a database without the smUser table,
 * while createEmbeddedDatabase and openEmbeddedDatabase make the per-user SQLite file, narrow its
 * rights through keepPrivate, then add the schema and demo data.
 */
#include "platform/db/DatabaseLocation.h"

#include "platform/common/QzCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionTarget.h"
#include "platform/db/DemoData.h"
#include "platform/db/SchemaInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace qz::db {

namespace {

// The only key this code writes a connection text to; saveConnectionText sets or removes it and
// savedConnectionText reads it.
const QString ConnectionKey = QStringLiteral("database/connectionText");
// Earlier versions kept the whole text, password included, scrambled under this key.
const QString ScrambledConnectionKey = QStringLiteral("database/connection");

// Read, write and enter for the owner alone (0700); setPermissions replaces the whole set, so
// group and others end up with nothing.
constexpr QFileDevice::Permissions OwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// Read and write for the owner alone (0600), applied to the settings file and the SQLite files.
constexpr QFileDevice::Permissions OwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QSettings settingsFile() {
    // Organisation and application are both qzsm, so every program built on this code opens the
    // same native settings store.
    return QSettings(QStringLiteral("qzsm"), QStringLiteral("qzsm"));
}

bool isPostgres(const QString& text) {
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

bool isOdbc(const QString& text) {
    return text.startsWith(QStringLiteral("odbc:"), Qt::CaseInsensitive);
}

// Matches one PWD= or PASSWORD= item together with its leading semicolon, or at the start of the
// text. The value is either braced, with }} standing for a literal }, or runs up to the next
// semicolon. In "DSN=x;PWD={a}}b};UID=u" it matches ";PWD={a}}b}". The function-local static
// builds the pattern once, on first use.
const QRegularExpression& odbcPassword() {
    static const QRegularExpression pattern(
        QStringLiteral("(?:^|;)\\s*(?:PWD|PASSWORD)\\s*=\\s*(?:\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// libpq also takes the password as a query item.
bool queryHasPassword(const QUrl& url) {
    // libpq reads password= from the query just as it reads the userinfo password, so both places
    // count as holding one.
    return QUrlQuery(url).hasQueryItem(QStringLiteral("password"));
}

// Rewrites an old scrambled entry as a text without its password.
void migrateScrambledConnection(QSettings& settings) {
    const QString scrambled = settings.value(ScrambledConnectionKey).toString();
    // The old key goes before the conversion is tried, so an entry that cannot be unscrambled is
    // dropped once instead of failing again on every start.
    settings.remove(ScrambledConnectionKey);
    if (scrambled.isEmpty())
        return;
    // On ConversionError nothing is written, and savedConnectionText then returns whatever
    // ConnectionKey already held.
    try {
        settings.setValue(ConnectionKey, withoutPassword(common::ScrambleText(
                                             scrambled, common::defaultScrambleKey(), false)));
    } catch (const common::ConversionError&) {
    }
}

void sqliteFileMustExist(const ConnectionTarget& target) {
    const QString& path = target.databaseName;
    // ":memory:" and "file:" URI names are not plain paths on disk, so they skip the existence
    // check.
    if (path == u":memory:" || path.startsWith(QStringLiteral("file:")))
        return;
    if (!QFileInfo::exists(path))
        throw NoSchemaError(target.describe());
}

} // namespace

QString embeddedDatabasePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/qzsm/qzsm.db");
}

QString embeddedConnectionText() {
    return QStringLiteral("sqlite:") + embeddedDatabasePath();
}

bool isEmbeddedConnection(const QString& text) {
    // An empty text counts as embedded because defaultConnectionText falls back to the embedded
    // database when nothing is saved.
    return text.isEmpty() || text == embeddedConnectionText();
}

QString savedConnectionText() {
    QSettings settings = settingsFile();
    if (settings.contains(ScrambledConnectionKey)) {
        migrateScrambledConnection(settings);
        // Writes the migration straight away, so the scrambled key is gone from the store even if
        // the program stops before the settings object would be flushed.
        settings.sync();
    }
    return settings.value(ConnectionKey).toString();
}

void saveConnectionText(const QString& text) {
    QSettings settings = settingsFile();
    // Any scrambled entry still present is dropped on every save, so an old password never
    // survives a new save.
    settings.remove(ScrambledConnectionKey);
    if (text.isEmpty())
        settings.remove(ConnectionKey);
    else
        settings.setValue(ConnectionKey, withoutPassword(text));
    // The folder is narrowed before sync so that the settings file is created inside a folder only
    // its owner can enter. The second call runs after sync, when the file exists and can get 0600
    // as well.
    keepPrivate(QFileInfo(settings.fileName()).path());
    settings.sync();
    keepPrivate(QFileInfo(settings.fileName()).path(), {settings.fileName()});
}

QString defaultConnectionText() {
    const QString saved = savedConnectionText();
    return saved.isEmpty() ? embeddedConnectionText() : saved;
}

bool holdsPassword(const QString& text) {
    if (isPostgres(text)) {
        const QUrl url(text);
        // A URL with only "?password=..." and no userinfo password still counts as holding one.
        return !url.password().isEmpty() || queryHasPassword(url);
    }
    // mid(5) drops the five-character "odbc:" prefix, so the pattern's ^ branch can match a
    // password that is the first item.
    return isOdbc(text) && odbcPassword().match(text.mid(5)).hasMatch();
}

QString withoutPassword(const QString& text) {
    if (isPostgres(text)) {
        QUrl url(text);
        // An empty password clears the userinfo password. A query item is only removed when one
        // exists, so a URL without one keeps its query exactly as it was.
        url.setPassword({});
        if (queryHasPassword(url)) {
            QUrlQuery query(url);
            query.removeAllQueryItems(QStringLiteral("password"));
            url.setQuery(query);
        }
        return url.toString();
    }
    if (isOdbc(text)) {
        QString rest = text.mid(5);
        rest.remove(odbcPassword());
        // When the password was the first item, the remainder starts with the next item's
        // separator. For example "odbc:PWD=x;DSN=y" leaves ";DSN=y", which becomes "DSN=y" here.
        if (rest.startsWith(u';'))
            rest.remove(0, 1);
        return text.left(5) + rest;
    }
    return text;
}

QString withPassword(const QString& text, const QString& password) {
    // Stripping first means the result carries exactly one password, the new one, even when `text`
    // already held another.
    const QString plain = withoutPassword(text);
    if (isPostgres(plain)) {
        QUrl url(plain);
        // DecodedMode takes the password literally and lets QUrl percent-encode characters such as
        // @ or / when building the string.
        url.setPassword(password, QUrl::DecodedMode);
        return url.toString();
    }
    if (isOdbc(plain)) {
        QString quoted = password;
        // Doubling every } keeps the password inside one braced value. For example a}b becomes
        // PWD={a}}b}, which odbcPassword matches back as a single item.
        quoted.replace(u'}', QStringLiteral("}}"));
        return plain + (plain.endsWith(u';') ? QString() : QStringLiteral(";")) +
               QStringLiteral("PWD={") + quoted + u'}';
    }
    // Other texts have no known place for a password, so `password` is ignored and the text comes
    // back as withoutPassword returned it, which is unchanged.
    return plain;
}

QString settingsFilePath() {
    return settingsFile().fileName();
}

void keepPrivate(const QString& folder, const QStringList& files) {
    // mkpath also creates missing parents, but only `folder` itself gets the owner-only rights.
    QDir().mkpath(folder);
    QFile::setPermissions(folder, OwnerFolder);
    for (const QString& file : files) {
        // Files that do not exist yet are skipped, so companion names such as the WAL file can be
        // listed before SQLite makes them.
        if (QFileInfo::exists(file))
            QFile::setPermissions(file, OwnerFile);
    }
}

NoSchemaError::NoSchemaError(const QString& description)
    : DbError(QStringLiteral("The database %1 has no qzsm schema. Create it with: "
                             "qzdb --db %1 init [--demo]")
                  .arg(description))
    , m_description(description) {}

std::unique_ptr<Connection> openExistingDatabase(const QString& connectionText) {
    // The backend is known from parsing alone, so a missing SQLite file throws NoSchemaError
    // before Connection::open is reached.
    const ConnectionTarget target = ConnectionTarget::parse(connectionText);
    if (target.backend == Backend::SQLite)
        sqliteFileMustExist(target);
    auto connection = Connection::open(connectionText);
    // smUser is the table whose presence marks the qzsm schema as installed. The description comes
    // from the connection, as the header requires, without its password.
    if (!connection->schema().table(QStringLiteral("smUser")).exists())
        throw NoSchemaError(connection->description());
    return connection;
}

std::unique_ptr<Connection> createEmbeddedDatabase() {
    const QString path = embeddedDatabasePath();
    const QString folder = QFileInfo(path).path();
    keepPrivate(folder);
    // SQLite gives the WAL and shared-memory files the rights of the database file.
    if (!QFileInfo::exists(path)) {
        // If the file cannot be opened here, it is left for Connection::open to handle; the
        // keepPrivate call below only narrows files that exist by then.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(OwnerFile);
    }
    // Runs on every call, so a database or companion file made earlier with wider rights is
    // narrowed again. Names that do not exist are skipped.
    keepPrivate(folder, {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")});
    return Connection::open(QStringLiteral("sqlite:") + path);
}

std::unique_ptr<Connection> openEmbeddedDatabase() {
    auto connection = createEmbeddedDatabase();
    // Both steps leave an existing database as it is.
    installSchema(*connection);
    demo::loadDemoData(*connection);
    return connection;
}

} // namespace qz::db
