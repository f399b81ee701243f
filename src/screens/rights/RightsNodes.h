#pragma once

#include <QMetaType>
#include <QString>
#include <variant>

class QTreeWidgetItem;

namespace qz::screens {

// What each node of the rights screen's trees carries; every text trimmed.
struct TRoleNode {
    QString key; // smRole.uGUID
    QString code;
    QString name;
    QString remark;
};

// A menu entry granted to a role.
struct TRightNode {
    QString key; // smRoleRight.uGUID
    QString menuName;
    QString menuKey;
    QString parentKey;
    QString formClassKey;
    QString roleKey;
};

// A menu entry that may be granted.
struct TMenuNode {
    QString menuKey;
    QString name;
    QString parentKey;
    QString formClassKey;
};

// A user's membership in a role.
struct TUserRole {
    QString key; // smUserRoleRelation.uGUID
    QString userCode;
    QString userName;
    QString roleKey;
};

using RightsNode = std::variant<std::monostate, TRoleNode, TRightNode, TMenuNode, TUserRole>;

RightsNode nodeOf(const QTreeWidgetItem* item);
void setNode(QTreeWidgetItem* item, const RightsNode& node);

// The role a node of the role or membership tree belongs to: the role node's own key, else the
// role key it carries; empty for a menu node or none.
QString roleKeyOf(const RightsNode& node);

} // namespace qz::screens

Q_DECLARE_METATYPE(qz::screens::RightsNode)
