/*
 * Opens the host's database, retrying once more with a password when the server refuses for want
 * of one. The embedded database opens directly. Any other is tried with the text as given, then
 * with the kept password, then with the asked one. NoSchemaError is rethrown at every step, so a
 * reachable database that lacks the schema never leads to a password prompt.
 */
#include "HostDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/DbError.h"

namespace qz::qzhost {

namespace {

// The servers' words for a login that lacked its password (libpq, FreeTDS).
bool wantsPassword(const db::DbError& error) {
    // Any message mentioning "password" counts, in any case.
    return error.message().contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
           error.message().contains(QStringLiteral("Login failed"), Qt::CaseInsensitive);
}

// Only PostgreSQL and ODBC texts take a password, so other failures are rethrown at once.
bool takesPassword(const QString& text) {
    return text.startsWith(QStringLiteral("postgres"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("odbc:"), Qt::CaseInsensitive);
}

} // namespace

QString hostConnectionText(const QString& connectionText) {
    return connectionText.isEmpty() ? db::defaultConnectionText() : connectionText;
}

std::unique_ptr<db::Connection> openHostDatabase(const QString& connectionText,
                                                 const PasswordSource& passwords) {
    const QString text = hostConnectionText(connectionText);
    if (db::isEmbeddedConnection(text))
        return db::openEmbeddedDatabase();
    try {
        return db::openExistingDatabase(text);
    } catch (const db::NoSchemaError&) {
        throw;
    } catch (const db::DbError& error) {
        // Retries only when all of these hold: the text can take a password, it holds none yet,
        // the error reads like a missing one, and some source exists.
        if (!takesPassword(text) || db::holdsPassword(text) || !wantsPassword(error) ||
            (!passwords.kept && !passwords.ask))
            throw;
    }
    // The text without its password; both keyring and prompt are keyed by it.
    const QString description = db::ConnectionTarget::parse(text).describe();
    if (passwords.kept) {
        if (const std::optional<QString> kept = passwords.kept(description)) {
            try {
                return db::openExistingDatabase(db::withPassword(text, *kept));
            } catch (const db::NoSchemaError&) {
                throw;
            } catch (const db::DbError& error) {
                // A rejected kept password falls through to asking, when an asker is given.
                if (!wantsPassword(error) || !passwords.ask)
                    throw;
            }
        }
    }
    const std::optional<QString> password =
        passwords.ask ? passwords.ask(description) : std::nullopt;
    // When the user declines or there is no asker, the text as given is tried once more, and its
    // result or error goes to the caller.
    if (!password)
        return db::openExistingDatabase(text);
    auto connection = db::openExistingDatabase(db::withPassword(text, *password));
    // Called only after the asked password has opened the database, so a wrong one is never
    // offered for keeping.
    if (passwords.opened)
        passwords.opened(description, *password);
    return connection;
}

} // namespace qz::qzhost
