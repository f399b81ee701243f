/*
 * Keeps two Qt trees in step with three datasets. refreshRoles lists the roles as childless
 * top-level nodes, and loadRoleRights fills in a role's granted entries the first time they are
 * needed. refreshMenu builds the grantable-menu tree and refills m_menuByKey, which pathOf reads,
 * so it must run before any grant. The rights dataset is shared: loadRoleRights narrows it to one
 * role, and reopenAllRights puts back the all-roles query that deleteRow needs to locate any
 * grant. Grants, copies and deletes run inside one db::Transaction and accept cache changes only
 * after the commit; scope guards undo the tree nodes and reopen the datasets on every other exit.
 */
#include "screens/rights/RoleTreeOperations.h"

#include "data/dataset/TgwxDataSet.h"
#include "platform/common/TreeRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/db/RowCache.h"
#include "screens/rights/RightsStatements.h"
#include "screens/rights/TFrmsmRoleRight.h"

#include <QScopeGuard>
#include <QTreeWidget>

namespace qz::screens::rights {

using common::arrangeTree;
using common::isEmptyKey;
using common::TreePlace;
using common::TreeRow;

using namespace Qt::StringLiterals;

namespace {

// The values of `fields` in every visible row of `dataSet`, trimmed, in row order.
// The items of `places` made by `makeItem` (from a row index) and joined to their parents while
// no tree holds them yet; the top-level items, for the caller to add in one call. A tree told of
// thousands of items one by one spends most of its time announcing each insertion.
template <typename MakeItem>
QList<QTreeWidgetItem*> detachedTree(const QList<TreePlace>& places, MakeItem makeItem) {
    QList<QTreeWidgetItem*> items;
    // Children are gathered per parent place and attached only after every item exists, so a
    // parent listed after its child in `places` still gets it.
    QList<QList<QTreeWidgetItem*>> children(places.size());
    QList<QTreeWidgetItem*> topLevel;
    items.reserve(places.size());
    for (const TreePlace& place : places) {
        QTreeWidgetItem* item = makeItem(place.row);
        (place.parent < 0 ? topLevel : children[place.parent]).append(item);
        items.append(item);
    }
    // Each parent receives its whole child list in one addChildren call, so the tree announces one
    // insertion per parent rather than one per item.
    for (qsizetype place = 0; place < items.size(); ++place)
        items[place]->addChildren(children[place]);
    return topLevel;
}

QList<QStringList> rowsOf(data::TgwxDataSet& dataSet, const QStringList& fields) {
    QList<QStringList> rows;
    // An inactive dataset yields an empty list, which callers treat as having no rows.
    if (!dataSet.active())
        return rows;
    db::RowCache& cache = dataSet.rowCache();
    QList<int> columns;
    for (const QString& field : fields)
        columns << cache.indexOf(field);
    for (int row = 0; row < cache.recordCount(); ++row) {
        QStringList values;
        for (const int column : columns)
            values << (column >= 0
                           ? cache.valueAt(cache.visibleRow(row), column).toString().trimmed()
                           : QString());
        rows << values;
    }
    return rows;
}

// All key lookups and comparisons go through this, so " ab " and "AB" match the same entry.
QString upper(const QString& key) {
    return key.trimmed().toUpper();
}

} // namespace

RoleTreeOperations::RoleTreeOperations(Parts parts)
    : m_parts(std::move(parts)) {}

// Filters are cleared and the rights dataset is reopened with whatever statement it currently
// holds. All roles are then loaded with "1=1". Each role node maps row values 0 to 3 (uGUID,
// sRoleID, sRoleName, sRemark) onto key, code, name and remark.
void RoleTreeOperations::refreshRoles() {
    m_parts.roleTree->clear();
    m_parts.rights->setFiltered(false);
    m_parts.rights->Close();
    m_parts.rights->Open();
    m_parts.roles->setFiltered(false);
    m_parts.loadRoleList(QStringLiteral("1=1"));
    for (const QStringList& row :
         rowsOf(*m_parts.roles, {u"uGUID"_s, u"sRoleID"_s, u"sRoleName"_s, u"sRemark"_s})) {
        auto* item = new QTreeWidgetItem(m_parts.roleTree, {row[2]});
        setNode(item, TRoleNode{row[0], row[1], row[2], row[3]});
    }
}

// The dataset is reopened before the tree and cache are cleared, so the new rows replace the old
// ones completely. Rebuilding m_menuByKey here keeps pathOf in step with the tree just shown.
void RoleTreeOperations::refreshMenu() {
    data::TgwxDataSet& menu = *m_parts.menu;
    menu.setFiltered(false);
    menu.Close();
    menu.Open();
    m_parts.menuTree->clear();
    m_menuByKey.clear();
    const QList<QStringList> rows =
        rowsOf(menu, {u"uGuid"_s, u"sControlName"_s, u"usmControlGuid"_s, u"usmFormClassGUID"_s});
    QList<TreeRow> treeRows;
    for (const QStringList& row : rows) {
        // The tree is arranged by entry key (row[0]) under parent key (row[2]). The cache is keyed
        // by the upper-cased entry key.
        treeRows.append({row[0], row[2]});
        m_menuByKey.insert(upper(row[0]), TMenuNode{row[0], row[1], row[2], row[3]});
    }
    // The lambda receives an index into `rows`, the same order in which treeRows was built, so the
    // index picks the matching row.
    m_parts.menuTree->addTopLevelItems(detachedTree(arrangeTree(treeRows), [&rows](int index) {
        const QStringList& row = rows[index];
        auto* item = new QTreeWidgetItem(QStringList{row[1]});
        setNode(item, TMenuNode{row[0], row[1], row[2], row[3]});
        return item;
    }));
}

// Does nothing for a non-role node or for a role that already has children. A role whose rights
// query returns no rows is therefore queried again on every call.
void RoleTreeOperations::loadRoleRights(QTreeWidgetItem* roleItem) {
    const RightsNode roleNode = nodeOf(roleItem);
    const auto* role = std::get_if<TRoleNode>(&roleNode);
    if (!role || roleItem->childCount() > 0)
        return;
    const TRoleNode node = *role;
    data::TgwxDataSet& rights = *m_parts.rights;
    // Whatever happens after this point, including exceptions, the guard puts back the all-roles
    // statement with no parameters.
    auto reopen = qScopeGuard([this] { reopenAllRights(); });
    rights.Close();
    rights.oSQLOptions.setSql(roleRightsSql(true));
    // Parameters are "name=value" strings matched to the :usmRoleGUID placeholder of
    // roleRightsSql(true).
    rights.Parameters = {QStringLiteral("usmRoleGUID=") + node.key};
    rights.Open();
    const QList<QStringList> rows =
        rowsOf(rights, {u"uGuid"_s, u"sControlName"_s, u"usmControlGuid"_s,
                        u"usmControlParentGUID"_s, u"usmFormClassGUID"_s, u"usmRoleGUID"_s});
    QList<TreeRow> treeRows;
    // Granted entries nest by menu key (row[2]) under their parent menu key (row[3]), mirroring
    // the menu tree.
    for (const QStringList& row : rows)
        treeRows.append({row[2], row[3]});
    roleItem->addChildren(detachedTree(arrangeTree(treeRows), [&rows](int index) {
        const QStringList& row = rows[index];
        auto* item = new QTreeWidgetItem(QStringList{row[1]});
        setNode(item, TRightNode{row[0], row[1], row[2], row[3], row[4], row[5]});
        return item;
    }));
}

void RoleTreeOperations::reopenAllRights() {
    data::TgwxDataSet& rights = *m_parts.rights;
    rights.Close();
    rights.oSQLOptions.setSql(roleRightsSql(false));
    rights.Parameters.clear();
    rights.Open();
}

// Climbs to the top-level node; null stays null, and a top-level node returns itself.
QTreeWidgetItem* RoleTreeOperations::roleItemOf(QTreeWidgetItem* item) {
    while (item && item->parent())
        item = item->parent();
    return item;
}

// Depth-first pre-order search: the children are prepended in reverse, so child 0 is visited next.
// The role node itself never matches, because only right nodes are compared. The first match wins.
QTreeWidgetItem* RoleTreeOperations::findRight(QTreeWidgetItem* roleItem, const QString& menuKey) {
    const QString wanted = upper(menuKey);
    QList<QTreeWidgetItem*> pending{roleItem};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        const RightsNode node = nodeOf(item);
        if (const auto* right = std::get_if<TRightNode>(&node);
            right && upper(right->menuKey) == wanted)
            return item;
        for (int child = item->childCount() - 1; child >= 0; --child)
            pending.prepend(item->child(child));
    }
    return nullptr;
}

