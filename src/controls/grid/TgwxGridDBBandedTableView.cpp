/*
 * Shows the data-aware table view's columns in bands: the view owns a band collection, makes a
 * banded site, and hands the bands and columns to that site once the column look is applied or the
 * bands change.
 */
#include "controls/grid/TgwxGridDBBandedTableView.h"

#include "controls/grid/GridBandedSite.h"
#include "controls/grid/TgwxGridBand.h"
#include "data/dataset/TgwxDataSet.h"

namespace qz::controls {

TgwxGridDBBandedTableView::TgwxGridDBBandedTableView(QObject* owner)
    : TgwxGridDBTableView(owner)
    , m_bands(new TgwxGridBands(this)) {
    connect(m_bands, &TgwxGridBands::changed, this, &TgwxGridDBBandedTableView::refreshColumns);
}

QObject* TgwxGridDBBandedTableView::bandsObject() const {
    return m_bands;
}

bool TgwxGridDBBandedTableView::adoptComponent(QObject* component) {
    // The bands try first; only what they refuse goes on to the table view.
    return m_bands->adopt(component) || TgwxGridDBTableView::adoptComponent(component);
}

GridTableSite* TgwxGridDBBandedTableView::createSite(GridDataModel* model, QWidget* parent) {
    return new GridBandedSite(model, parent);
}

void TgwxGridDBBandedTableView::columnLookApplied() {
    static_cast<GridBandedSite*>(site())->showBands(*m_bands, columns());
}

} // namespace qz::controls
