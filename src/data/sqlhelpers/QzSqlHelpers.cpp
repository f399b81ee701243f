/*
 * Runs one-off statements through a db::Connection, writing each to the SQL log before it runs and
 * marking it complete afterwards, and formats printf-style statements. IsDuplicateValue builds its
 * statement from names it first checks against a plain-identifier pattern and binds the values as
 * parameters. FormatPrintf takes its arguments in order and throws when the format asks for more
 * than it was given.
 */
#include "data/sqlhelpers/QzSqlHelpers.h"

#include "data/sqllog/SqlLog.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <stdexcept>

namespace qz::common {

namespace {

void requirePlainName(const QString& name) {
    // A name with at most one dot-separated qualifier, such as "dbo.Orders"; spaces, brackets,
    // quotes and a second dot are refused.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument(
            QStringLiteral("\"%1\" is not a table or column name").arg(name).toStdString());
}

} // namespace

QVariant QueryValue(db::Connection& connection, const QString& select) {
    data::sqlLog().AddLog(select);
    db::Result rows = connection.query(select);
    data::sqlLog().CompleteLog();
    // Both no row and a row with no columns give an invalid QVariant, which QueryText turns into
    // its default.
    return rows.next() && rows.columnCount() > 0 ? rows.value(0) : QVariant();
}

db::Result OpenQuery(db::Connection& connection, const QString& select, const db::Params& params) {
    // Parameters are written into the logged copy only; the server still receives them bound.
    data::sqlLog().AddLog(params.isEmpty() ? select : data::FormatSQLForLog(select, params));
    db::Result rows = connection.query(select, params);
    data::sqlLog().CompleteLog();
    return rows;
}

QString QueryText(db::Connection& connection, const QString& select, const QString& defaultText) {
    const QString text = QueryValue(connection, select).toString();
    // A NULL value also reads as empty text, so it also gives defaultText.
    return text.isEmpty() ? defaultText : text;
}

void ExecuteSQL(db::Connection& connection, const QString& statement) {
    data::sqlLog().AddLog(statement);
    connection.execute(statement);
    data::sqlLog().CompleteLog();
}

void ExecuteSQLFmt(db::Connection& connection, const QString& format,
                   const QVariantList& arguments) {
    ExecuteSQL(connection, FormatPrintf(format, arguments));
}

bool RecordExists(db::Connection& connection, const QString& select) {
    // Only whether a first row exists counts; the rest are never read.
    return connection.query(select).next();
}

bool IsDuplicateValue(db::Connection& connection, const QString& table, const QString& ownKey,
                      const QString& field, const QString& value) {
    requirePlainName(table);
    requirePlainName(field);
    // TOP 1 stops at the first match, and NOLOCK lets the check read rows without waiting for
    // locks.
    const QString statement = QStringLiteral("SELECT TOP 1 1 FROM ") + table +
                              QStringLiteral(" WITH(NOLOCK) ") +
                              QStringLiteral("WHERE uGUID <> :sGUIDValue ") +
                              QStringLiteral("AND ") + field + QStringLiteral("= :sFieldValue ");
    const db::Params params{{QStringLiteral("sGUIDValue"), ownKey},
                            {QStringLiteral("sFieldValue"), value}};
    data::sqlLog().AddLog(data::FormatSQLForLog(statement, params));
    db::Result rows = connection.query(statement, params);
    data::sqlLog().CompleteLog();
    return rows.next();
}

QString FormatPrintf(const QString& format, const QVariantList& arguments) {
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A percent sign at the very end has no kind character, so it is copied as it is.
        const QChar kind = i + 1 < format.size() ? format[i + 1] : QChar();
        // Any other pair, such as "%x", is copied one character at a time, so "%x" stays "%x".
        if (c != u'%' || (kind != u's' && kind != u'd' && kind != u'%')) {
            text += c;
            continue;
        }
        // Skips the kind character so it is not copied again.
        ++i;
        if (kind == u'%') {
            text += u'%';
            continue;
        }
        // Too few arguments throw; extra ones are ignored.
        if (next >= arguments.size())
            throw std::invalid_argument("Fewer arguments than the format asks for");
        const QVariant& argument = arguments[next++];
        // For example, "%s=%d%%" with ["n", 5] gives "n=5%"; a %d argument that is text, not a
        // number, becomes 0.
        text += kind == u'd' ? QString::number(argument.toLongLong()) : argument.toString();
    }
    return text;
}

} // namespace qz::common
