/*
 * Describes the login and menu-use log tables. For either table, it builds the list statement and
 * the matching purge condition, which share one set of bound values.
 */
#include "screens/logs/LogFilter.h"

#include <QStringList>

namespace qz::screens::logs {

using namespace Qt::StringLiterals;

const LogTable& loginLog() {
    static const LogTable log{
        u"smLogLogin"_s,
        u"select top 5000 A.*,B.sUserName from smLogLogin A with (nolock) LEFT JOIN smUser B "
        "WITH(NOLOCK) ON B.sUserID = A.sUserID "_s,
        u"A"_s, u"tLogintime"_s, u" order by A.tlogintime desc"_s};
    return log;
}

const LogTable& useLog() {
    static const LogTable log{
        u"smLogMenuUse"_s,
        u"select top 5000  a.sUserID,C.sUserName,B.sControlCaption,a.tOpenTime,a.tCloseTime from "
        "smLogMenuUse a with (nolock) left join smControl b with(nolock) on b.uGuid = "
        "a.usmControlGuid left join smUser c with(nolock) on c.sUserID = A.sUserID "_s,
        u"a"_s, u"tOpenTime"_s, u" order by a.topentime desc"_s};
    return log;
}

// The end day is included whole: up to the start of the next day, so that a time within the
// last second of the day (milliseconds) counts too.
LogQuery logQuery(const LogTable& log, const QString& user, const QDate& from, const QDate& to) {
    LogQuery query;
    QStringList listConditions;
    QStringList purgeConditions;
    const auto add = [&](const QString& column, const QString& comparison, const QString& name,
                         const QVariant& value) {
        // The list names the column with the table's alias, while the purge condition uses the
        // bare column because the purge statement works on the table alone.
        listConditions << log.alias + u'.' + column + comparison + u':' + name;
        purgeConditions << column + comparison + u':' + name;
        query.params.insert(name, value);
    };
    const QString chosen = user.trimmed();
    // Here 所有 is matched exactly, so any other casing is taken as a user ID.
    if (!chosen.isEmpty() && chosen != AllUsers)
        add(u"sUserID"_s, u" = "_s, u"user"_s, chosen);
    if (from.isValid())
        add(log.timeColumn, u" >= "_s, u"fromTime"_s, from.startOfDay());
    // The start of the day after `to` is the exclusive bound; a `to` of day D admits every time up
    // to the midnight that ends D.
    if (to.isValid())
        add(log.timeColumn, u" < "_s, u"beforeTime"_s, to.addDays(1).startOfDay());
    // No condition at all means no WHERE in the list and an empty purge condition, which the
    // caller treats as a truncate.
    query.everything = listConditions.isEmpty();
    query.list = log.listSql;
    if (!query.everything)
        query.list += u"where "_s + listConditions.join(u" and "_s);
    query.list += log.orderClause;
    query.condition = purgeConditions.join(u" and "_s);
    return query;
}

} // namespace qz::screens::logs
