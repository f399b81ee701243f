/*
 * Keeps a NodeDropTree in step with a dataset reached through a data source. follow connects to
 * the dataset's open, scroll, post and delete notifications. rebuild recreates every node from the
 * row cache, while rowPosted and the delete handlers patch single nodes. Each node carries its row
 * key under KeyRole. m_syncing stops showCurrentRow and pickRow from echoing each other, because a
 * change of current node moves the row and a scroll moves the node. moveNode places the node
 * before posting its row and puts it back if the post fails.
 */
#include "controls/trees/TgwxDBTreeView.h"

#include "controls/trees/NodeDropTree.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "platform/common/TreeRows.h"
#include "platform/db/RowCache.h"

#include <QHeaderView>
#include <QScopeGuard>

namespace qz::controls {

namespace {

// The role under which each node stores its row's key.
constexpr int KeyRole = Qt::UserRole;

// Keys compare after trimming and upper-casing, so " ab " and "AB" name the same node.
QString normal(const QString& key) {
    return key.trimmed().toUpper();
}

} // namespace

TgwxDBTreeView::TgwxDBTreeView(QObject* owner)
    : vcl::TControl(owner)
    , m_tree(new NodeDropTree) {
    m_tree->header()->hide();
    embed(m_tree);
    resize(121, 97);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { pickRow(current); });
    connect(m_tree, &NodeDropTree::dropped, this, &TgwxDBTreeView::nodeDropped);
}

TgwxDBTreeView::~TgwxDBTreeView() = default;

QTreeWidget* TgwxDBTreeView::treeWidget() const {
    return m_tree;
}

data::TgwxDataSet* TgwxDBTreeView::dataSet() const {
    return m_dataSource ? m_dataSource->gwxDataSet() : nullptr;
}

void TgwxDBTreeView::setDataSource(data::TDataSource* source) {
    m_dataSource = source;
    // During loading, following waits for Loaded.
    if (!isLoading())
        follow(dataSet());
}

void TgwxDBTreeView::Loaded() {
    vcl::TControl::Loaded();
    follow(dataSet());
}

void TgwxDBTreeView::follow(data::TgwxDataSet* dataSet) {
    // Drops every connection to the previous dataset, so its events no longer reach this view.
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = dataSet;
    if (!dataSet)
        return;
    connect(dataSet, &data::TgwxDataSetEvents::AfterOpen, this, [this] { rebuild(); });
    connect(dataSet, &data::TgwxDataSetEvents::AfterScroll, this, [this] { showCurrentRow(); });
    connect(dataSet, &data::TgwxDataSetEvents::AfterPost, this, [this] { rowPosted(); });
    connect(dataSet, &data::TgwxDataSetEvents::BeforeDelete, this,
            [this](data::TgwxDataSet* set, bool&) {
                // The key is taken while the doomed row is still current; AfterDelete uses it to
                // find the node.
                m_deletedKey = set->fieldValue(KeyField).toString();
            });
    connect(dataSet, &data::TgwxDataSetEvents::AfterDelete, this, [this] {
        delete nodeOfKey(m_deletedKey);
        m_deletedKey.clear();
        showCurrentRow();
    });
    connect(&dataSet->notifier(), &data::DataSetNotifier::rowChanged, this, [this] {
        // Clears the tree once the dataset is no longer active; the count check skips clearing an
        // already empty tree.
        if (m_followed && !m_followed->active() && m_tree->topLevelItemCount() > 0)
            m_tree->clear();
    });
    rebuild();
}

QTreeWidgetItem* TgwxDBTreeView::makeNode(const QString& key, const QString& text) const {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, KeyRole, key);
    return node;
}

void TgwxDBTreeView::rebuild() {
    // Blocking signals keeps clearing and filling from firing currentItemChanged, which would move
    // the dataset's row through pickRow.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    data::TgwxDataSet* set = m_followed;
    if (!set || !set->active())
        return;
    db::RowCache& cache = set->rowCache();
    const int keyColumn = cache.indexOf(KeyField);
    const int parentColumn = cache.indexOf(ParentField);
    const int textColumn = cache.indexOf(ListField);
    // Without a key column no node could be found again, so the tree stays empty.
    if (keyColumn < 0)
        return;
    QList<common::TreeRow> rows;
    QStringList texts;
    for (int row = 0; row < cache.recordCount(); ++row) {
        const db::RowId id = cache.visibleRow(row);
        rows.append({cache.valueAt(id, keyColumn).toString(),
                     parentColumn >= 0 ? cache.valueAt(id, parentColumn).toString() : QString()});
        texts.append(textColumn >= 0 ? cache.valueAt(id, textColumn).toString() : QString());
    }
    // Nodes are joined while no tree holds them: a tree told of each one spends its time
    // announcing insertions.
    QList<QTreeWidgetItem*> nodes;
    QList<QTreeWidgetItem*> topLevel;
    // Each place's parent indexes into nodes, so a parent's place must come before the places of
    // its children.
    for (const common::TreePlace& place : common::arrangeTree(rows)) {
        QTreeWidgetItem* node = makeNode(rows[place.row].key, texts[place.row]);
        if (place.parent < 0)
            topLevel.append(node);
        else
            nodes[place.parent]->addChild(node);
        nodes.append(node);
    }
    m_tree->addTopLevelItems(topLevel);
    // Signals are still blocked here, so selecting the current row's node does not call pickRow.
    showCurrentRow();
}

