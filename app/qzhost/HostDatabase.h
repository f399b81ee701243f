#pragma once

#include <QString>
#include <memory>

namespace qz::db {
class Connection;
}

namespace qz::qzhost {

// The embedded database in the user's data folder.
QString embeddedConnectionText();

// Opens the database the host works on: `connectionText` as given, or, when it is empty, the
// embedded database, which is created with the schema and the demo data on first start.
// Throws DbError when the database cannot be opened.
std::unique_ptr<db::Connection> openHostDatabase(const QString& connectionText);

} // namespace qz::qzhost
