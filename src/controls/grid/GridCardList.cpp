/*
 * A list view laid out as columns of equal-size cards that run top to bottom and wrap to the
 * right. moveCursor replaces the arrow and page keys with row steps. It works out those steps from
 * where the cards actually land, through cardsPerColumn and cardsPerPage. It clamps each result to
 * the first or last card.
 */
#include "controls/grid/GridCardList.h"

namespace qz::controls {

GridCardList::GridCardList(QWidget* parent)
    : QListView(parent) {
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    // Wrapping with Adjust lays the cards out again on resize, so the cards per column follow the
    // viewport height.
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(4);
}

int GridCardList::cardCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// The cards of the first column: those as far left as the first card.
int GridCardList::cardsPerColumn() const {
    // Returns 1 when empty, so a Left or Right step is never zero.
    const int count = cardCount();
    if (count == 0)
        return 1;
    // Counts cards from row 0 whose left edge matches the first card's; the first card further
    // right starts the second column.
    const int left = visualRect(model()->index(0, 0, rootIndex())).left();
    int cards = 1;
    while (cards < count && visualRect(model()->index(cards, 0, rootIndex())).left() == left)
        ++cards;
    return cards;
}

int GridCardList::cardsPerPage() const {
    const int perColumn = cardsPerColumn();
    if (perColumn >= cardCount())
        return perColumn;
    // The distance between the first two columns; the viewport width divided by it gives the
    // columns on screen, at least one. Example: 5 per column, columns 200 apart and a 650-wide
    // viewport give 5*3 = 15.
    const int columnWidth = visualRect(model()->index(perColumn, 0, rootIndex())).left() -
                            visualRect(model()->index(0, 0, rootIndex())).left();
    return perColumn * std::max(1, viewport()->width() / std::max(columnWidth, 1));
}

QModelIndex GridCardList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int count = cardCount();
    const QModelIndex current = currentIndex();
    if (count == 0 || !current.isValid())
        return QListView::moveCursor(action, modifiers);
    int step = 0;
    switch (action) {
    case MoveDown:
    case MoveNext:
        step = 1;
        break;
    case MoveUp:
    case MovePrevious:
        step = -1;
        break;
    case MoveRight:
        step = cardsPerColumn();
        break;
    case MoveLeft:
        step = -cardsPerColumn();
        break;
    case MovePageDown:
        step = cardsPerPage();
        break;
    case MovePageUp:
        step = -cardsPerPage();
        break;
    default:
        return QListView::moveCursor(action, modifiers);
    }
    // A step past either end stops on the first or last card, keeping the current column.
    return model()->index(std::clamp(current.row() + step, 0, count - 1), current.column(),
                          rootIndex());
}

} // namespace qz::controls
