#pragma once

#include "data/datasource/TDataSource.h"
#include "platform/vcl/TControl.h"

#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;

namespace qz::data {
class TgwxDataSet;
}

namespace qz::controls {

class NodeDropTree;

// A data-aware tree: one node per row of its data source's dataset, labelled by ListField, under
// the node whose KeyField equals the row's ParentField. A row whose parent is its own key, the
// empty key or no loaded row stands at the top level; siblings keep the dataset's order. The
// current node and the current row follow each other. Moving a node writes the new parent's key
// into its row (its own key at the top level) and posts it; deleting a node deletes its row.
// Nodes can be dragged onto other nodes; the form decides what a drop does (nodeDropped), and
// while dragging the tree shows where the node would go: under the target, or with Shift just
// before it.
class TgwxDBTreeView : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(qz::data::TDataSource* DataSource READ dataSource WRITE setDataSource)
    Q_PROPERTY(QString KeyField MEMBER KeyField)
    Q_PROPERTY(QString ParentField MEMBER ParentField)
    Q_PROPERTY(QString ListField MEMBER ListField)

public:
    QString KeyField = QStringLiteral("uGUID");
    QString ParentField;
    QString ListField;

    Q_INVOKABLE explicit TgwxDBTreeView(QObject* owner = nullptr);
    ~TgwxDBTreeView() override;

    data::TDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(data::TDataSource* source);
    data::TgwxDataSet* dataSet() const;
    QTreeWidget* treeWidget() const;

    // Builds every node again from the dataset's rows.
    void rebuild();
    QTreeWidgetItem* nodeOfKey(const QString& key) const;
    static QString keyOf(const QTreeWidgetItem* node);
    // Every node in tree order: parents before children, siblings in order.
    QList<QTreeWidgetItem*> nodesInTreeOrder() const;

    // Puts `node` under `parent` (null: the top level) at `position` among its siblings (-1:
    // last), then writes the parent into the node's row and posts it. A node cannot go under
    // itself or its own subtree. False when the row could not be saved (the node goes back).
    bool moveNode(QTreeWidgetItem* node, QTreeWidgetItem* parent, int position = -1);
    // Deletes the node's row and, once it is gone, the node.
    void deleteNode(QTreeWidgetItem* node);

Q_SIGNALS:
    // `node` was dropped on `target` with the keys `modifiers` held.
    void nodeDropped(QTreeWidgetItem* node, QTreeWidgetItem* target,
                     Qt::KeyboardModifiers modifiers);

protected:
    void Loaded() override;

private:
    void follow(data::TgwxDataSet* dataSet);
    QTreeWidgetItem* makeNode(const QString& key, const QString& text) const;
    void showCurrentRow();
    void rowPosted();
    void pickRow(QTreeWidgetItem* node);
    void placeNode(QTreeWidgetItem* node, QTreeWidgetItem* parent, int position);
    QString parentKeyOf(const QTreeWidgetItem* node) const;

    QPointer<data::TDataSource> m_dataSource;
    QPointer<data::TgwxDataSet> m_followed;
    NodeDropTree* m_tree;
    QString m_deletedKey;
    bool m_syncing = false;
};

} // namespace qz::controls
