/*
 * Builds the tree view around a QTreeWidget with its header hidden, sized 121 by 97.
 */
#include "controls/editors/TgwxTreeView.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace qz::controls {

TgwxTreeView::TgwxTreeView(QObject* owner)
    : vcl::TControl(owner)
    , m_tree(new QTreeWidget) {
    m_tree->header()->hide();
    embed(m_tree);
    resize(121, 97);
}

} // namespace qz::controls
