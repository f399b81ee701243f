#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qz::db {
class Connection;
}

namespace qz::qzhost {

// Where the password of a server that wants one comes from, when the connection text has none.
// Each part is by the database's description (its connection text without password) and may be
// left empty.
struct PasswordSource {
    // A password kept for the database (the desktop keyring); none when there is none.
    std::function<std::optional<QString>(const QString& description)> kept;
    // Asks the user; none when the user declines.
    std::function<std::optional<QString>(const QString& description)> ask;
    // Told of an asked password that opened the database, to offer keeping it.
    std::function<void(const QString& description, const QString& password)> opened;
};

// The database qzhost works on when no --db is given: the saved connection, else the embedded
// database.
QString hostConnectionText(const QString& connectionText);

// Opens the host's database (hostConnectionText). The embedded database is created with the
// schema and the demo data on first start; any other must hold the schema already
// (db::NoSchemaError) and is never created. A server that refuses a text without a password for
// want of one is tried again with the kept password, then with the one the user gives; the host
// itself keeps neither. Throws DbError when the database cannot be opened.
std::unique_ptr<db::Connection> openHostDatabase(const QString& connectionText,
                                                 const PasswordSource& passwords = {});

} // namespace qz::qzhost
