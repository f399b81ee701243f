#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace qz::screens::logs {

// The filter of the key-data log as its controls set it.
struct KeyDataFilter {
    bool byUser = true;
    QString user;    // "所有" (any case) is every user
    QString content; // looked for anywhere in sContent, taken literally; only with byUser
    bool byDate = true;
    QDate from; // inclusive; no date condition without it
    QDate to;   // exclusive
};

// The WHERE condition of the list and the values it binds; "1=2" when nothing is asked.
struct KeyDataCondition {
    QString sql;
    QVariantMap params;
};
KeyDataCondition keyDataCondition(const KeyDataFilter& filter);

// The list's statement for a condition.
QString keyDataListSql(const QString& condition);

// A LIKE pattern that finds `text` anywhere, its own %, _, [ and ! taken literally (escape
// character "!").
QString containsPattern(const QString& text);

} // namespace qz::screens::logs
