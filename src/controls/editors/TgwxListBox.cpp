/*
 * Keeps its items only in the list widget: items reads the row texts back, and itemIndex is the
 * widget's current row.
 */
#include "controls/editors/TgwxListBox.h"

#include <QListWidget>

namespace qz::controls {

TgwxListBox::TgwxListBox(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_list(new QListWidget) {
    m_list->setFrameShape(QFrame::NoFrame);
    embedEditor(m_list);
    resize(121, 97);
}

QStringList TgwxListBox::items() const {
    QStringList texts;
    for (int row = 0; row < m_list->count(); ++row)
        texts.append(m_list->item(row)->text());
    return texts;
}

void TgwxListBox::setItems(const QStringList& items) {
    m_list->clear();
    // Clearing drops the current row, so the index is -1 until a row is chosen again.
    m_list->addItems(items);
}

int TgwxListBox::itemIndex() const {
    return m_list->currentRow();
}

void TgwxListBox::setItemIndex(int index) {
    m_list->setCurrentRow(index);
}

bool TgwxListBox::isEnterKey(const QKeyEvent& event) const {
    Q_UNUSED(event)
    return false;
}

QString TgwxListBox::displayText() const {
    // Empty while no row is current.
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}

} // namespace qz::controls
