/*
 * Builds a grid's display area from one model shown through a table view for flat rows or a tree
 * view for grouped rows, with a group-by label above and a painted footer below. Only one view
 * holds the model at a time, chosen by the model's grouping each time rowsReloaded runs; header(),
 * rowView() and the footer follow that same choice. Widths and hidden columns are set on both
 * views so a switch keeps them, and header drags into the group-by box come back as
 * groupRequested.
 */
#include "controls/grid/GridTableSite.h"

#include "controls/grid/FrozenColumns.h"
#include "controls/grid/GridCellDelegate.h"
#include "controls/grid/GridDataModel.h"
#include "controls/grid/HeaderGroupDrag.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

namespace qz::controls {

GridFooter::GridFooter(GridTableSite* site, GridDataModel* model)
    : QWidget(site)
    , m_site(site)
    , m_model(model) {
    setAutoFillBackground(true);
    // The footer repaints on model resets, data changes, section resizes and sideways scrolling of
    // either view, since each of these moves or changes the summaries it draws.
    connect(model, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
    connect(model, &QAbstractItemModel::dataChanged, this, qOverload<>(&QWidget::update));
    connect(site, &GridTableSite::sectionResized, this, qOverload<>(&QWidget::update));
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(site->tableView()),
                                    static_cast<QAbstractItemView*>(site->treeView())})
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                qOverload<>(&QWidget::update));
}

QSize GridFooter::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    const QHeaderView* header = m_site->header();
    // The footer sits beside the rows, not above them: both are placed in the site.
    const int offset = m_site->rowView()->viewport()->mapTo(m_site, QPoint(0, 0)).x() - x();
    painter.setPen(palette().color(QPalette::ButtonText));
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString text = m_model->footerText(column);
        if (text.isEmpty())
            continue;
        // Starting at y = 1 keeps the text off the separator line drawn at the top; the 3-pixel
        // inset on each side keeps right-aligned text off the section edges.
        const QRect cell(offset + header->sectionViewportPosition(column), 1,
                         header->sectionSize(column), height() - 1);
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

GridTableSite::GridTableSite(GridDataModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_groupBox(new QLabel(this))
    , m_table(new QTableView(this))
    , m_tree(new QTreeView(this))
    , m_footer(nullptr)
    , m_frozen(new FrozenColumns(*m_table, *model)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_groupBox->setMargin(4);
    m_groupBox->setVisible(false);
    m_groupBox->setAutoFillBackground(true);
    m_groupBox->setBackgroundRole(QPalette::Mid);
    layout->addWidget(m_groupBox);
    // Both views get the same selection, edit and header setup; the tree stays hidden until
    // rowsReloaded attaches it for grouped rows.
    setUp(m_table);
    setUp(m_tree);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setVisible(false);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_tree, 1);
    // The footer is made after both views because its constructor connects to their scroll bars
    // through tableView() and treeView().
    m_footer = new GridFooter(this, model);
    m_footer->setVisible(false);
    layout->addWidget(m_footer);
    attach(m_table);
    m_groupDrag = new HeaderGroupDrag(*m_groupBox, this);
    m_groupDrag->watch(*m_table->horizontalHeader());
    m_groupDrag->watch(*m_tree->header());
    connect(m_groupDrag, &HeaderGroupDrag::columnDropped, this, &GridTableSite::groupRequested);
    // A model reset clears m_groupsShown so that the next rowsReloaded spans and expands the new
    // group rows.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_groupsShown = false; });
}

// Only the view in use holds the model: a view without it reads nothing when the rows change.
void GridTableSite::attach(QAbstractItemView* view) {
    // Attaching the view that already holds the model does nothing, so repeated rowsReloaded calls
    // neither connect currentRowChanged twice nor refresh frozen columns.
    if (view->model() == m_model)
        return;
    QAbstractItemView* other = view == m_table ? static_cast<QAbstractItemView*>(m_tree)
                                               : static_cast<QAbstractItemView*>(m_table);
    other->setModel(nullptr);
    other->setVisible(false);
    view->setModel(m_model);
    view->setVisible(true);
    m_groupsShown = false;
    // setModel gives the view a new selection model, so this connection has to be made after it,
    // on every switch.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &GridTableSite::currentRowChanged);
    m_frozen->refresh();
}

template <class View> void GridTableSite::setUp(View* view) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if constexpr (std::is_same_v<View, QTableView>)
        setUpHeader(view->horizontalHeader(), view);
    else
        setUpHeader(view->header(), view);
}

