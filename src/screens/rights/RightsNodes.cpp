/*
 * Stores a RightsNode in a tree item's column 0 under Qt::UserRole and reads it back; roleKeyOf
 * picks the role key for each kind of node.
 */
#include "screens/rights/RightsNodes.h"

#include <QTreeWidgetItem>

namespace qz::screens {

RightsNode nodeOf(const QTreeWidgetItem* item) {
    // A null item, or one with nothing stored, yields the monostate.
    return item ? item->data(0, Qt::UserRole).value<RightsNode>() : RightsNode();
}

void setNode(QTreeWidgetItem* item, const RightsNode& node) {
    item->setData(0, Qt::UserRole, QVariant::fromValue(node));
}

QString roleKeyOf(const RightsNode& node) {
    if (const auto* role = std::get_if<TRoleNode>(&node))
        return role->key;
    if (const auto* right = std::get_if<TRightNode>(&node))
        return right->roleKey;
    if (const auto* member = std::get_if<TUserRole>(&node))
        return member->roleKey;
    return {};
}

} // namespace qz::screens
