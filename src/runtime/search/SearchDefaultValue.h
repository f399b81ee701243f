#pragma once

#include "runtime/search/TgwxSearchFieldItem.h"

#include <QDate>
#include <QVariant>

namespace qz::db {
class Connection;
}

namespace qz::runtime {

// The value a new condition row of `field` starts with: today for a date, today at 07:00 for a
// date-time, none otherwise; replaced by the first value of DefaultValueSQL when that statement
// (made a SELECT when it holds neither SELECT nor EXEC) returns a row on `connection`. The
// statement is written to the SQL log; its errors keep the first value.
QVariant searchDefaultValue(const TgwxSearchFieldItem& field, db::Connection* connection,
                            const QDate& today = QDate::currentDate());

} // namespace qz::runtime