// The entry and its ancestors among the grantable entries, the entry first. The walk stops at
// the empty key, an entry that is its own parent, and a parent that is not grantable.
QList<TMenuNode> RoleTreeOperations::pathOf(const TMenuNode& entry) const {
    // The `seen` set stops a loop: with A whose parent is B and B whose parent is A, the path is
    // [A, B]. For C under B under A, with A's parent empty, the path is [C, B, A].
    QList<TMenuNode> path{entry};
    QSet<QString> seen{upper(entry.menuKey)};
    QString parentKey = entry.parentKey;
    while (!isEmptyKey(parentKey) && !seen.contains(upper(parentKey))) {
        const auto found = m_menuByKey.constFind(upper(parentKey));
        // A parent missing from m_menuByKey ends the walk there, so entries above it are not
        // granted.
        if (found == m_menuByKey.constEnd())
            break;
        path << *found;
        seen.insert(upper(parentKey));
        parentKey = found->parentKey;
    }
    return path;
}

QTreeWidgetItem* RoleTreeOperations::grantOne(const TMenuNode& entry, const TRoleNode& role,
                                              QTreeWidgetItem* parent) {
    const QString& roleKey = role.key;
    data::TgwxDataSet& rights = *m_parts.rights;
    const QString key = m_parts.newKey();
    // The new row receives a fresh key, the role key and the entry key. Its parent key and form
    // class are not stored in the row, only on the node.
    rights.Append();
    rights.setFieldValue(QStringLiteral("uGUID"), key);
    rights.setFieldValue(QStringLiteral("usmRoleGUID"), roleKey);
    rights.setFieldValue(QStringLiteral("usmControlGUID"), entry.menuKey);
    rights.Post();
    // Both the post result and the dataset state are checked. Cancel runs only when the row is
    // still being edited, so no half-appended row is left behind.
    if (!rights.postedOk() || rights.state() != data::TgwxDataSet::dsBrowse) {
        if (rights.state() != data::TgwxDataSet::dsBrowse)
            rights.Cancel();
        return nullptr;
    }
    m_parts.audit({u"smRoleRight"_s,
                   u"usmControlGUID"_s,
                   u"新增"_s,
                   {},
                   entry.name,
                   u"sRoleID"_s,
                   role.code,
                   u"授予权限组[%1]菜单[%2]"_s.arg(role.name, entry.name)});
    // The node is added under `parent` immediately, so a later findRight in the same grant sees it
    // and does not grant the entry twice.
    auto* item = new QTreeWidgetItem(parent, {entry.name});
    setNode(item, TRightNode{key, entry.name, entry.menuKey, entry.parentKey, entry.formClassKey,
                             roleKey});
    return item;
}

