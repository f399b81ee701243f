/*
 * Keeps a second table laid over the left part of a table so that its first columns stay put while
 * the rest scroll sideways. setCount creates the overlay once, on the first count above 0, and
 * ties the two vertical scroll bars to each other. refresh copies to the overlay the table's
 * model, selection model, look and frozen column sizes, then calls place, which sizes the overlay
 * to the frozen width and raises it. Header resizes and moves call refresh, and resizes of the
 * table's viewport call place through the event filter.
 */
#include "controls/grid/FrozenColumns.h"

#include "controls/grid/GridCellDelegate.h"
#include "controls/grid/GridDataModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace qz::controls {

// Parented to the table, so it is deleted along with the table.
FrozenColumns::FrozenColumns(QTableView& table, const GridDataModel& model)
    : QObject(&table)
    , m_table(table)
    , m_model(model) {
    m_table.viewport()->installEventFilter(this);
    connect(m_table.horizontalHeader(), &QHeaderView::sectionResized, this,
            &FrozenColumns::refresh);
    connect(m_table.horizontalHeader(), &QHeaderView::sectionMoved, this, &FrozenColumns::refresh);
}

void FrozenColumns::setCount(int count) {
    // Negative counts become 0. Once created, the overlay is kept; refresh only hides it when the
    // count goes back to 0.
    m_count = std::max(count, 0);
    if (m_count > 0 && !m_frozen) {
        m_frozen = new QTableView(&m_table);
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->verticalHeader()->hide();
        m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_frozen->setWordWrap(false);
        m_frozen->setItemDelegate(new GridCellDelegate(m_model, nullptr, m_frozen));
        m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
        // Each scroll bar sets the other. setValue with an unchanged value emits no valueChanged,
        // so the exchange stops after one round.
        connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged,
                m_table.verticalScrollBar(), &QAbstractSlider::setValue);
        connect(m_table.verticalScrollBar(), &QAbstractSlider::valueChanged,
                m_frozen->verticalScrollBar(), &QAbstractSlider::setValue);
    }
    refresh();
}

// The overlay follows the table: its model and selection, the frozen columns' widths, the rows'
// heights, the table's look.
void FrozenColumns::refresh() {
    if (!m_frozen)
        return;
    const bool shown = m_count > 0 && m_table.model();
    m_frozen->setVisible(shown);
    if (!shown) {
        m_frozen->setModel(nullptr);
        return;
    }
    // Both are set only when the model changes, because setModel gives the view a new selection
    // model. Sharing the table's selection model makes a selection made in either view show in
    // both.
    if (m_frozen->model() != m_table.model()) {
        m_frozen->setModel(m_table.model());
        m_frozen->setSelectionModel(m_table.selectionModel());
    }
    m_frozen->setSelectionBehavior(m_table.selectionBehavior());
    m_frozen->setSelectionMode(m_table.selectionMode());
    m_frozen->setPalette(m_table.palette());
    m_frozen->setFont(m_table.font());
    m_frozen->setAlternatingRowColors(m_table.alternatingRowColors());
    m_frozen->verticalHeader()->setDefaultSectionSize(
        m_table.verticalHeader()->defaultSectionSize());
    const QHeaderView* header = m_table.horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        // A logical column is frozen when its visual position is among the first m_count and it is
        // not hidden. For example, with count 2 and column 5 dragged to the front, column 5 and
        // whichever column now shows second are frozen.
        const bool frozen =
            header->visualIndex(column) < m_count && !header->isSectionHidden(column);
        m_frozen->setColumnHidden(column, !frozen);
        if (frozen)
            m_frozen->setColumnWidth(column, header->sectionSize(column));
    }
    m_frozen->horizontalHeader()->setFixedHeight(header->height());
    m_frozen->verticalScrollBar()->setValue(m_table.verticalScrollBar()->value());
    place();
}

void FrozenColumns::place() {
    const QHeaderView* header = m_table.horizontalHeader();
    int width = 0;
    // The width is the sum of the visible sections among the first m_count visual positions. The
    // height spans the header and the viewport, so the overlay's own header lines up with the
    // table's.
    for (int visual = 0; visual < std::min(m_count, header->count()); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            width += header->sectionSize(column);
    }
    const int frame = m_table.frameWidth();
    m_frozen->setGeometry(frame + m_table.verticalHeader()->width(), frame, width + 1,
                          m_table.viewport()->height() + header->height());
    m_frozen->raise();
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table.viewport() && event->type() == QEvent::Resize && m_frozen && m_count > 0)
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace qz::controls
