#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace qz::db {
class Connection;
}

namespace qz::screens::messages {

// What a node of the subscription tree stands for: a message group, or a message item under
// its group.
struct TMsgNode {
    QString key;
    QString parentKey;
    QString code;
    QString name;
    bool isItem = false; // the parent is a group, not the empty key
};

// Fills `tree` with the groups (top level) and their items, both in their show order; an item
// whose group is gone stands at the top level.
void buildMessageTree(QTreeWidget& tree, db::Connection& connection);

// The node's record; an empty record for a node without one.
TMsgNode messageNodeOf(const QTreeWidgetItem* node);

} // namespace qz::screens::messages
