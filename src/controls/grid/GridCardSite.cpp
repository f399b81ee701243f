/*
 * Turns the table site into a card view. The inherited table and tree are unbound and hidden. A
 * card list takes the table's place in the layout, and rowsReloaded binds it to the data model
 * once. showCards then hands the visible columns to the card delegate and hides the group-by box
 * and footer.
 */
#include "controls/grid/GridCardSite.h"

#include "controls/grid/GridCardDelegate.h"
#include "controls/grid/GridCardList.h"
#include "controls/grid/GridDataModel.h"
#include "controls/grid/TgwxGridColumn.h"

#include <QBoxLayout>
#include <QLabel>

namespace qz::controls {

namespace {

// The values get the width of the widest column, within reason.
constexpr int NarrowestValues = 80;
// Example: columns 60 and 300 wide give values 260 wide; if all columns are under 80, the values
// get 80.
constexpr int WidestValues = 260;

} // namespace

GridCardSite::GridCardSite(GridDataModel* model, QWidget* parent)
    : GridTableSite(model, parent)
    , m_cards(new GridCardList(this))
    , m_delegate(new GridCardDelegate(m_cards)) {
    // The table and tree stay empty and hidden: the cards read the rows.
    tableView()->setModel(nullptr);
    // Unbinding the table means it does not also keep its own view of the rows it no longer shows.
    tableView()->setVisible(false);
    treeView()->setVisible(false);
    m_cards->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cards->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cards->setItemDelegate(m_delegate);
    m_cards->viewport()->setBackgroundRole(QPalette::Window); // the cards stand out
    // Inserted at the table's place with stretch 1. If the layout is not a box layout, the list is
    // not placed at all.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(box->indexOf(tableView()), m_cards, 1);
}

void GridCardSite::rowsReloaded() {
    // Binding only once keeps the currentRowChanged connection below from being added again on
    // every reload.
    if (m_cards->model() == model())
        return;
    m_cards->setModel(model());
    connect(m_cards->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &GridTableSite::currentRowChanged);
}

void GridCardSite::showCards(const QList<TgwxGridColumn*>& columns) {
    QList<int> shown;
    QStringList captions;
    int widest = NarrowestValues;
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i]->visible())
            continue;
        // The column's position in the list is what the delegate uses as its model column.
        shown << i;
        captions << columns[i]->caption();
        widest = std::max(widest, columns[i]->width());
    }
    m_delegate->setColumns(shown, captions, std::min(widest, WidestValues));
    groupByBox()->setVisible(false);
    footer()->setVisible(false);
    m_cards->doItemsLayout();
}

} // namespace qz::controls
