#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace qz::screens::logs {

// What tells the login log and the use log apart.
struct LogTable {
    QString table;       // smLogLogin, smLogMenuUse
    QString listSql;     // the list's fixed part, up to WHERE
    QString alias;       // the table's alias in listSql
    QString timeColumn;  // the filtered time column
    QString orderClause; // newest first
};

const LogTable& loginLog();
const LogTable& useLog();

// The user chosen in the combo box: "所有" (or nothing) is every user.
inline const QString AllUsers = QStringLiteral("所有");

// A query of the log and the purge that goes with it: the same conditions, bound.
struct LogQuery {
    QString list;            // the newest 5,000 matching rows, newest first
    QString condition;       // what the purge deletes: every matching row, not only those shown
    QVariantMap params;      // the values both bind
    bool everything = false; // no condition: the purge empties the table (truncate)
};

// The rows of `user` (unless all) from `from` on and up to the whole day `to`, each bound when
// given (a null date is no bound).
LogQuery logQuery(const LogTable& log, const QString& user, const QDate& from, const QDate& to);

} // namespace qz::screens::logs