// Walks the menu children in menu order. An entry the role already has is reused, and its existing
// node becomes the parent for its own children. A missing entry is granted under `parent`. The
// first failure stops the whole walk, and `added` holds every node made so far for the caller's
// undo.
bool RoleTreeOperations::grantSubtree(const QTreeWidgetItem* menuItem, QTreeWidgetItem* roleItem,
                                      QTreeWidgetItem* parent, QList<QTreeWidgetItem*>& added) {
    const RightsNode roleNode = nodeOf(roleItem);
    // std::get throws unless roleItem holds a role node; grantMenuEntry only calls this after
    // checking that.
    const TRoleNode role = std::get<TRoleNode>(roleNode);
    for (int index = 0; index < menuItem->childCount(); ++index) {
        const QTreeWidgetItem* child = menuItem->child(index);
        const RightsNode childNode = nodeOf(child);
        const auto* entry = std::get_if<TMenuNode>(&childNode);
        if (!entry)
            continue;
        QTreeWidgetItem* node = findRight(roleItem, entry->menuKey);
        if (!node) {
            node = grantOne(*entry, role, parent);
            if (!node)
                return false;
            added << node;
        }
        if (!grantSubtree(child, roleItem, node, added))
            return false;
    }
    return true;
}

bool RoleTreeOperations::grantMenuEntry(QTreeWidgetItem* target) {
    // The granted entry is the menu tree's current item, not anything carried by the drop.
    QTreeWidgetItem* source = m_parts.menuTree->currentItem();
    QTreeWidgetItem* roleItem = roleItemOf(target);
    const RightsNode sourceNode = nodeOf(source);
    const auto* entry = std::get_if<TMenuNode>(&sourceNode);
    if (!entry || !roleItem)
        return false;
    // Loading the role's rights first lets findRight see the existing grants, so they are reused
    // rather than appended again.
    loadRoleRights(roleItem);
    const RightsNode roleNode = nodeOf(roleItem);
    const auto* role = std::get_if<TRoleNode>(&roleNode);
    if (!role || role->key.isEmpty())
        return false;
    db::Connection* connection = m_parts.connection();
    if (!connection)
        return false;
    QList<QTreeWidgetItem*> added;
    // A failure takes back the rows (the transaction) and the nodes made so far.
    auto undo = qScopeGuard([&] {
        // Reverse order deletes each child before its parent. Deleting a parent first would also
        // delete its children and leave pointers to them in `added`.
        for (auto it = added.crbegin(); it != added.crend(); ++it)
            delete *it;
        reopenAllRights();
    });
    // Declared after the undo guard, the transaction is destroyed first on an early return, before
    // undo deletes the nodes and reopens the rights.
    db::Transaction transaction(*connection);
    const QList<TMenuNode> path = pathOf(*entry);
    QTreeWidgetItem* current = roleItem;
    // The path is walked from the top ancestor down. For path [C, B, A] with A already granted,
    // `current` becomes A's node, B is granted under it, and then C under B.
    for (auto step = path.crbegin(); step != path.crend(); ++step) {
        if (QTreeWidgetItem* found = findRight(roleItem, step->menuKey)) {
            current = found;
            continue;
        }
        current = grantOne(*step, *role, current);
        if (!current)
            return false;
        added << current;
    }
    // Everything below the source entry is granted under the source's own node, which is `current`
    // after the path loop.
    if (!grantSubtree(source, roleItem, current, added))
        return false;
    transaction.commit();
    undo.dismiss();
    // Saved inside this transaction, the rows are the dataset's to accept now that it commits.
    m_parts.rights->AcceptCacheChanges();
    return true;
}

