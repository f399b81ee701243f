#include "controls/grid/GridBandedSite.h"

#include "controls/grid/GridBandDelegate.h"
#include "controls/grid/GridBandHeader.h"
#include "controls/grid/TgwxGridBand.h"

namespace qz::controls {

GridBandedSite::GridBandedSite(GridDataModel* model, QWidget* parent)
    : GridTableSite(model, parent)
    , m_lineHeight(tableView()->verticalHeader()->defaultSectionSize())
    , m_tableHeader(new GridBandHeader(m_layout, tableView()))
    , m_treeHeader(new GridBandHeader(m_layout, treeView())) {
    useHeaders(m_tableHeader, m_treeHeader);
    tableView()->setShowGrid(false); // the rows draw their lines themselves
    for (GridBandHeader* header : {m_tableHeader, m_treeHeader}) {
        header->setSectionsMovable(false);
        header->setLineHeight(m_lineHeight);
    }
    paintInBands(tableView(), m_tableHeader, m_tableRows);
    paintInBands(treeView(), m_treeHeader, m_treeRows);
    // A section resized moves the band's lower lines, left of it too.
    connect(this, &GridTableSite::sectionResized, this,
            [this] { rowView()->viewport()->update(); });
}

void GridBandedSite::setCellEditing(IInPlaceEditing* editing) {
    GridTableSite::setCellEditing(editing);
    paintInBands(tableView(), m_tableHeader, m_tableRows);
    paintInBands(treeView(), m_treeHeader, m_treeRows);
}

// The band delegate goes in front of the view's delegate, in place of an earlier one.
void GridBandedSite::paintInBands(QAbstractItemView* view, GridBandHeader* header,
                                  QPointer<GridBandDelegate>& delegate) {
    if (delegate && view->itemDelegate() == delegate)
        return;
    delete delegate;
    delegate = new GridBandDelegate(m_layout, header, view->itemDelegate(), view);
    delegate->setLineHeight(m_lineHeight);
    view->setItemDelegate(delegate);
}

void GridBandedSite::showBands(const TgwxGridBands& bands, const QList<TgwxGridColumn*>& columns) {
    m_layout = GridBandLayout::arrange(bands.all(), columns);
    for (int column = 0; column < columns.size(); ++column)
        if (!m_layout.sections().contains(column))
            setColumnHidden(column, true);
    tableView()->verticalHeader()->setDefaultSectionSize(m_lineHeight * m_layout.lines());
    for (GridBandHeader* header : {m_tableHeader, m_treeHeader}) {
        orderSections(header);
        header->layoutChanged();
    }
    treeView()->doItemsLayout(); // its rows take the new height
    rowView()->viewport()->update();
}

// The sections in band order, the ones not shown after them.
void GridBandedSite::orderSections(QHeaderView* header) {
    if (header->count() == 0)
        return;
    int visual = 0;
    for (const int column : m_layout.sections())
        if (column < header->count())
            header->moveSection(header->visualIndex(column), visual++);
}

} // namespace qz::controls
