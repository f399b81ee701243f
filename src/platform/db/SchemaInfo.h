#pragma once

#include <QHash>
#include <QStringList>

namespace qz::db {

class Connection;

// What the backend's catalogue says about one table. Column names are canonical.
struct TableSchema {
    QString name;
    QStringList columns;         // in table order
    QStringList writableColumns; // all but identity and computed columns
    QStringList notNullColumns;

    bool exists() const { return !columns.isEmpty(); }
    bool hasColumn(const QString& column) const {
        return columns.contains(column, Qt::CaseInsensitive);
    }
    bool isNotNull(const QString& column) const {
        return notNullColumns.contains(column, Qt::CaseInsensitive);
    }
};

// Per-connection cache of table facts, read from the catalogue on first use.
class SchemaInfo {
public:
    explicit SchemaInfo(Connection& connection);

    // Facts of a table (any case); a table that does not exist has no columns.
    TableSchema table(const QString& name);
    // Whether a column of a table may hold NULL; unknown tables and columns may.
    bool isNullable(const QString& table, const QString& column);
    // Forget what was read, after the schema changed.
    void clear() { m_tables.clear(); }

private:
    TableSchema read(const QString& name);

    Connection& m_connection;
    QHash<QString, TableSchema> m_tables;
};

} // namespace qz::db
