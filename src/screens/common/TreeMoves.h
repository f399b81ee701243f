#pragma once

#include <QString>
#include <Qt>

class QTreeWidgetItem;

namespace qz::controls {
class TgwxDBTreeView;
}
namespace qz::data {
class TgwxDataSet;
}

// The moves of a node in a data-aware tree that keeps its rows in order (the menu, the link
// addresses): each writes the node's new parent into its row and posts it.
namespace qz::screens::TreeMoves {

// "<": the node goes before its previous sibling.
void up(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node);
// ">": the next sibling goes before the node.
void down(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node);
// "<<": the node leaves its parent and goes just before it.
void out(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node);
// ">>": the node becomes the first child of its next sibling.
void in(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node);
// A node dropped on another: with Shift just before it, otherwise its last child.
void drop(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node, QTreeWidgetItem* target,
          Qt::KeyboardModifiers modifiers);

// Goes back to the row `key` after work on other rows, giving up an edit that failed to save;
// never throws, so that a scope guard can call it while a failure unwinds.
void returnToRow(data::TgwxDataSet& rows, const QString& key) noexcept;

// Numbers every row by its node's place in the whole tree (parents before children), from 0,
// into `orderField`, writing only the rows whose number changes; the current row stays.
void renumber(controls::TgwxDBTreeView& tree, data::TgwxDataSet& rows, const QString& orderField);

} // namespace qz::screens::TreeMoves
