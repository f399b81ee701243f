/*
 * Builds the lookup of canonical table and column names by reading schema DDL line by line.
 * Outside a table it looks for a CREATE TABLE line, drops an optional "dbo." prefix and records
 * the table; inside, it records each line's first word as a column until a line starting with ")".
 * All keys are stored lowered, so lookups ignore case.
 */
#include "platform/db/ColumnDictionary.h"

#include <QFile>
#include <QRegularExpression>

namespace qz::db {

const ColumnDictionary& ColumnDictionary::instance() {
    // Built once on first use from the SQLite schema in the resources, then shared.
    static const ColumnDictionary dictionary = [] {
        QFile file(QStringLiteral(":/schema/sqlite/schema.sql"));
        file.open(QIODevice::ReadOnly);
        return ColumnDictionary(QString::fromUtf8(file.readAll()));
    }();
    return dictionary;
}

ColumnDictionary::ColumnDictionary(const QString& ddl) {
    static const QRegularExpression createTable(
        QStringLiteral(
            "^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(?:dbo\\.)?(\\w+)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columnLine(QStringLiteral("^\\s*(\\w+)\\s"));
    static const QStringList notColumns{QStringLiteral("constraint"), QStringLiteral("primary"),
                                        QStringLiteral("unique"), QStringLiteral("check"),
                                        QStringLiteral("foreign")};
    QString currentTable;
    // Splitting at line feeds leaves a trailing CR on CR LF lines, which the \s patterns and
    // trimmed() treat as blank.
    for (const QString& line : ddl.split(u'\n')) {
        if (currentTable.isEmpty()) {
            const auto match = createTable.match(line);
            if (match.hasMatch()) {
                currentTable = match.captured(1);
                m_tables.insert(currentTable.toLower(), currentTable);
            }
            continue;
        }
        // The closing line ends the current table; the next CREATE TABLE line opens another.
        if (line.trimmed().startsWith(u')')) {
            currentTable.clear();
            continue;
        }
        const auto match = columnLine.match(line);
        // A line whose first word is a constraint keyword such as PRIMARY or FOREIGN is skipped,
        // as is one whose name is not a plain word followed by a blank, like a quoted name.
        if (!match.hasMatch() || notColumns.contains(match.captured(1).toLower()))
            continue;
        const QString column = match.captured(1);
        // A column name used by several tables keeps the spelling read last; "  usmControlGUID
        // TEXT," is stored under "usmcontrolguid".
        m_columns.insert(column.toLower(), column);
        m_tableColumns[currentTable.toLower()].append(column);
    }
}

} // namespace qz::db
