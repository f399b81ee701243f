#pragma once

#include <QRect>
#include <QTreeWidget>

namespace qz::controls {

// The tree inside a data-aware tree view: its nodes are dragged onto each other, and the drop
// is reported instead of moving anything. While dragging it marks where the node would go: a
// frame round the target (under it), or with Shift a line above it (just before it).
class NodeDropTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit NodeDropTree(QWidget* parent = nullptr);

    // Where a drop at `position` (viewport coordinates) with `modifiers` would put the dragged
    // node: its target and whether before it; no target when it cannot go there.
    struct DropPlace {
        QTreeWidgetItem* target = nullptr;
        bool before = false;
    };
    DropPlace dropPlaceAt(const QPoint& position, Qt::KeyboardModifiers modifiers) const;
    // The mark the tree shows now; empty when none.
    QRect dropMark() const { return m_mark; }
    // The node a running drag carries (the current node when the drag started); null between
    // drags.
    QTreeWidgetItem* draggedNode() const { return m_dragged; }
    void setDraggedNode(QTreeWidgetItem* node);

Q_SIGNALS:
    void dropped(QTreeWidgetItem* node, QTreeWidgetItem* target, Qt::KeyboardModifiers modifiers);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setMark(const QRect& mark);

    QTreeWidgetItem* m_dragged = nullptr;
    bool m_markBefore = false;
    QRect m_mark;
};

} // namespace qz::controls
