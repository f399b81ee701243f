#pragma once

#include <QListView>

namespace qz::controls {

// The cards of a card view, one after the other down the columns. Down and Up go to the next and
// previous card, into the next column too; Right and Left to the card at the same place in the
// next and previous column; Page Down and Up by as many cards as the screen shows; Home and End
// to the first and last card. Moves past the ends stop at the first or last card.
class GridCardList : public QListView {
    Q_OBJECT

public:
    explicit GridCardList(QWidget* parent);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    int cardCount() const;
    int cardsPerColumn() const;
    int cardsPerPage() const;
};

} // namespace qz::controls
