#pragma once

#include "controls/grid/GridTableSite.h"

#include <QListView>

namespace qz::controls {

class GridCardDelegate;
class TgwxGridColumn;

// The display area of a card view: a card per record, in columns of cards that scroll sideways
// (GridCardList). The rows are never grouped; there is no group-by box and no footer.
class GridCardSite : public GridTableSite {
    Q_OBJECT

public:
    GridCardSite(GridDataModel* model, QWidget* parent);

    QAbstractItemView* rowView() const override { return m_cards; }
    QListView* cardView() const { return m_cards; }
    void rowsReloaded() override;
    // The visible columns make the lines of a card.
    void showCards(const QList<TgwxGridColumn*>& columns);

private:
    QListView* m_cards;
    GridCardDelegate* m_delegate;
};

} // namespace qz::controls
