/*
 * Adds SQL functions to an open SQLite connection so that statements written for the server can
 * run on it. getdate, newid and newcombguid return text built by the value-conversion and GUID
 * helpers, and adddays moves a date-time text by a number of days. registerSqliteFunctions takes
 * the raw handle from the Qt driver and registers each function through define, which throws
 * DbError on the first failure. SQLite registrations belong to one connection, so every connection
 * that is opened needs its own call.
 */
#include "platform/db/SqliteFunctions.h"

#include "platform/db/DbError.h"
#include "platform/db/SequentialGuid.h"
#include "platform/db/ValueConversion.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <cmath>
#include <sqlite3.h>

namespace qz::db {

namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the local UTF-8 buffer may be freed
// when this returns.
void resultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void getdate(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, canonicalDateTimeText(QDateTime::currentDateTime()));
}

void newid(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, newRandomGuid());
}

void newcombguid(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, newSequentialGuid());
}

// adddays(date-time text, days): whole or fractional days later (or earlier when negative).
void adddays(sqlite3_context* context, int, sqlite3_value** arguments) {
    // A NULL date or NULL day count gives NULL, and so does text that parseDateTimeText cannot
    // read.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL ||
        sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const QDateTime start = parseDateTimeText(QString::fromUtf8(text));
    if (!start.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    // Whole days keep the clock time across daylight-saving changes, as the server does.
    const double days = sqlite3_value_double(arguments[1]);
    // Example: 1.5 gives one calendar day plus 43200000 ms, while -1.5 truncates to -1 and
    // subtracts 43200000 ms, so the fraction keeps the sign of the whole part.
    const double wholeDays = std::trunc(days);
    const QDateTime moved =
        start.addDays(qint64(wholeDays)).addMSecs(qint64((days - wholeDays) * 86400000.0));
    resultText(context, canonicalDateTimeText(moved));
}

void define(sqlite3* handle, const char* name, int arguments, bool deterministic,
            void (*function)(sqlite3_context*, int, sqlite3_value**)) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    // The argument count is fixed, so SQLite rejects a call with any other number of arguments.
    if (sqlite3_create_function_v2(handle, name, arguments, flags, nullptr, function, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("Cannot register the SQLite function %1: %2")
                          .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errmsg(handle))));
}

} // namespace

void registerSqliteFunctions(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.isValid())
        throw DbError(QStringLiteral("The SQLite driver gave no database handle"));
    // handle.data() points at the stored sqlite3*, which is why it is cast to a pointer to that
    // pointer and dereferenced.
    auto* sqlite = *static_cast<sqlite3* const*>(handle.data());
    // The three generators are registered without SQLITE_DETERMINISTIC because every call must
    // give a new value; only adddays is marked deterministic.
    define(sqlite, "getdate", 0, false, getdate);
    define(sqlite, "newid", 0, false, newid);
    define(sqlite, "newcombguid", 0, false, newcombguid);
    define(sqlite, "adddays", 2, true, adddays);
}

} // namespace qz::db
