#pragma once

#include <QObject>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace qz::screens::rights {

// Makes `tree` accept drops from any drag source and hands the node under the mouse to `dropped`
// (a drop beside every node does nothing). The drag's data is not read: the screen knows what is
// dragged (the current node or row of its source).
class TreeDrop : public QObject {
    Q_OBJECT

public:
    TreeDrop(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> dropped);

    // Lets the nodes of `source` be dragged.
    static void allowDragFrom(QTreeWidget* source);
    // Starts a drag (carrying nothing: the target takes the source's current row) when the mouse
    // moves over `area` with the left button down.
    static void startDragFrom(QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* m_tree;
    std::function<void(QTreeWidgetItem*)> m_dropped;
};

} // namespace qz::screens::rights
