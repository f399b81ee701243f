/*
 * Gives a search field's condition row its starting value: valueOfKind fixes one from the edit
 * type, and when DefaultValueSQL, flattened into one statement by defaultStatement, runs and
 * returns a row, the first cell of that row is used instead.
 */
#include "runtime/search/SearchDefaultValue.h"

#include "data/sqlhelpers/QzSqlHelpers.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qz::runtime {

namespace {

QVariant valueOfKind(const TgwxSearchFieldItem& field, const QDate& today) {
    switch (field.EditType) {
    case TgwxSearchFieldItem::seDate:
        return today;
    case TgwxSearchFieldItem::seDateTime:
        // Day D gives D at 07:00; string, numeric and list kinds get an invalid QVariant.
        return QDateTime(today, QTime(7, 0));
    default:
        return {};
    }
}

QString defaultStatement(const TgwxSearchFieldItem& field) {
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\t]"));
    QString text = field.DefaultValueSQL.join(QStringLiteral("\r\n"));
    text.replace(lineBreaks, QStringLiteral(" "));
    text = text.trimmed();
    const QString upper = text.toUpper();
    // The test is a case-blind substring match: GETDATE() becomes "SELECT GETDATE()", while any
    // text containing EXEC or SELECT anywhere runs unchanged.
    if (!text.isEmpty() && !upper.contains(u"SELECT") && !upper.contains(u"EXEC"))
        text.prepend(QStringLiteral("SELECT "));
    return text;
}

} // namespace

QVariant searchDefaultValue(const TgwxSearchFieldItem& field, db::Connection* connection,
                            const QDate& today) {
    const QVariant value = valueOfKind(field, today);
    const QString statement = defaultStatement(field);
    if (statement.isEmpty() || !connection)
        return value;
    try {
        db::Result rows = common::OpenQuery(*connection, statement);
        // Only column 0 of the first row counts.
        if (rows.columnCount() == 0 || !rows.next())
            return value;
        return rows.value(0);
    } catch (const std::exception&) {
        // A default that cannot be read leaves the row with the kind's own.
        return value;
    }
}

} // namespace qz::runtime
