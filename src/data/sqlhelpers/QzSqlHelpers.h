#pragma once

#include "platform/db/Connection.h"

#include <QVariant>
#include <QVariantList>

// Small SQL helpers that screens use for one-off statements. All but RecordExists write the
// statement to the SQL log before it runs and mark it complete after; a server error leaves the
// log line incomplete and reaches the caller.
namespace qz::common {

// The first column of the first row, or an invalid value when no row comes back.
QVariant QueryValue(db::Connection& connection, const QString& select);
// The rows of a SELECT whose values are bound as `params`, for lists the controls fill.
db::Result OpenQuery(db::Connection& connection, const QString& select,
                     const db::Params& params = {});
// QueryValue as text; `defaultText` when that text is empty.
QString QueryText(db::Connection& connection, const QString& select, const QString& defaultText);
void ExecuteSQL(db::Connection& connection, const QString& statement);
// Formats first ("%s" text, "%d" whole number, "%%" a percent sign), then ExecuteSQL. For names
// and numbers of the program's own; values typed by users go in as parameters instead.
void ExecuteSQLFmt(db::Connection& connection, const QString& format,
                   const QVariantList& arguments);
// Whether the SELECT returns a row (not logged).
bool RecordExists(db::Connection& connection, const QString& select);
// Whether another row of `table` (by uGUID) holds `value` in `field`. Table and field are the
// caller's constants; anything but a plain name is refused with std::invalid_argument.
bool IsDuplicateValue(db::Connection& connection, const QString& table, const QString& ownKey,
                      const QString& field, const QString& value);

QString FormatPrintf(const QString& format, const QVariantList& arguments);

} // namespace qz::common
