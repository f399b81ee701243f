/*
 * Answers two questions about main-menu rights from the database: which entries two roles hold
 * differently, and which entries a user actually gets. Both read every MainMenu control and
 * arrange the entries parents first, each with its depth, through arrangeTree. Keys are compared
 * trimmed and in upper case, so case or padding differences between tables still match.
 * roleDifferences gives each entry a slash-separated path; effectiveRights first decides the
 * user's scope, then keeps every entry or only the granted ones, merging each entry's roles and
 * Enabled properties.
 */
#include "screens/rights/RightsOverview.h"

#include "platform/common/TreeRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"

#include <QHash>
#include <QSet>

namespace qz::screens::rights {

using common::arrangeTree;
using common::isEmptyKey;
using common::TreePlace;
using common::TreeRow;

namespace {

struct MenuEntry {
    QString key; // upper case
    QString parentKey;
    QString name;
    QString caption;
};

QString normal(const QString& key) {
    return key.trimmed().toUpper();
}

QList<MenuEntry> menuEntries(db::Connection& connection) {
    QList<MenuEntry> entries;
    db::Result rows = connection.query(
        QStringLiteral("SELECT uGUID, usmControlGUID, sControlName, sControlCaption FROM smControl "
                       "WHERE sControlType = 'MainMenu' ORDER BY iMenuOrder, sControlCode"));
    while (rows.next()) {
        const QString name = rows.value(2).toString().trimmed();
        const QString caption = rows.value(3).toString().trimmed();
        // An entry with an empty caption shows its name instead.
        entries.append({normal(rows.value(0).toString()), normal(rows.value(1).toString()), name,
                        caption.isEmpty() ? name : caption});
    }
    return entries;
}

// The entries arranged as the menu tree: each with its depth, parents before children.
QList<std::pair<MenuEntry, int>> inTreeOrder(const QList<MenuEntry>& entries) {
    QList<TreeRow> rows;
    rows.reserve(entries.size());
    for (const MenuEntry& entry : entries)
        rows.append({entry.key, entry.parentKey});
    QList<std::pair<MenuEntry, int>> ordered;
    QList<int> depthOfPlace;
    for (const TreePlace& place : arrangeTree(rows)) {
        // This indexes depthOfPlace by place.parent, so that parent must be an earlier place; a
        // child of the first place gets depth 0 + 1 = 1.
        const int depth = place.parent < 0 ? 0 : depthOfPlace[place.parent] + 1;
        depthOfPlace.append(depth);
        ordered.append({entries[place.row], depth});
    }
    return ordered;
}

QSet<QString> grantedEntries(db::Connection& connection, const QString& roleKey) {
    QSet<QString> keys;
    db::Result rows = connection.query(
        QStringLiteral("SELECT rr.usmControlGUID FROM smRoleRight rr "
                       "JOIN smControl c ON c.uGUID = rr.usmControlGUID "
                       "WHERE c.sControlType = 'MainMenu' AND rr.usmRoleGUID = :role"),
        {{QStringLiteral("role"), roleKey}});
    while (rows.next())
        keys.insert(normal(rows.value(0).toString()));
    return keys;
}

} // namespace

QList<RoleDifference> roleDifferences(db::Connection& connection, const QString& firstRoleKey,
                                      const QString& secondRoleKey) {
    const QSet<QString> first = grantedEntries(connection, firstRoleKey);
    const QSet<QString> second = grantedEntries(connection, secondRoleKey);
    QHash<QString, QString> pathOfKey;
    QList<RoleDifference> differences;
    for (const auto& [entry, depth] : inTreeOrder(menuEntries(connection))) {
        // A root entry, or one whose parent has no recorded path, uses just its own name.
        const QString parentPath = depth > 0 ? pathOfKey.value(entry.parentKey) : QString();
        // An entry "Save" under "File" gets the path "File/Save".
        const QString path =
            parentPath.isEmpty() ? entry.name : parentPath + QLatin1Char('/') + entry.name;
        pathOfKey.insert(entry.key, path);
        // An entry held by exactly one of the roles is a difference; the last value is true when
        // the first role holds it.
        if (first.contains(entry.key) != second.contains(entry.key))
            differences.append({entry.key, path, first.contains(entry.key)});
    }
    return differences;
}

namespace {

struct Grant {
    QStringList roles;
    bool enabledTrue = false;
    bool enabledFalse = false;
};

EffectiveRights::Scope scopeOf(db::Connection& connection, const QString& userCode) {
    const QVariant type =
        connection.scalar(QStringLiteral("SELECT iUserType FROM smUser WHERE sUserID = :user"),
                          {{QStringLiteral("user"), userCode}});
    // An invalid result means no user row matched the code.
    if (!type.isValid())
        return EffectiveRights::Scope::NoSuchUser;
    // An iUserType of 1 gives the user every menu entry.
    if (type.toInt() == 1)
        return EffectiveRights::Scope::SuperUser;
    // Membership in the role with that sRoleID also gives the user every entry.
    const int systemMemberships =
        connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM smUserRoleRelation ur "
                                   "JOIN smRole r ON r.uGUID = ur.usmRoleGUID "
                                   "WHERE ur.sUserID = :user AND r.sRoleID = :system"),
                    {{QStringLiteral("user"), userCode},
                     {QStringLiteral("system"), QStringLiteral("gwxsoft")}})
            .toInt();
    return systemMemberships > 0 ? EffectiveRights::Scope::SystemRole
                                 : EffectiveRights::Scope::Granted;
}