QTreeWidgetItem* RoleTreeOperations::copyRole(QTreeWidgetItem* item, const TRoleNode& copy) {
    const RightsNode node = nodeOf(roleItemOf(item));
    const auto* source = std::get_if<TRoleNode>(&node);
    db::Connection* connection = m_parts.connection();
    data::TgwxDataSet& roles = *m_parts.roles;
    if (!source || !connection)
        return nullptr;
    // An inactive role dataset is opened empty with "1=2", so that Append has an open dataset to
    // work on.
    if (!roles.active())
        m_parts.loadRoleList(u"1=2"_s);
    const TRoleNode made{m_parts.newKey(), copy.code, copy.name, copy.remark};
    db::Transaction transaction(*connection);
    roles.Append();
    roles.setFieldValue(u"uGUID"_s, made.key);
    roles.setFieldValue(u"sRoleID"_s, made.code);
    roles.setFieldValue(u"sRoleName"_s, made.name);
    roles.setFieldValue(u"sRemark"_s, made.remark);
    roles.Post();
    // A failed post cancels the row if it is still being edited. The transaction then ends without
    // a commit.
    if (!roles.postedOk()) {
        if (roles.isEditingRow())
            roles.Cancel();
        return nullptr;
    }
    db::Result rights =
        connection->query(u"SELECT usmControlGUID, sProperty, sPropertyValue FROM smRoleRight "
                          "WHERE usmRoleGUID = :usmRoleGUID"_s,
                          {{"usmRoleGUID", source->key}});
    // All source rows, property rows included, are read into memory before any insert runs on the
    // same connection.
    QList<QVariantList> rows;
    while (rights.next())
        rows.append({rights.value(0), rights.value(1), rights.value(2)});
    // Every copied row gets a fresh key and the new role's key, and keeps the source's control,
    // property and value.
    for (const QVariantList& row : std::as_const(rows))
        connection->execute(u"INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID, "
                            "sProperty, sPropertyValue) VALUES (:uGUID, :usmRoleGUID, "
                            ":usmControlGUID, :sProperty, :sPropertyValue)"_s,
                            {{"uGUID", m_parts.newKey()},
                             {"usmRoleGUID", made.key},
                             {"usmControlGUID", row[0]},
                             {"sProperty", row[1]},
                             {"sPropertyValue", row[2]}});
    m_parts.audit({u"smRole"_s, u"sRoleID"_s, u"新增"_s, source->code, made.code, u"sRoleID"_s,
                   made.code, u"复制权限组[%1]为[%2]"_s.arg(source->name, made.name)});
    transaction.commit();
    // Role cache changes are accepted only after the commit. The rights dataset is then reopened
    // so it also holds the copied grants.
    roles.AcceptCacheChanges();
    reopenAllRights();
    // The copy's node goes at the end of the tree without children, which loadRoleRights fills on
    // demand.
    auto* copied = new QTreeWidgetItem(m_parts.roleTree, {made.name});
    setNode(copied, made);
    return copied;
}

