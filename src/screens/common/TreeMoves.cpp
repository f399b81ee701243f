/*
 * Moves the nodes of a data-bound tree among their siblings and parents through
 * TgwxDBTreeView::moveNode, then writes the resulting order back to the rows. The move helpers
 * accept a null node and do nothing when there is no room, such as up on a first child. renumber
 * numbers the nodes in tree order, and returnToRow brings the dataset back to the row it started
 * on.
 */
#include "screens/common/TreeMoves.h"

#include "controls/trees/TgwxDBTreeView.h"
#include "data/dataset/TgwxDataSet.h"

#include <QScopeGuard>
#include <QTreeWidget>

namespace qz::screens::TreeMoves {

using namespace Qt::StringLiterals;

namespace {

// Where `node` stands among its siblings (the top-level nodes for a top-level node).
int siblingIndex(QTreeWidgetItem* node) {
    return node->parent() ? node->parent()->indexOfChild(node)
                          : node->treeWidget()->indexOfTopLevelItem(node);
}

// The sibling `offset` places after `node`; null when there is none.
QTreeWidgetItem* sibling(QTreeWidgetItem* node, int offset) {
    // QTreeWidgetItem::child and topLevelItem return null past the end, so only a negative index
    // needs a check.
    const int index = siblingIndex(node) + offset;
    if (index < 0)
        return nullptr;
    return node->parent() ? node->parent()->child(index) : node->treeWidget()->topLevelItem(index);
}

} // namespace

void returnToRow(data::TgwxDataSet& rows, const QString& key) noexcept {
    // noexcept and the empty catch matter because renumber calls this from a scope guard's
    // destructor, and an exception escaping there during unwinding would end the program.
    try {
        if (rows.isEditingRow())
            rows.Cancel();
        rows.Locate(u"uGUID"_s, {key});
    } catch (const std::exception&) {
        // The failure that ended the work is the one the user hears of.
    }
}

void up(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node) {
    if (node && siblingIndex(node) > 0)
        tree.moveNode(node, node->parent(), siblingIndex(node) - 1);
}

void down(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node) {
    if (QTreeWidgetItem* next = node ? sibling(node, 1) : nullptr) {
        // Instead of moving node, the next sibling is placed at node's index, and node is then
        // made current again.
        tree.moveNode(next, node->parent(), siblingIndex(node));
        tree.treeWidget()->setCurrentItem(node);
    }
}

void out(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node) {
    QTreeWidgetItem* parent = node ? node->parent() : nullptr;
    if (parent)
        tree.moveNode(node, parent->parent(), siblingIndex(parent));
}

void in(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node) {
    if (QTreeWidgetItem* next = node ? sibling(node, 1) : nullptr)
        tree.moveNode(node, next, 0);
}

void drop(controls::TgwxDBTreeView& tree, QTreeWidgetItem* node, QTreeWidgetItem* target,
          Qt::KeyboardModifiers modifiers) {
    if (!node || !target || node == target)
        return;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        QTreeWidgetItem* parent = target->parent();
        const int index = siblingIndex(target);
        // Taking the node out first shifts a later sibling's place by one.
        const bool earlierSibling = node->parent() == parent && siblingIndex(node) < index;
        tree.moveNode(node, parent, earlierSibling ? index - 1 : index);
    } else {
        tree.moveNode(node, target, -1);
    }
}

void renumber(controls::TgwxDBTreeView& tree, data::TgwxDataSet& rows, const QString& orderField) {
    QWidget* view = tree.treeWidget();
    view->setUpdatesEnabled(false);
    const QString current = rows.fieldValue(u"uGUID"_s).toString();
    const auto restore = qScopeGuard([&] {
        returnToRow(rows, current);
        view->setUpdatesEnabled(true);
    });
    int number = 0;
    for (QTreeWidgetItem* node : tree.nodesInTreeOrder()) {
        // A node whose key is not found still uses up a number. Only rows whose order differs are
        // edited and posted, so an order that already holds writes nothing.
        if (rows.Locate(u"uGUID"_s, {controls::TgwxDBTreeView::keyOf(node)}) &&
            rows.fieldValue(orderField).toInt() != number) {
            rows.Edit();
            rows.setFieldValue(orderField, number);
            rows.Post();
        }
        ++number;
    }
}

} // namespace qz::screens::TreeMoves
