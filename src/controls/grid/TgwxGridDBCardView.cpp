/*
 * Shows the data-aware table view's records as cards on a card site, and passes every dataset
 * message to the table view except DSM_OPEN, which would mark required columns.
 */
#include "controls/grid/TgwxGridDBCardView.h"

#include "controls/grid/GridCardSite.h"
#include "data/dataset/TgwxDataSet.h"

namespace qz::controls {

TgwxGridDBCardView::TgwxGridDBCardView(QObject* owner)
    : TgwxGridDBTableView(owner) {}

void TgwxGridDBCardView::windowProc(messages::TgwxMessage& message) {
    if (message.number != messages::DSM_OPEN)
        TgwxGridDBTableView::windowProc(message);
}

GridTableSite* TgwxGridDBCardView::createSite(GridDataModel* model, QWidget* parent) {
    return new GridCardSite(model, parent);
}

void TgwxGridDBCardView::columnLookApplied() {
    static_cast<GridCardSite*>(site())->showCards(columns());
}

} // namespace qz::controls
