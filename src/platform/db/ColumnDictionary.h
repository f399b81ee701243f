#pragma once

#include <QHash>
#include <QStringList>

namespace qz::db {

// The tables and columns of the system schema with their canonical spelling ("usmControlGUID").
// Backends that fold unquoted names to lower case report results and catalogues through it.
class ColumnDictionary {
public:
    static const ColumnDictionary& instance();

    // Builds the dictionary from DDL whose tables read "CREATE TABLE [IF NOT EXISTS] name (" with
    // one column per line.
    explicit ColumnDictionary(const QString& ddl);

    // The canonical spelling, or an empty text for a name the schema does not have.
    QString column(const QString& name) const { return m_columns.value(name.toLower()); }
    QString table(const QString& name) const { return m_tables.value(name.toLower()); }
    QStringList columnsOf(const QString& table) const {
        return m_tableColumns.value(table.toLower());
    }

private:
    QHash<QString, QString> m_columns;
    QHash<QString, QString> m_tables;
    QHash<QString, QStringList> m_tableColumns;
};

} // namespace qz::db