QTreeWidgetItem* TgwxDBTreeView::nodeOfKey(const QString& key) const {
    const QString wanted = normal(key);
    if (wanted.isEmpty())
        return nullptr;
    // With duplicate keys, the first node in tree order wins.
    for (QTreeWidgetItem* node : nodesInTreeOrder())
        if (normal(keyOf(node)) == wanted)
            return node;
    return nullptr;
}

QString TgwxDBTreeView::keyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, KeyRole).toString() : QString();
}

QList<QTreeWidgetItem*> TgwxDBTreeView::nodesInTreeOrder() const {
    QList<QTreeWidgetItem*> ordered;
    QList<QTreeWidgetItem*> pending;
    // Pushing in reverse makes takeLast pop the first item first, which yields pre-order: for
    // A(A1, A2) followed by B, the order is A, A1, A2, B.
    for (int index = m_tree->topLevelItemCount() - 1; index >= 0; --index)
        pending.append(m_tree->topLevelItem(index));
    while (!pending.isEmpty()) {
        QTreeWidgetItem* node = pending.takeLast();
        ordered.append(node);
        for (int child = node->childCount() - 1; child >= 0; --child)
            pending.append(node->child(child));
    }
    return ordered;
}

void TgwxDBTreeView::showCurrentRow() {
    data::TgwxDataSet* set = m_followed;
    // When setCurrentItem fires currentItemChanged, pickRow sees m_syncing set and does not move
    // the row back.
    if (m_syncing || !set || !set->active() || set->isEmpty())
        return;
    m_syncing = true;
    auto done = qScopeGuard([this] { m_syncing = false; });
    // An unknown key gives null, which leaves no current node.
    m_tree->setCurrentItem(nodeOfKey(set->fieldValue(KeyField).toString()));
}

void TgwxDBTreeView::pickRow(QTreeWidgetItem* node) {
    data::TgwxDataSet* set = m_followed;
    if (m_syncing || !node || !set || !set->active())
        return;
    m_syncing = true;
    auto done = qScopeGuard([this] { m_syncing = false; });
    // The AfterScroll that Locate may cause reaches showCurrentRow while m_syncing is still set,
    // so the node is not reselected.
    set->Locate(KeyField, {keyOf(node)});
}

QString TgwxDBTreeView::parentKeyOf(const QTreeWidgetItem* node) const {
    // A top-level node names its own key as its parent, which rowPosted reads as the top level.
    return node->parent() ? keyOf(node->parent()) : keyOf(node);
}

// A posted row gets its node (a new one at the end of its parent's children) and its text, and
// goes under the parent its row names.
void TgwxDBTreeView::rowPosted() {
    data::TgwxDataSet* set = m_followed;
    const QString key = set->fieldValue(KeyField).toString();
    QTreeWidgetItem* node = nodeOfKey(key);
    const bool isNew = node == nullptr;
    if (isNew)
        node = makeNode(key, {});
    node->setText(0, set->fieldValue(ListField).toString());
    const QString parentKey = set->fieldValue(ParentField).toString();
    // A row naming itself as parent goes to the top level, and so does a parent key with no node.
    QTreeWidgetItem* parent = normal(parentKey) == normal(key) ? nullptr : nodeOfKey(parentKey);
    // An existing node that is already under the right parent keeps its place; any other node goes
    // last.
    if (isNew || node->parent() != parent)
        placeNode(node, parent, -1);
    showCurrentRow();
}

void TgwxDBTreeView::placeNode(QTreeWidgetItem* node, QTreeWidgetItem* parent, int position) {
    const QSignalBlocker quiet(m_tree);
    // A node just made has no parent and is not a top-level item, so it skips both removals.
    if (QTreeWidgetItem* old = node->parent())
        old->removeChild(node);
    else if (const int index = m_tree->indexOfTopLevelItem(node); index >= 0)
        m_tree->takeTopLevelItem(index);
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    // A position of -1, or one past the end, means last: with 3 siblings, position 5 gives 3.
    const int at = position < 0 || position > count ? count : position;
    if (parent)
        parent->insertChild(at, node);
    else
        m_tree->insertTopLevelItem(at, node);
}

bool TgwxDBTreeView::moveNode(QTreeWidgetItem* node, QTreeWidgetItem* parent, int position) {
    data::TgwxDataSet* set = m_followed;
    if (!node || !set || !set->active())
        return false;
    // Refuses a parent inside the node's own subtree, which would form a cycle.
    for (const QTreeWidgetItem* up = parent; up; up = up->parent())
        if (up == node)
            return false;
    QTreeWidgetItem* const oldParent = node->parent();
    const int oldPosition =
        oldParent ? oldParent->indexOfChild(node) : m_tree->indexOfTopLevelItem(node);
    // The node moves first so that parentKeyOf reads its new parent.
    placeNode(node, parent, position);
    bool saved = false;
    // Any exit without a successful post, including an exception from Edit or Post, cancels a
    // pending edit and puts the node back at its old place.
    auto restore = qScopeGuard([&] {
        if (saved)
            return;
        if (set->isEditingRow())
            set->Cancel();
        placeNode(node, oldParent, oldPosition);
    });
    pickRow(node);
    set->Edit();
    set->setFieldValue(ParentField, parentKeyOf(node));
    // Post's AfterPost reaches rowPosted, which finds the node already under the new parent and
    // leaves it there.
    set->Post();
    saved = set->postedOk();
    m_tree->setCurrentItem(node);
    return saved;
}

void TgwxDBTreeView::deleteNode(QTreeWidgetItem* node) {
    data::TgwxDataSet* set = m_followed;
    if (!node || !set || !set->active())
        return;
    pickRow(node);
    // The node itself is removed in the AfterDelete handler, found by the key saved in
    // BeforeDelete.
    set->Delete();
}

} // namespace qz::controls
