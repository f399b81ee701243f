/*
 * Turns the key-data log filter into a WHERE condition with named parameters, and wraps that
 * condition in the list statement.
 */
#include "screens/logs/KeyDataFilter.h"

#include "screens/logs/LogFilter.h"

#include <QStringList>

namespace qz::screens::logs {

using namespace Qt::StringLiterals;

QString containsPattern(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        // Each !, %, _ and [ gets a ! before it; for example, 50%_a becomes %50!%!_a%.
        if (c == u'!' || c == u'%' || c == u'_' || c == u'[')
            escaped += u'!';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

KeyDataCondition keyDataCondition(const KeyDataFilter& filter) {
    KeyDataCondition condition;
    QStringList parts;
    if (filter.byUser) {
        QString userPart;
        const QString user = filter.user.trimmed();
        // 所有 in any case yields 1=1, so an all-users choice still counts as a condition and keeps
        // the result from being 1=2.
        if (user.compare(AllUsers, Qt::CaseInsensitive) == 0) {
            userPart = u"1=1"_s;
        } else if (!user.isEmpty()) {
            userPart = u"sUserID = :user"_s;
            condition.params.insert(u"user"_s, user);
        }
        const QString content = filter.content.trimmed();
        if (!content.isEmpty()) {
            const QString like = u"sContent LIKE :content ESCAPE '!'"_s;
            userPart = userPart.isEmpty() ? like : userPart + u" AND "_s + like;
            condition.params.insert(u"content"_s, containsPattern(content));
        }
        if (!userPart.isEmpty())
            parts << userPart;
    }
    if (filter.byDate && filter.from.isValid()) {
        QString datePart = u"tOperateTime >= :fromTime"_s;
        condition.params.insert(u"fromTime"_s, filter.from.startOfDay());
        if (filter.to.isValid()) { // without an end date there is no upper bound
            datePart += u" AND tOperateTime< :beforeTime"_s;
            // The start of the `to` day is the bound, so rows from that day itself are left out.
            condition.params.insert(u"beforeTime"_s, filter.to.startOfDay());
        }
        parts << datePart;
    }
    // Parts are joined with AND; with no part, the condition is 1=2, which matches no row.
    condition.sql = parts.isEmpty() ? u"1=2"_s : parts.join(u" AND "_s);
    return condition;
}

QString keyDataListSql(const QString& condition) {
    // At most 10,000 rows, newest first.
    return u"SELECT TOP 10000 * FROM dbo.smLogKeyDataUpdate WITH(NOLOCK) WHERE %1 ORDER BY "
           "tOperateTime DESC "_s.arg(condition);
}

} // namespace qz::screens::logs
