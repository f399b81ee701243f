/*
 * Builds the column descriptions once, when the query arrives: each column gets a canonical name,
 * a source table, a type letter from its name and the driver's type, and a lower-cased name goes
 * into the index. Rows are then read forward through the wrapped QSqlQuery, and each value is
 * converted with convertFromDriverValue by its column's letter as it is read. For 't' columns
 * holding non-null text, each column keeps the last text and the value it converted to. A run of
 * equal texts is then converted only once.
 */
#include "platform/db/Result.h"

#include "platform/db/ColumnDictionary.h"
#include "platform/db/ValueConversion.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qz::db {

namespace {

// Backends that fold names report them in lower case: give back the alias the statement wrote,
// else the schema's spelling, else however the statement spelled the name.
QString canonicalColumnName(const QString& reported, const RewrittenSql& sql) {
    // A name with any upper-case letter was not folded by the backend, so it is kept exactly as
    // reported.
    if (reported != reported.toLower())
        return reported;
    if (const auto alias = sql.aliases.constFind(reported); alias != sql.aliases.constEnd())
        return *alias;
    if (const QString known = ColumnDictionary::instance().column(reported); !known.isEmpty())
        return known;
    return sql.spelling.value(reported, reported);
}

// A letter is given when the name looks prefixed (second character upper-case or a digit, as in
// "usmControlGUID") or when the dictionary knows the column. Any other name yields 0.
char columnTypeLetter(const QString& name) {
    // "bsave" is a flag although its second letter is small; "bytes" would not be.
    const bool prefixed = name.size() >= 2 && (name[1].isUpper() || name[1].isDigit());
    if (!prefixed && ColumnDictionary::instance().column(name).isEmpty())
        return 0;
    return typeLetterOf(name);
}

} // namespace

Result::Result(std::unique_ptr<QSqlQuery> query, std::shared_ptr<const RewrittenSql> sql)
    : m_query(std::move(query)) {
    const QSqlRecord record = m_query->record();
    m_columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        Column column;
        column.name = canonicalColumnName(field.name(), *sql);
        // The driver often reports no table. The statement's single source table stands in, and
        // the dictionary's spelling of the table is preferred over either.
        const QString table = field.tableName().isEmpty() ? sql->sourceTable : field.tableName();
        column.table = ColumnDictionary::instance().table(table);
        if (column.table.isEmpty())
            column.table = table;
        column.letter = columnTypeLetter(column.name);
        column.driverType = field.metaType();
        // Keyed by the lower-cased name so that indexOf, which lower-cases too, matches. If two
        // columns share a name, the later one wins, because insert replaces.
        m_index.insert(column.name.toLower(), i);
        m_columns.append(std::move(column));
    }
}

Result::Result(Result&&) noexcept = default;
Result& Result::operator=(Result&&) noexcept = default;
Result::~Result() = default;

bool Result::next() {
    return m_query->next();
}

QVariant Result::value(int column) const {
    QVariant value;
    readValue(column, value);
    return value;
}

void Result::readValue(int column, QVariant& target) const {
    const Column& description = m_columns[column];
    target = m_query->value(column);
    // Only non-null text in a 't' column goes through the per-column cache; every other value is
    // converted directly.
    if (description.letter != 't' || target.typeId() != QMetaType::QString || target.isNull()) {
        convertFromDriverValue(target, description.letter);
        return;
    }
    const QString& text = *static_cast<const QString*>(target.constData());
    // lastText starts null, so the first row always converts; after that, an equal text reuses the
    // stored value without converting again.
    if (!description.lastText.isNull() && text == description.lastText) {
        target = description.lastValue;
        return;
    }
    description.lastText = text;
    convertFromDriverValue(target, description.letter);
    description.lastValue = target;
}

QVariant Result::value(const QString& name) const {
    const int column = indexOf(name);
    return column < 0 ? QVariant() : value(column);
}

} // namespace qz::db
