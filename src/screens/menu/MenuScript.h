#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace qz::db {
class Connection;
}

namespace qz::screens::menu {

// Why an entry cannot be exported; the text is for the user.
class MenuScriptError : public std::runtime_error {
public:
    explicit MenuScriptError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// One column of a row as the script writes it.
using ScriptField = QPair<QString, QVariant>;

// One row the script installs.
struct ScriptRow {
    QString table;
    QList<ScriptField> fields;
};

// Which backend a script is written for. SQL Server scripts are the T-SQL batches that update
// packages carry (and that the database layer's script runner runs on any backend); the others
// are plain statements that backend runs as they are.
enum class ScriptDialect { SqlServer, PostgreSQL, SQLite };

// A value as the script writes it, by the column's type letter and the value's type: integers
// in decimal, flags ("b") as -1 or 0 for SQL Server and 1 or 0 otherwise, other numbers with up
// to 15 significant digits, date-times as "yyyy-MM-dd HH:mm:ss", everything else as a quoted
// text with quotes doubled.
QString scriptValue(const QString& column, const QVariant& value,
                    ScriptDialect dialect = ScriptDialect::SqlServer);

// The six lines that insert one row of `table` where its key is missing: "IF NOT EXISTS",
// "BEGIN", the INSERT with the row's non-null columns, their VALUES, "END" and "GO". No lines
// when every value is null.
QStringList insertBlock(const QString& table, const QList<ScriptField>& fields);

// What installs the menu entry `entryKey` in another database: the file and form class it opens
// (with the class's parameters), its ancestors from the top down with their rights for the
// system role, and the entry with its parameter values and system-role rights. Throws
// MenuScriptError when the entry is not saved.
QList<ScriptRow> menuEntryRows(db::Connection& connection, const QString& entryKey);

// The lines that insert `rows` where their keys are missing: six-line blocks for SQL Server, one
// statement a row otherwise (PostgreSQL's ON CONFLICT DO NOTHING, SQLite's INSERT OR IGNORE).
QStringList scriptLines(const QList<ScriptRow>& rows, ScriptDialect dialect);

// The SQL Server script of the entry.
QStringList menuEntryScript(db::Connection& connection, const QString& entryKey);

// "DBUPDATE" + the date as yyyymmdd + the entry's caption.
QString defaultScriptFileName(const QDate& today, const QString& caption);

// Writes the lines to `path` in GBK, each ended by CR LF. Throws MenuScriptError when the file
// cannot be written or a character has no GBK form.
void writeScriptFile(const QString& path, const QStringList& lines);

} // namespace qz::screens::menu
