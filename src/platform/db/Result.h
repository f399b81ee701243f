#pragma once

#include "platform/db/SqlDialect.h"

#include <QHash>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace qz::db {

// The rows of one SELECT, read forward once. Column names are canonical ("usmControlGUID" even
// where the backend folded them to lower case) and values come in the program's form (see
// ValueConversion.h); each value is converted as it is read, never stored twice.
class Result {
public:
    Result(std::unique_ptr<QSqlQuery> query, std::shared_ptr<const RewrittenSql> sql);
    Result(Result&&) noexcept;
    Result& operator=(Result&&) noexcept;
    ~Result();

    bool next();

    int columnCount() const { return int(m_columns.size()); }
    const QString& columnName(int column) const { return m_columns[column].name; }
    // Case-insensitive; -1 when the result has no such column.
    int indexOf(const QString& name) const { return m_index.value(name.toLower(), -1); }
    // The type letter the column's name gives (0 for none).
    char typeLetter(int column) const { return m_columns[column].letter; }
    // The table the column is read from, when the driver tells or the query reads one table only;
    // empty otherwise.
    const QString& sourceTable(int column) const { return m_columns[column].table; }
    QMetaType driverType(int column) const { return m_columns[column].driverType; }

    QVariant value(int column) const;
    // The same into `target`, converted in place: reading every value of a large result.
    void readValue(int column, QVariant& target) const;
    QVariant value(const QString& name) const;

private:
    struct Column {
        QString name;
        QString table;
        char letter = 0;
        QMetaType driverType;
        // A date-time column's last text and its value: converting a text costs a local-time
        // lookup, and rows next to each other often hold the same time.
        mutable QString lastText;
        mutable QVariant lastValue;
    };

    std::unique_ptr<QSqlQuery> m_query;
    QList<Column> m_columns;
    QHash<QString, int> m_index;
};

} // namespace qz::db
