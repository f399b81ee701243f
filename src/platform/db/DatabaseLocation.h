#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace qz::db {

class Connection;

// The database a program uses when none is named: the connection saved in the settings file,
// else the embedded SQLite file in the user's data folder. qzhost and qzdb share both.
//
// A saved connection never holds a password: the backend's own conventions supply it
// (PGPASSWORD or ~/.pgpass for PostgreSQL, the DSN for ODBC), or the program asks for it.

// <data folder>/qzsm/qzsm.db and its connection text.
QString embeddedDatabasePath();
QString embeddedConnectionText();
bool isEmbeddedConnection(const QString& text);

// The connection saved for later starts; empty when none is.
QString savedConnectionText();
// Saves `text` without its password; an empty text forgets the saved one.
void saveConnectionText(const QString& text);
// The saved connection, else the embedded database.
QString defaultConnectionText();

// Whether the text carries a password of its own (a PostgreSQL URL's, an ODBC PWD=).
bool holdsPassword(const QString& text);
// The text without its password; texts that carry none come back unchanged.
QString withoutPassword(const QString& text);
// The text with `password` in its place for the password (PostgreSQL and ODBC texts).
QString withPassword(const QString& text, const QString& password);

// The settings file of the qzsm programs, readable by its user only.
QString settingsFilePath();
// Makes `folder` (created when missing) and the files named readable by their user only.
void keepPrivate(const QString& folder, const QStringList& files = {});

// A database that has no qzsm schema (or an SQLite file that does not exist).
class NoSchemaError : public DbError {
public:
    explicit NoSchemaError(const QString& description);
    // The database as it may be shown: without its password.
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// Opens a database that holds the qzsm schema. Creates nothing: an SQLite file that does not
// exist, or a database without the system tables, throws NoSchemaError.
std::unique_ptr<Connection> openExistingDatabase(const QString& connectionText);
// Opens the embedded database file, creating it empty when it does not exist; the file, its
// companions and its folder are the user's only.
std::unique_ptr<Connection> createEmbeddedDatabase();
// The same, with the schema and the demo data added on first use.
std::unique_ptr<Connection> openEmbeddedDatabase();

} // namespace qz::db
