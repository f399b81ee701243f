/*
 * Reads a table's columns from the catalogue of the connection's backend and caches the result per
 * lower-cased table name. Each backend reader yields a name, a not-null flag and writability for
 * every column. read() maps the table and column names to the ColumnDictionary spelling when the
 * dictionary knows them. It sorts the columns into lists of all, writable and not-null columns.
 * table() reads each name once per SchemaInfo and returns the cached copy afterwards.
 */
#include "platform/db/SchemaInfo.h"

#include "platform/db/ColumnDictionary.h"
#include "platform/db/Connection.h"

namespace qz::db {

namespace {

// One catalogue column; writable is false for generated, identity or hidden columns.
struct CatalogueColumn {
    QString name;
    bool notNull = false;
    bool writable = true;
};

QList<CatalogueColumn> readSqlite(Connection& connection, const QString& table) {
    // hidden: 2 and 3 are generated columns, 1 the hidden columns of virtual tables.
    Result rows = connection.query(
        QStringLiteral("SELECT name, \"notnull\", hidden FROM pragma_table_xinfo(:table)"),
        {{QStringLiteral("table"), table}});
    QList<CatalogueColumn> columns;
    while (rows.next())
        columns.append(
            {rows.value(0).toString(), rows.value(1).toInt() != 0, rows.value(2).toInt() == 0});
    return columns;
}

QList<CatalogueColumn> readPostgres(Connection& connection, const QString& table) {
    Result rows = connection.query(
        QStringLiteral("SELECT column_name, is_nullable, is_generated, is_identity, column_default "
                       "FROM information_schema.columns "
                       "WHERE table_schema = ANY (current_schemas(false)) "
                       "AND lower(table_name) = lower(:table) ORDER BY ordinal_position"),
        {{QStringLiteral("table"), table}});
    QList<CatalogueColumn> columns;
    while (rows.next()) {
        // An identity column, or one whose default draws from a sequence, counts as not writable.
        const bool identity = rows.value(3).toString() == u"YES" ||
                              rows.value(4).toString().startsWith(QStringLiteral("nextval("));
        const bool generated = rows.value(2).toString() == u"ALWAYS";
        columns.append(
            {rows.value(0).toString(), rows.value(1).toString() == u"NO", !identity && !generated});
    }
    return columns;
}

QList<CatalogueColumn> readSqlServer(Connection& connection, const QString& table) {
    Result rows = connection.query(
        QStringLiteral("SELECT c.name, c.is_nullable, c.is_identity, c.is_computed "
                       "FROM sys.columns c WHERE c.object_id = OBJECT_ID(:table) "
                       "ORDER BY c.column_id"),
        {{QStringLiteral("table"), table}});
    QList<CatalogueColumn> columns;
    while (rows.next()) {
        columns.append({rows.value(0).toString(), !rows.value(1).toBool(),
                        !rows.value(2).toBool() && !rows.value(3).toBool()});
    }
    return columns;
}

} // namespace

SchemaInfo::SchemaInfo(Connection& connection)
    : m_connection(connection) {}

TableSchema SchemaInfo::table(const QString& name) {
    // "Users" and "users" share one entry; the spelling that first read the table decides the
    // schema's name.
    const QString key = name.toLower();
    auto found = m_tables.find(key);
    if (found == m_tables.end())
        found = m_tables.insert(key, read(name));
    return *found;
}

bool SchemaInfo::isNullable(const QString& table, const QString& column) {
    // An empty table name counts as nullable without any catalogue query.
    return table.isEmpty() || !this->table(table).isNotNull(column);
}

TableSchema SchemaInfo::read(const QString& name) {
    const ColumnDictionary& dictionary = ColumnDictionary::instance();
    TableSchema schema;
    // The dictionary's spelling is used when it knows the table, otherwise the name as given.
    schema.name = dictionary.table(name).isEmpty() ? name : dictionary.table(name);
    QList<CatalogueColumn> columns;
    switch (m_connection.backend()) {
    case Backend::SQLite:
        columns = readSqlite(m_connection, schema.name);
        break;
    case Backend::PostgreSQL:
        columns = readPostgres(m_connection, schema.name);
        break;
    case Backend::SqlServer:
        columns = readSqlServer(m_connection, schema.name);
        break;
    }
    for (const CatalogueColumn& column : columns) {
        const QString known = dictionary.column(column.name);
        // A column the dictionary does not know keeps its catalogue spelling.
        const QString canonical = known.isEmpty() ? column.name : known;
        schema.columns.append(canonical);
        if (column.writable)
            schema.writableColumns.append(canonical);
        if (column.notNull)
            schema.notNullColumns.append(canonical);
    }
    return schema;
}

} // namespace qz::db
