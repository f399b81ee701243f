#pragma once

#include "controls/editors/TgwxCustomEditor.h"

class QComboBox;
class QStandardItemModel;
class QTreeView;

namespace qz::controls {

// An editor whose drop-down is a tree: the chosen node's text is its text. It carries the
// caption label and Enter navigation (Enter stays with the tree while it is dropped down), and
// its hint is its current text.
class TgwxTreeViewEdit : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)

public:
    Q_INVOKABLE explicit TgwxTreeViewEdit(QObject* owner = nullptr);

    QString text() const;
    // The tree of the drop-down: callers fill it.
    QStandardItemModel* model() const { return m_model; }
    QTreeView* treeView() const { return m_tree; }
    QComboBox* comboBox() const { return m_combo; }
    // Makes the node at `index` of the tree the chosen one.
    void choose(const QModelIndex& index);

protected:
    bool blocksInputWhenLocked() const override { return true; }
    bool droppedDown() const override;
    QString displayText() const override { return text(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_combo;
    QStandardItemModel* m_model;
    QTreeView* m_tree;
};

} // namespace qz::controls
