#include "HostDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/DbError.h"

namespace qz::qzhost {

namespace {

// The servers' words for a login that lacked its password (libpq, FreeTDS).
bool wantsPassword(const db::DbError& error) {
    return error.message().contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
           error.message().contains(QStringLiteral("Login failed"), Qt::CaseInsensitive);
}

bool takesPassword(const QString& text) {
    return text.startsWith(QStringLiteral("postgres"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("odbc:"), Qt::CaseInsensitive);
}

} // namespace

QString hostConnectionText(const QString& connectionText) {
    return connectionText.isEmpty() ? db::defaultConnectionText() : connectionText;
}

std::unique_ptr<db::Connection> openHostDatabase(const QString& connectionText,
                                                 const PasswordPrompt& askPassword) {
    const QString text = hostConnectionText(connectionText);
    if (db::isEmbeddedConnection(text))
        return db::openEmbeddedDatabase();
    try {
        return db::openExistingDatabase(text);
    } catch (const db::NoSchemaError&) {
        throw;
    } catch (const db::DbError& error) {
        if (!askPassword || !takesPassword(text) || db::holdsPassword(text) ||
            !wantsPassword(error))
            throw;
        const std::optional<QString> password =
            askPassword(db::ConnectionTarget::parse(text).describe());
        if (!password)
            throw;
        return db::openExistingDatabase(db::withPassword(text, *password));
    }
}

} // namespace qz::qzhost