QHash<QString, Grant> grantsOf(db::Connection& connection, const QString& userCode) {
    QHash<QString, Grant> grants;
    db::Result rows = connection.query(
        QStringLiteral("SELECT rr.usmControlGUID, r.sRoleName, rr.sProperty, rr.sPropertyValue "
                       "FROM smRoleRight rr "
                       "JOIN smUserRoleRelation ur ON ur.usmRoleGUID = rr.usmRoleGUID "
                       "JOIN smRole r ON r.uGUID = rr.usmRoleGUID "
                       "WHERE ur.sUserID = :user ORDER BY r.sRoleID"),
        {{QStringLiteral("user"), userCode}});
    while (rows.next()) {
        // Indexing creates the entry the first time, so every granted entry appears even with no
        // Enabled property.
        Grant& grant = grants[normal(rows.value(0).toString())];
        const QString role = rows.value(1).toString().trimmed();
        // Each role name is kept once, in the query's sRoleID order.
        if (!grant.roles.contains(role))
            grant.roles.append(role);
        if (rows.value(2).toString().trimmed().compare(QStringLiteral("Enabled"),
                                                       Qt::CaseInsensitive) != 0)
            continue;
        const QString value = rows.value(3).toString().trimmed();
        if (value.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            grant.enabledFalse = true;
        else if (value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            grant.enabledTrue = true;
    }
    return grants;
}

} // namespace

EffectiveRights effectiveRights(db::Connection& connection, const QString& userCode) {
    EffectiveRights rights;
    rights.scope = scopeOf(connection, userCode);
    if (rights.scope == EffectiveRights::Scope::NoSuchUser)
        return rights;
    // For the super-user and system-role scopes no grants are read and every entry is shown.
    const bool everything = rights.scope != EffectiveRights::Scope::Granted;
    const QHash<QString, Grant> grants =
        everything ? QHash<QString, Grant>{} : grantsOf(connection, userCode);
    QList<MenuEntry> shown;
    QSet<QString> shownKeys;
    for (const MenuEntry& entry : menuEntries(connection))
        if (everything || grants.contains(entry.key)) {
            shown.append(entry);
            shownKeys.insert(entry.key);
        }
    for (const auto& [entry, depth] : inTreeOrder(shown)) {
        // Without a grant the defaults apply: no roles and no flags, which counts as enabled.
        const Grant grant = grants.value(entry.key);
        EffectiveEntry effective{
            entry.key, entry.caption, depth, grant.roles, grant.enabledTrue || !grant.enabledFalse,
            false};
        // Marks a root of the shown tree whose real menu parent is not shown to the user; a key
        // that names itself as parent does not count.
        effective.parentHidden = depth == 0 && !isEmptyKey(entry.parentKey) &&
                                 entry.parentKey != entry.key &&
                                 !shownKeys.contains(entry.parentKey);
        rights.entries.append(effective);
    }
    return rights;
}

} // namespace qz::screens::rights
