/*
 * Paints banded records. For a cell that holds a band's first-line section, it draws every placed
 * column of that band that falls within the section's span, on the lines that column takes. Each
 * part goes through the wrapped delegate with its own rect and its own column's index. Cells
 * outside any band section, and rows for which the grid model reports no source row, are painted
 * by the wrapped delegate unchanged. Editing calls, editor events and event filtering go to the
 * wrapped delegate when one is set, and to the base class otherwise. The wrapped delegate's
 * commit, close and size-hint signals are emitted again from this one.
 */
#include "controls/grid/GridBandDelegate.h"

#include "controls/grid/GridBandLayout.h"
#include "controls/grid/GridDataModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>
#include <climits>

namespace qz::controls {

GridBandDelegate::GridBandDelegate(const GridBandLayout& layout, QHeaderView* header,
                                   QAbstractItemDelegate* inner, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_layout(layout)
    , m_header(header)
    , m_inner(inner) {
    // Without a wrapped delegate there are no signals to pass on, and the base class does all the
    // work.
    if (!inner)
        return;
    connect(inner, &QAbstractItemDelegate::commitData, this, &QAbstractItemDelegate::commitData);
    connect(inner, &QAbstractItemDelegate::closeEditor, this, &QAbstractItemDelegate::closeEditor);
    connect(inner, &QAbstractItemDelegate::sizeHintChanged, this,
            &QAbstractItemDelegate::sizeHintChanged);
}

bool GridBandDelegate::isRecord(const QModelIndex& index) const {
    const auto* model = qobject_cast<const GridDataModel*>(index.model());
    // Rows whose source row is negative, such as group rows, take the plain path; so does any
    // model that is not a GridDataModel.
    return model && model->sourceRow(index) >= 0;
}

void GridBandDelegate::paintInner(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    if (m_inner)
        m_inner->paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

// Where the record begins: a tree indents its first column, and every cell of the row leaves
// the indentation free alike, so that the parts reaching into it meet.
int GridBandDelegate::recordLeft(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* tree = qobject_cast<const QTreeView*>(option.widget);
    if (!tree)
        return INT_MIN;
    // The cell of the first visual column marks where the record begins; logicalIndex(0) maps
    // visual position 0 to its model column.
    return tree->visualRect(index.siblingAtColumn(m_header->logicalIndex(0))).left();
}

// The section's band columns are placed from the header, whose horizontal coordinates are the
// rows'; lines are the row's height shared out. Group rows are painted as they come.
void GridBandDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const int band = m_layout.bandOfSection(index.column());
    if (band < 0 || !isRecord(index)) {
        paintInner(painter, option, index);
        return;
    }
    // Lines share the row's height by integer division. For example, a 61-pixel row over 3 lines
    // gives 20-pixel lines and leaves one pixel spare at the bottom. The max guards against a
    // layout with 0 lines.
    const int lineHeight = option.rect.height() / std::max(m_layout.lines(), 1);
    // The section's box comes from the header rather than option.rect, so it is in the same
    // viewport coordinates that placeColumns returns.
    const QRect section(m_header->sectionViewportPosition(index.column()), option.rect.top(),
                        m_header->sectionSize(index.column()), option.rect.height());
    const QColor gridColor = QColor::fromRgba(
        QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget));
    const int rowLeft = recordLeft(option, index);
    painter->save();
    // Clipping to the section stops a part that spans several sections from drawing past this
    // cell; the neighbouring sections paint the rest of it.
    painter->setClipRect(section.intersected(option.rect));
    for (const GridBandLayout::PlacedColumn& column : m_layout.placeColumns(*m_header)) {
        if (column.band != band)
            continue;
        QStyleOptionViewItem part = option;
        part.rect = QRect(column.left, option.rect.top() + column.line * lineHeight,
                          column.right - column.left, column.lineCount * lineHeight);
        part.rect.setLeft(std::max(part.rect.left(), rowLeft));
        if (!part.rect.intersects(section))
            continue;
        // Each part paints its own model column on the same row, with the part's rect as its cell.
        paintInner(painter, part, index.siblingAtColumn(column.column));
        // The view's own grid would cut through the lower lines: each part draws its edges.
        painter->setPen(gridColor);
        painter->drawLine(part.rect.bottomLeft(), part.rect.bottomRight());
        painter->drawLine(part.rect.topRight(), part.rect.bottomRight());
    }
    painter->restore();
}

QSize GridBandDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize hint =
        m_inner ? m_inner->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    // A row is at least one line height per layout line: 3 lines at the default 20 pixels give at
    // least 60.
    hint.setHeight(std::max(hint.height(), m_layout.lines() * m_lineHeight));
    return hint;
}

QWidget* GridBandDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    return m_inner ? m_inner->createEditor(parent, option, index)
                   : QStyledItemDelegate::createEditor(parent, option, index);
}

void GridBandDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (m_inner)
        m_inner->setEditorData(editor, index);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridBandDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (m_inner)
        m_inner->setModelData(editor, model, index);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void GridBandDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (m_inner)
        m_inner->updateEditorGeometry(editor, option, index);
    else
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void GridBandDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (m_inner)
        m_inner->destroyEditor(editor, index);
    else
        QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridBandDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    return m_inner ? m_inner->editorEvent(event, model, option, index)
                   : QStyledItemDelegate::editorEvent(event, model, option, index);
}

// The view watches its editors through its delegate, this one: the events are the inner
// delegate's to take.
bool GridBandDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The cast reaches QObject's public eventFilter, because QStyledItemDelegate declares its
    // override protected. The call still dispatches virtually to the wrapped delegate's own
    // filter.
    return m_inner ? static_cast<QObject*>(m_inner.data())->eventFilter(watched, event)
                   : QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace qz::controls
