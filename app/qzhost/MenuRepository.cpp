/*
 * Reads the menu tree: the "MainMenu" rows of smControl, with the class name of the form each one
 * opens. For a user who does not see everything, rows are kept only when one of the user's roles
 * grants them in smRoleRight, and the "Enabled" values of those grants decide whether the entry is
 * enabled. arrangeAsTree then orders the entries breadth-first, parents before children. mayOpen
 * reuses readEntries, and assignmentsOf turns an entry's parameter values into comma text.
 */
#include "MenuRepository.h"

#include "LoginService.h"
#include "platform/common/AssignmentList.h"
#include "platform/db/Connection.h"
#include "platform/db/SequentialGuid.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace qz::qzhost {

namespace {

// The LEFT JOIN keeps entries without a form class (groups); their class name reads as empty.
const QString EntryColumns = QStringLiteral(
    "SELECT c.uGUID, c.usmControlGUID, c.sControlCaption, c.iFormShowModel, c.iMenuOrder, "
    "f.sFormClassName FROM smControl c LEFT JOIN smFormClass f ON f.uGUID = c.usmFormClassGUID "
    "WHERE c.sControlType = 'MainMenu'");

// The "Enabled" values that the user's roles give each granted entry.
const QString GrantsQuery = QStringLiteral(
    "SELECT rr.usmControlGUID, rr.sProperty, rr.sPropertyValue FROM smRoleRight rr "
    "JOIN smUserRoleRelation ur ON ur.usmRoleGUID = rr.usmRoleGUID WHERE ur.sUserID = :user");

// A grant row with any property counts as a grant. These flags only record the "Enabled" values
// seen.
struct Grant {
    bool enabledTrue = false;
    bool enabledFalse = false;
};

QHash<QString, Grant> grantsOf(db::Connection& connection, const QString& userId) {
    QHash<QString, Grant> grants;
    db::Result rows = connection.query(GrantsQuery, {{QStringLiteral("user"), userId}});
    while (rows.next()) {
        // The entry is created before the property check, so a role right such as "Visible" alone
        // already grants the entry. Keys are uppercased to match the uppercased uGUID.
        Grant& grant = grants[rows.value(0).toString().toUpper()];
        if (rows.value(1).toString().compare(QStringLiteral("Enabled"), Qt::CaseInsensitive) != 0)
            continue;
        const QString value = rows.value(2).toString();
        if (value.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            grant.enabledFalse = true;
        else if (value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            grant.enabledTrue = true;
    }
    return grants;
}

// An empty parent, the empty key or the entry itself as parent makes the entry top level. Other
// parents are uppercased like keys.
QString parentKeyOf(const QString& key, const QString& parent) {
    if (parent.isEmpty() || parent.compare(db::EmptyKey, Qt::CaseInsensitive) == 0 ||
        parent.compare(key, Qt::CaseInsensitive) == 0)
        return {};
    return parent.toUpper();
}

} // namespace

QList<MenuEntry> MenuRepository::readEntries(const LoggedInUser& user) const {
    // Users who see everything skip the grants query. The empty hash then yields a default Grant,
    // so every entry is enabled.
    const QHash<QString, Grant> grants =
        user.seesEverything() ? QHash<QString, Grant>{} : grantsOf(m_connection, user.userId);
    QList<MenuEntry> entries;
    db::Result rows = m_connection.query(EntryColumns);
    while (rows.next()) {
        MenuEntry entry;
        entry.key = rows.value(QStringLiteral("uGUID")).toString().toUpper();
        if (!user.seesEverything() && !grants.contains(entry.key))
            continue;
        entry.parentKey =
            parentKeyOf(entry.key, rows.value(QStringLiteral("usmControlGUID")).toString());
        entry.caption = rows.value(QStringLiteral("sControlCaption")).toString();
        entry.formClassName = rows.value(QStringLiteral("sFormClassName")).toString();
        entry.showModel = rows.value(QStringLiteral("iFormShowModel")).toInt();
        entry.order = rows.value(QStringLiteral("iMenuOrder")).toInt();
        const Grant grant = grants.value(entry.key);
        // True wins over False, and no "Enabled" value means enabled. Example: role A sets False
        // and role B sets True → enabled; only A's False → disabled.
        entry.enabled = grant.enabledTrue || !grant.enabledFalse;
        entries.append(entry);
    }
    return entries;
}

QList<MenuEntry> MenuRepository::entriesFor(const LoggedInUser& user) const {
    return arrangeAsTree(readEntries(user));
}

QList<MenuEntry> arrangeAsTree(QList<MenuEntry> entries) {
    QSet<QString> keys;
    for (const MenuEntry& entry : entries)
        keys.insert(entry.key);
    QHash<QString, QList<MenuEntry>> children;
    for (MenuEntry& entry : entries) {
        // A parent that is not among the entries (for example one not granted) makes the child top
        // level.
        if (!keys.contains(entry.parentKey))
            entry.parentKey.clear();
        children[entry.parentKey].append(entry);
    }
    QList<MenuEntry> ordered;
    // Breadth-first from the top level; an entry that is its own ancestor is never reached.
    QList<QString> pending{QString()};
    QSet<QString> visited;
    while (!pending.isEmpty()) {
        const QString parent = pending.takeFirst();
        QList<MenuEntry> siblings = children.value(parent);
        // stable_sort keeps the query's order among entries with equal menu order.
        std::stable_sort(siblings.begin(), siblings.end(),
                         [](const MenuEntry& a, const MenuEntry& b) { return a.order < b.order; });
        for (const MenuEntry& entry : siblings) {
            if (visited.contains(entry.key))
                continue;
            visited.insert(entry.key);
            ordered.append(entry);
            pending.append(entry.key);
        }
    }
    return ordered;
}

bool MenuRepository::mayOpen(const LoggedInUser& user, const QString& className) const {
    const int openingEntries =
        m_connection
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM smControl c JOIN smFormClass f "
                               "ON f.uGUID = c.usmFormClassGUID "
                               "WHERE c.sControlType = 'MainMenu' AND f.sFormClassName = :name"),
                {{QStringLiteral("name"), className}})
            .toInt();
    // A class that no menu entry opens is allowed only for system members.
    if (openingEntries == 0)
        return user.systemMember;
    const QList<MenuEntry> entries = readEntries(user);
    // The class name is compared case-insensitively, and only enabled entries count.
    return std::any_of(entries.begin(), entries.end(), [&className](const MenuEntry& entry) {
        return entry.enabled && entry.formClassName.compare(className, Qt::CaseInsensitive) == 0;
    });
}

QString MenuRepository::assignmentsOf(const QString& entryKey) const {
    db::Result rows = m_connection.query(
        QStringLiteral("SELECT p.sParameterName, v.sParameterValue FROM smControlParameterValue v "
                       "JOIN smFormclassParameter p ON p.uGUID = v.usmFormClassParameterGUID "
                       "WHERE v.usmControlGUID = :entry"),
        {{QStringLiteral("entry"), entryKey}});
    QStringList items;
    while (rows.next())
        items.append(rows.value(0).toString() + u'=' + rows.value(1).toString());
    // The "name=value" items are joined into the host's comma text.
    return common::joinCommaText(items);
}

} // namespace qz::qzhost
