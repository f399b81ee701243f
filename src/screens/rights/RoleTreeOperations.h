#pragma once

#include "screens/rights/RightsAudit.h"
#include "screens/rights/RightsNodes.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace qz::data {
class TgwxDataSet;
}
namespace qz::db {
class Connection;
}

namespace qz::screens::rights {

// The role page of the rights screen: the role tree (roles, and below each role its granted menu
// entries) and the tree of grantable menu entries, kept in step with the role, right and menu
// datasets. Grants of a path and a subtree run in one transaction: when a row cannot be saved,
// the database and the role tree are left as they were.
class RoleTreeOperations {
public:
    struct Parts {
        QTreeWidget* roleTree = nullptr;
        QTreeWidget* menuTree = nullptr;
        data::TgwxDataSet* roles = nullptr;
        data::TgwxDataSet* rights = nullptr;
        data::TgwxDataSet* menu = nullptr;
        std::function<void(const QString& condition)> loadRoleList;
        std::function<QString()> newKey;
        std::function<db::Connection*()> connection;
        std::function<void(const KeyDataChange&)> audit;
    };

    explicit RoleTreeOperations(Parts parts);

    // The roles as top-level nodes, without children until their rights are loaded.
    void refreshRoles();
    // The grantable menu entries as a tree.
    void refreshMenu();
    // Fills the subtree of a role node that has none yet with the role's granted entries.
    void loadRoleRights(QTreeWidgetItem* roleItem);
    // Grants the current menu entry, its path up and its subtree down to the role of `target`
    // (a role node or one of its right nodes). False when nothing could be granted.
    bool grantMenuEntry(QTreeWidgetItem* target);

    // Deletes the node's rows (a role with its granted entries, or a granted entry with the
    // entries below it) in one transaction once `confirm` agrees, and then the node. False when
    // nothing was deleted.
    bool deleteNode(QTreeWidgetItem* item, const std::function<bool(const QString&)>& confirm);

    // A new role `copy` (code, name, remark) with every right and property right of the role of
    // `item`, in one transaction; its node goes at the end of the tree. Null when nothing was
    // made.
    QTreeWidgetItem* copyRole(QTreeWidgetItem* item, const TRoleNode& copy);

    // The role node `item` belongs to.
    static QTreeWidgetItem* roleItemOf(QTreeWidgetItem* item);
    // The node of menu entry `menuKey` in the role's subtree; null when the role lacks it.
    static QTreeWidgetItem* findRight(QTreeWidgetItem* roleItem, const QString& menuKey);

private:
    QList<TMenuNode> pathOf(const TMenuNode& entry) const;
    // Appends and saves one grant of `entry` and adds its node under `parent`; null when the row
    // could not be saved.
    QTreeWidgetItem* grantOne(const TMenuNode& entry, const TRoleNode& role,
                              QTreeWidgetItem* parent);
    bool grantSubtree(const QTreeWidgetItem* menuItem, QTreeWidgetItem* roleItem,
                      QTreeWidgetItem* parent, QList<QTreeWidgetItem*>& added);
    void reopenAllRights();
    bool deleteRow(const RightsNode& node, const TRoleNode& role);

    Parts m_parts;
    QHash<QString, TMenuNode> m_menuByKey; // upper-case keys
};

} // namespace qz::screens::rights