void GridTableSite::setUpHeader(QHeaderView* header, QAbstractItemView* view) {
    header->setSectionsMovable(true);
    // The tree's last column takes the rest of the width, so group rows (which span the columns)
    // show their whole text.
    header->setStretchLastSection(view == m_tree);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    // Each header reports resizes only while its view is the one in use, so the footer never
    // redraws from the hidden view's widths.
    connect(header, &QHeaderView::sectionResized, this, [this, view](int column, int, int size) {
        if (view == rowView())
            Q_EMIT sectionResized(column, size);
    });
}

// New headers lack the movable sections, resize signal and drag filter of the ones they replace,
// so setUpHeader and watch are repeated for them.
void GridTableSite::useHeaders(QHeaderView* tableHeader, QHeaderView* treeHeader) {
    m_table->setHorizontalHeader(tableHeader);
    m_tree->setHeader(treeHeader);
    setUpHeader(tableHeader, m_table);
    setUpHeader(treeHeader, m_tree);
    m_groupDrag->watch(*tableHeader);
    m_groupDrag->watch(*treeHeader);
}

// A delegate per view: an editor belongs to the view that opened it.
void GridTableSite::setCellEditing(IInPlaceEditing* editing) {
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_table), static_cast<QAbstractItemView*>(m_tree)}) {
        auto* delegate = new GridCellDelegate(*m_model, editing, view);
        view->setItemDelegate(delegate);
        delegate->watch(*view);
    }
}

QAbstractItemView* GridTableSite::rowView() const {
    return m_model->isGrouped() ? static_cast<QAbstractItemView*>(m_tree)
                                : static_cast<QAbstractItemView*>(m_table);
}

QHeaderView* GridTableSite::header() const {
    return m_model->isGrouped() ? m_tree->header() : m_table->horizontalHeader();
}

void GridTableSite::setColumnHidden(int column, bool hidden) {
    m_table->setColumnHidden(column, hidden);
    m_tree->setColumnHidden(column, hidden);
    m_frozen->refresh();
}

void GridTableSite::setFrozenColumns(int count) {
    m_frozen->setCount(count);
}

int GridTableSite::frozenColumns() const {
    return m_frozen->count();
}

bool GridTableSite::isColumnHidden(int column) const {
    return header()->isSectionHidden(column);
}

void GridTableSite::setColumnWidth(int column, int width) {
    m_table->setColumnWidth(column, width);
    m_tree->setColumnWidth(column, width);
}

void GridTableSite::setMultiSelect(bool multiSelect) {
    const auto mode =
        multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    m_table->setSelectionMode(mode);
    m_tree->setSelectionMode(mode);
}

QModelIndex GridTableSite::neighbour(const QModelIndex& index, int step) const {
    // Flat rows match model rows one to one, so the neighbour is the row plus step in column 0.
    if (!m_model->isGrouped())
        return m_model->index(index.row() + step, 0);
    QModelIndex next = index;
    // In the tree only the sign of step counts: it walks the shown rows one at a time, passing
    // over group rows (negative sourceRow), until a data row or an invalid index past either end.
    do
        next = step > 0 ? m_tree->indexBelow(next) : m_tree->indexAbove(next);
    while (next.isValid() && m_model->sourceRow(next) < 0);
    return next;
}

void GridTableSite::showOptions(bool groupByBox, bool footer, const QStringList& groupedCaptions) {
    // The box lists the grouped columns joined by " › ", or asks the user to drag a column header
    // there when none is grouped.
    m_groupBox->setText(
        groupedCaptions.isEmpty()
            ? QStringLiteral("拖动列标题至此可按该列分组")
            : QStringLiteral("分组：%1").arg(groupedCaptions.join(QStringLiteral(" › "))));
    m_groupBox->setVisible(groupByBox);
    m_footer->setVisible(footer);
}

void GridTableSite::rowsReloaded() {
    const bool grouped = m_model->isGrouped();
    attach(grouped ? static_cast<QAbstractItemView*>(m_tree)
                   : static_cast<QAbstractItemView*>(m_table));
    // Flat rows, and group rows already spanned since the last reset or view switch, need no
    // spanning.
    if (!grouped || m_groupsShown)
        return;
    m_groupsShown = true;
    // Group rows span all columns, level by level; a level's loop ends at its first data row, so
    // rows after that one at the same level are not spanned.
    std::function<void(const QModelIndex&)> span = [&](const QModelIndex& parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex child = m_model->index(row, 0, parent);
            if (m_model->sourceRow(child) >= 0)
                return;
            m_tree->setFirstColumnSpanned(row, parent, true);
            span(child);
        }
    };
    span({});
    m_tree->expandAll();
}

} // namespace qz::controls
