#include "controls/editors/TgwxTreeViewEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

namespace qz::controls {

TgwxTreeViewEdit::TgwxTreeViewEdit(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_combo(new QComboBox)
    , m_model(new QStandardItemModel(this))
    , m_tree(new QTreeView) {
    m_combo->setFrame(false);
    m_combo->setModel(m_model);
    m_tree->header()->hide();
    m_combo->setView(m_tree);
    embedEditor(m_combo);
    resize(145, 21);
}

QString TgwxTreeViewEdit::text() const {
    return m_combo->currentText();
}

// A combo box chooses among the rows under its root index: the chosen node's parent becomes
// the root for a moment.
void TgwxTreeViewEdit::choose(const QModelIndex& index) {
    if (!index.isValid())
        return;
    m_combo->setRootModelIndex(index.parent());
    m_combo->setCurrentIndex(index.row());
    m_combo->setRootModelIndex(QModelIndex());
}

bool TgwxTreeViewEdit::droppedDown() const {
    return m_combo->view() && m_combo->view()->isVisible();
}

// The hint always shows the current text while the mouse moves over the editor.
bool TgwxTreeViewEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        setToolTip(text());
    return TgwxCustomEditor::eventFilter(watched, event);
}

} // namespace qz::controls
