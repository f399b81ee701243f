/*
 * Loads message groups and items with one query and turns them into a two-level tree whose nodes
 * keep their record in item data roles. buildMessageTree reads every row first. It then adds the
 * groups as top-level nodes, indexed by upper-cased key, and in a second pass attaches each item
 * to its group. messageNodeOf reads the same roles back, so it and makeNode must agree on
 * NodeRole.
 */
#include "screens/messages/MsgNodes.h"

#include "platform/db/Connection.h"

#include <QHash>
#include <QTreeWidget>

namespace qz::screens::messages {

using namespace Qt::StringLiterals;

namespace {

const QString emptyKey = u"{00000000-0000-0000-0000-000000000000}"_s;

// These are consecutive roles starting at Qt::UserRole. makeNode writes each of them on column 0
// and messageNodeOf reads them from there.
enum NodeRole { KeyRole = Qt::UserRole, ParentRole, CodeRole, NameRole, ItemRole };

// Groups with the empty key as parent, then items with their group, in one list.
const QString treeSql =
    u"select a.uGUID,'%1' as usmMsgGroupGuid,a.sGroupID,a.sGroupName,a.sRemark,a.IShowOrder "
    "from smMsgGRoup a\n"
    "Union all select b.uGuid,b.usmMsgGroupGuid,b.sMsgItemID,b.sTitle,b.sDescription,"
    "b.iShowOrder from smMsgItems b order by ishoworder"_s.arg(emptyKey);

QTreeWidgetItem* makeNode(const TMsgNode& record) {
    auto* node = new QTreeWidgetItem({record.name});
    node->setData(0, KeyRole, record.key);
    node->setData(0, ParentRole, record.parentKey);
    node->setData(0, CodeRole, record.code);
    node->setData(0, NameRole, record.name);
    node->setData(0, ItemRole, record.isItem);
    return node;
}

} // namespace

void buildMessageTree(QTreeWidget& tree, db::Connection& connection) {
    QList<TMsgNode> records;
    db::Result rows = connection.query(treeSql);
    while (rows.next()) {
        TMsgNode record{rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed(),
                        rows.value(2).toString(), rows.value(3).toString(), false};
        // A row whose parent is blank or equals emptyKey (in any case) is a group; any other
        // parent makes it an item.
        record.isItem = !record.parentKey.isEmpty() &&
                        record.parentKey.compare(emptyKey, Qt::CaseInsensitive) != 0;
        records << record;
    }
    tree.clear();
    // Keys are upper-cased both when stored and when looked up, so an item still finds its group
    // when the two keys differ only in case.
    QHash<QString, QTreeWidgetItem*> groups;
    for (const TMsgNode& record : std::as_const(records))
        if (!record.isItem) {
            QTreeWidgetItem* node = makeNode(record);
            tree.addTopLevelItem(node);
            groups.insert(record.key.toUpper(), node);
        }
    // Items are placed in a second pass because the query sorts groups and items together by show
    // order. A group can come after its own items, and by then it is already in the hash.
    for (const TMsgNode& record : std::as_const(records))
        if (record.isItem) {
            QTreeWidgetItem* node = makeNode(record);
            if (QTreeWidgetItem* group = groups.value(record.parentKey.toUpper()))
                group->addChild(node);
            else
                tree.addTopLevelItem(node);
        }
    tree.expandAll();
}

TMsgNode messageNodeOf(const QTreeWidgetItem* node) {
    if (!node)
        return {};
    return {node->data(0, KeyRole).toString(), node->data(0, ParentRole).toString(),
            node->data(0, CodeRole).toString(), node->data(0, NameRole).toString(),
            node->data(0, ItemRole).toBool()};
}

} // namespace qz::screens::messages
