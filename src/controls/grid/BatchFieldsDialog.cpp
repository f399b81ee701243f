/*
 * Builds the field-choosing dialog: one checkable list item per caption, ticked from the matching
 * entry of the given ticks, an OK/Cancel row, and a context menu over the list. choose runs the
 * dialog modally over the active window. When the user accepts it, choose reads back one tick per
 * row in caption order.
 */
#include "controls/grid/BatchFieldsDialog.h"

#include "controls/common/DialogButtons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::controls {

BatchFieldsDialog::BatchFieldsDialog(const QStringList& captions, const QList<bool>& ticked,
                                     QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("选择要批量修改的字段"));
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* item = new QListWidgetItem(captions[i], m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // ticked.value(i) gives false past the end of the list, so missing ticks leave their
        // captions unticked: three captions with {true} tick only the first.
        item->setCheckState(ticked.value(i) ? Qt::Checked : Qt::Unchecked);
    }
    // Extended selection lets the menu's entries that act on selected rows tick or untick several
    // rows at once.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &BatchFieldsDialog::menuAt);
    QDialogButtonBox* buttons = okCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(320, 360);
}

QList<bool> BatchFieldsDialog::ticked() const {
    QList<bool> ticks;
    // One entry per row in list order, which is the order of the captions passed in.
    for (int row = 0; row < m_list->count(); ++row)
        ticks << (m_list->item(row)->checkState() == Qt::Checked);
    return ticks;
}

std::optional<QList<bool>> BatchFieldsDialog::choose(const QStringList& captions,
                                                     QList<bool> ticked) {
    BatchFieldsDialog dialog(captions, ticked, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.ticked();
}

void BatchFieldsDialog::tickSelected(bool ticked) {
    for (QListWidgetItem* item : m_list->selectedItems())
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void BatchFieldsDialog::tickAll(bool ticked) {
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void BatchFieldsDialog::invert() {
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        // Each row flips on its own: ticked becomes unticked, and any other state becomes ticked.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void BatchFieldsDialog::menuAt(const QPoint& at) {
    QMenu menu;
    menu.addAction(QStringLiteral("选中(&S)"), this, [this] { tickSelected(true); });
    menu.addAction(QStringLiteral("不选(&U)"), this, [this] { tickSelected(false); });
    menu.addAction(QStringLiteral("全选(&A)"), this, [this] { tickAll(true); });
    menu.addAction(QStringLiteral("全不选(&N)"), this, [this] { tickAll(false); });
    menu.addAction(QStringLiteral("反选(R)"), this, [this] { invert(); });
    // The point comes in the list viewport's coordinates, so it is mapped from the viewport, not
    // from the list.
    menu.exec(m_list->viewport()->mapToGlobal(at));
}

} // namespace qz::controls
