/*
 * Shows a table view's rows as cards: createSite makes a card site, and the cards are rebuilt from
 * the columns each time the column look is applied.
 */
#include "controls/grid/TgwxGridCardView.h"

#include "controls/grid/GridCardSite.h"

namespace qz::controls {

TgwxGridCardView::TgwxGridCardView(QObject* owner)
    : TgwxGridTableView(owner) {}

GridTableSite* TgwxGridCardView::createSite(GridDataModel* model, QWidget* parent) {
    return new GridCardSite(model, parent);
}

void TgwxGridCardView::columnLookApplied() {
    static_cast<GridCardSite*>(site())->showCards(columns());
}

} // namespace qz::controls