// The row of a role node in the roles, of a right node in the rights; false when it is not
// there or the delete did not go through.
bool RoleTreeOperations::deleteRow(const RightsNode& node, const TRoleNode& role) {
    data::TgwxDataSet* dataSet = nullptr;
    bool found = false;
    if (const auto* role = std::get_if<TRoleNode>(&node)) {
        dataSet = m_parts.roles;
        // The role filter is cleared so that Locate can find the row; the rights dataset is
        // searched as it stands.
        dataSet->setFiltered(false);
        found = dataSet->active() && locateRow(*dataSet, u"uGUID"_s, {role->key});
    } else if (const auto* right = std::get_if<TRightNode>(&node)) {
        dataSet = m_parts.rights;
        // Grants are located by role key and menu key together, the field names joined by ";".
        found = dataSet->active() && locateRow(*dataSet, u"usmRoleGUID;usmControlGuid"_s,
                                               {right->roleKey, right->menuKey});
    }
    if (!found)
        return false;
    // Success is judged by the record count dropping. For example, 10 rows before and still 10
    // after counts as a failed delete.
    const int before = dataSet->rowCache().recordCount();
    dataSet->Delete();
    if (dataSet->rowCache().recordCount() >= before)
        return false;
    // A grant is audited with the entry name as the old value; a role is audited with its code.
    if (const auto* right = std::get_if<TRightNode>(&node))
        m_parts.audit({u"smRoleRight"_s,
                       u"usmControlGUID"_s,
                       u"删除"_s,
                       right->menuName,
                       {},
                       u"sRoleID"_s,
                       role.code,
                       u"收回权限组[%1]的菜单[%2]"_s.arg(role.name, right->menuName)});
    else
        m_parts.audit({u"smRole"_s,
                       u"sRoleID"_s,
                       u"删除"_s,
                       role.code,
                       {},
                       u"sRoleID"_s,
                       role.code,
                       u"删除权限组[%1]"_s.arg(role.name)});
    return true;
}

bool RoleTreeOperations::deleteNode(QTreeWidgetItem* item,
                                    const std::function<bool(const QString&)>& confirm) {
    if (!item)
        return false;
    // Loading the rights first turns a role's unloaded grants into child nodes, so they are
    // collected and deleted with it.
    loadRoleRights(item);
    if (!confirm(u"确信要删除该["_s + item->text(0) + u"]节点吗？"_s))
        return false;
    db::Connection* connection = m_parts.connection();
    if (!connection)
        return false;
    // No message per row; a failure takes every row back and keeps the tree.
    for (data::TgwxDataSet* dataSet : {m_parts.roles, m_parts.rights})
        dataSet->ShowHint = false;
    auto restore = qScopeGuard([this] {
        for (data::TgwxDataSet* dataSet : {m_parts.roles, m_parts.rights})
            dataSet->ShowHint = true;
    });
    // On failure the rights are reopened and the roles refreshed from the database, replacing the
    // uncommitted deletes in the datasets. The tree is left untouched.
    auto reload = qScopeGuard([this] {
        reopenAllRights();
        if (m_parts.roles->active())
            m_parts.roles->Refresh();
    });
    db::Transaction transaction(*connection);
    // Every node below, in tree order, each before its children.
    QList<const QTreeWidgetItem*> below;
    // Collects nodes in pre-order: each node comes before its children, and the starting node is
    // excluded.
    const std::function<void(const QTreeWidgetItem*)> collect = [&](const QTreeWidgetItem* node) {
        for (int child = 0; child < node->childCount(); ++child) {
            below << node->child(child);
            collect(node->child(child));
        }
    };
    collect(item);
    const RightsNode roleNode = nodeOf(roleItemOf(item));
    // A node whose top-level node is not a role gets an empty TRoleNode, used only for the audit
    // texts.
    const TRoleNode role =
        std::holds_alternative<TRoleNode>(roleNode) ? std::get<TRoleNode>(roleNode) : TRoleNode{};
    // All descendants are deleted first and the selected node's own row last. For a role, that
    // means every grant row and then the role row.
    for (const QTreeWidgetItem* node : std::as_const(below))
        if (!deleteRow(nodeOf(node), role))
            return false;
    if (!deleteRow(nodeOf(item), role))
        return false;
    transaction.commit();
    reload.dismiss();
    for (data::TgwxDataSet* dataSet : {m_parts.roles, m_parts.rights})
        dataSet->AcceptCacheChanges();
    // Deleting the item also deletes its child nodes.
    delete item;
    return true;
}

} // namespace qz::screens::rights
