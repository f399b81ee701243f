/*
 * A table view whose columns sit in bands. A change anywhere in its band collection refreshes the
 * columns, and bands from the form file are taken by this view before columns. Each time the
 * column look is applied, the banded site draws the bands over the columns.
 */
#include "controls/grid/TgwxGridBandedTableView.h"

#include "controls/grid/GridBandedSite.h"
#include "controls/grid/TgwxGridBand.h"

namespace qz::controls {

TgwxGridBandedTableView::TgwxGridBandedTableView(QObject* owner)
    : TgwxGridTableView(owner)
    , m_bands(new TgwxGridBands(this)) {
    connect(m_bands, &TgwxGridBands::changed, this, &TgwxGridBandedTableView::refreshColumns);
}

QObject* TgwxGridBandedTableView::bandsObject() const {
    return m_bands;
}

bool TgwxGridBandedTableView::adoptComponent(QObject* component) {
    // A band goes to the band collection; anything else is offered to the table view's own
    // adoption.
    return m_bands->adopt(component) || TgwxGridTableView::adoptComponent(component);
}

GridTableSite* TgwxGridBandedTableView::createSite(GridDataModel* model, QWidget* parent) {
    return new GridBandedSite(model, parent);
}

void TgwxGridBandedTableView::columnLookApplied() {
    // site() is taken to be the GridBandedSite that createSite made.
    static_cast<GridBandedSite*>(site())->showBands(*m_bands, columns());
}

} // namespace qz::controls
