#pragma once

#include "controls/grid/GridBandLayout.h"
#include "controls/grid/GridTableSite.h"

#include <QPointer>

namespace qz::controls {

class GridBandHeader;
class GridBandDelegate;
class TgwxGridBands;

// The display area of a banded view: the table and tree of a table view under band headers, the
// rows as high as the record's lines. Sorting, grouping, the footer and selection are the table
// view's; sections stay in band order, so they are not dragged.
class GridBandedSite : public GridTableSite {
    Q_OBJECT

public:
    GridBandedSite(GridDataModel* model, QWidget* parent);

    // Places the columns in the bands; called after the columns' own look was shown.
    void showBands(const TgwxGridBands& bands, const QList<TgwxGridColumn*>& columns);
    const GridBandLayout& bandLayout() const { return m_layout; }
    // The cell delegates paint through the band delegates, which take their place.
    void setCellEditing(IInPlaceEditing* editing) override;
    // The height of a band caption row and of a record's line.
    int lineHeight() const { return m_lineHeight; }

private:
    void orderSections(QHeaderView* header);
    void paintInBands(QAbstractItemView* view, GridBandHeader* header,
                      QPointer<GridBandDelegate>& delegate);

    GridBandLayout m_layout;
    int m_lineHeight;
    GridBandHeader* m_tableHeader;
    GridBandHeader* m_treeHeader;
    QPointer<GridBandDelegate> m_tableRows;
    QPointer<GridBandDelegate> m_treeRows;
};

} // namespace qz::controls
