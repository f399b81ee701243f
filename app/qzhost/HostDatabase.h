#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qz::db {
class Connection;
}

namespace qz::qzhost {

// Asks the user for the password of the database `description`; none when the user declines.
using PasswordPrompt = std::function<std::optional<QString>(const QString& description)>;

// The database qzhost works on when no --db is given: the saved connection, else the embedded
// database.
QString hostConnectionText(const QString& connectionText);

// Opens the host's database (hostConnectionText). The embedded database is created with the
// schema and the demo data on first start; any other must hold the schema already
// (db::NoSchemaError) and is never created. A server that refuses a text without a password for
// want of one is tried once more with the password that `askPassword`, when given, supplies; the
// password is kept nowhere. Throws DbError when the database cannot be opened.
std::unique_ptr<db::Connection> openHostDatabase(const QString& connectionText,
                                                 const PasswordPrompt& askPassword = {});

} // namespace qz::qzhost
