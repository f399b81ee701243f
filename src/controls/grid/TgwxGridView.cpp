/*
 * Turns a grid view's columns into model columns and shows them on a display area that is made on
 * first use. It also keeps the columns in step with what the user does in the header. Column
 * changes, option changes and row reloads all end in refreshColumns. That method builds the model
 * columns and reloads the model only when the rows, their identity or the layout differ, then
 * applies widths, hiding and grouping to the area. beginUpdate and endUpdate defer that refresh,
 * and m_refreshing stops the signals a refresh raises from starting another. Binding to the form
 * gives the columns their editor properties and picks a style sheet.
 */
#include "controls/grid/TgwxGridView.h"

#include "controls/grid/GridHeaderMenu.h"
#include "controls/grid/GridLayoutFile.h"
#include "controls/grid/GridStyleLook.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/IgwxColumnProperties.h"
#include "controls/grid/TgwxGrid.h"
#include "data/dataset/TgwxDataSet.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>

namespace qz::controls {

using namespace messages;

namespace {

// Whether two column lists show the same (the required marks aside, which the model keeps).
bool sameLayout(const QList<GridModelColumn>& a, const QList<GridModelColumn>& b) {
    // Lists of different length are unequal. The kind is not compared because it is cast from
    // kindObject, which is.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.field == y.field && x.caption == y.caption && x.groupIndex == y.groupIndex &&
               x.sortOrder == y.sortOrder && x.footerKind == y.footerKind &&
               x.footerFormat == y.footerFormat && x.groupKind == y.groupKind &&
               x.groupFormat == y.groupFormat && x.kindObject == y.kindObject;
    });
}

} // namespace

void runBatchTemplate(TgwxGridView& view) {
    // Only std::exception is caught, and its message is shown in a warning over the active window.
    try {
        view.applyBatchTemplate();
    } catch (const std::exception& error) {
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("提示"),
                             QString::fromUtf8(error.what()));
    }
}

TgwxGridView::TgwxGridView(QObject* owner)
    : vcl::TComponent(owner)
    , m_options(new TgwxGridViewOptions(this)) {
    // Any option change (group box, footer, auto width) runs the column refresh, which always
    // re-applies the look.
    connect(m_options, &TgwxGridViewOptions::changed, this, &TgwxGridView::refreshColumns);
}

TgwxGridView::~TgwxGridView() {
    // The display area belongs to the grid's widgets; take it away before the model goes.
    delete m_site;
}

void TgwxGridView::setMultiSelect(bool multiSelect) {
    // The flag is kept even while there is no display area, so site() can pass it on when it makes
    // one.
    m_multiSelect = multiSelect;
    if (m_site)
        m_site->setMultiSelect(multiSelect);
}

TgwxGridColumn* TgwxGridView::columnByField(const QString& fieldName) const {
    // The first column that shows the field wins; the result is null when none does.
    for (TgwxGridColumn* column : m_columns)
        if (column->showsField(fieldName))
            return column;
    return nullptr;
}

TgwxGridColumn* TgwxGridView::createColumn() {
    auto* column = new TgwxGridColumn(this);
    adoptComponent(column);
    return column;
}

// Anything but a column is refused with false. An adopted column refreshes the view on each
// change, and on destruction it is removed from m_columns before the refresh runs.
bool TgwxGridView::adoptComponent(QObject* component) {
    auto* column = qobject_cast<TgwxGridColumn*>(component);
    if (!column)
        return false;
    column->setParent(this);
    column->setView(this);
    m_columns << column;
    connect(column, &TgwxGridColumn::changed, this, &TgwxGridView::refreshColumns);
    connect(column, &QObject::destroyed, this, [this, column] {
        m_columns.removeAll(column);
        refreshColumns();
    });
    refreshColumns();
    return true;
}

void TgwxGridView::moveColumn(TgwxGridColumn* column, int index) {
    const qsizetype from = m_columns.indexOf(column);
    if (from < 0)
        return;
    // The target index is clamped: moving a column to 99 among 4 columns puts it last, at index 3.
    m_columns.move(from, std::clamp<qsizetype>(index, 0, m_columns.size() - 1));
    refreshColumns();
}

TgwxGrid* TgwxGridView::grid() const {
    return qobject_cast<TgwxGrid*>(m_grid.data());
}

void TgwxGridView::setGrid(TgwxGrid* grid) {
    m_grid = grid;
}

GridTableSite* TgwxGridView::site() {
    if (!m_site) {
        m_site = createSite(&m_model, m_grid);
        m_site->setCellEditing(inPlaceEditing());
        // Passes the flag remembered before the area existed on to the new area.
        setMultiSelect(m_multiSelect);
        connect(m_site, &GridTableSite::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    const int row = m_model.sourceRow(current);
                    // A current index that maps to no source row gives -1, and nothing is raised
                    // for it.
                    if (row >= 0)
                        Q_EMIT focusedRowChanged(row);
                });
        connect(m_site, &GridTableSite::groupRequested, this, [this](int section) {
            // Sections outside the columns are ignored; groupBy itself leaves alone a column that
            // already groups.
            if (section >= 0 && section < m_columns.size())
                groupBy(m_columns[section]);
        });
        connect(m_site, &GridTableSite::sectionResized, this, [this](int section, int size) {
            // The user's width is the column's; the model need not hear of it.
            if (m_refreshing || section >= m_columns.size())
                return;
            // Blocking the column's changed signal means a width drag does not run refreshColumns
            // on every step.
            const QSignalBlocker quiet(m_columns[section]);
            m_columns[section]->setWidth(size);
        });
        // Both the table's and the tree's header are wired, because the area shows whichever view
        // suits the rows.
        for (QHeaderView* header :
             {m_site->tableView()->horizontalHeader(), m_site->treeView()->header()}) {
            connect(header, &QHeaderView::sectionMoved, this, &TgwxGridView::headerSectionMoved);
            header->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(header, &QWidget::customContextMenuRequested, this, &TgwxGridView::headerMenu);
        }
        // The style sheet and the subclass setup come before the first refresh, which applies the
        // widths and options to the new area.
        applyStyleSheet();
        siteCreated();
        refreshColumns();
    }
    return m_site;
}

GridTableSite* TgwxGridView::createSite(GridDataModel* model, QWidget* parent) {
    return new GridTableSite(model, parent);
}

// A column dragged to another place in the header moves among the columns, so that its index
// (and a saved layout) says where the user put it. The header itself goes back to showing the
// sections in column order, which the columns now have.
void TgwxGridView::headerSectionMoved(int section, int from, int to) {
    // Moves made during a refresh, and moves of unknown sections, are ignored.
    if (m_refreshing || section < 0 || section >= m_columns.size())
        return;
    QHeaderView* header = m_site->header();
    {
        // The blocker keeps the undo of the move on the header from calling this slot again.
        const QSignalBlocker quiet(header);
        // The visual move is undone so that logical order stays equal to column order. Dragging
        // section 2 to position 0 puts the header back, and moveColumn then makes column 2 index
        // 0.
        header->moveSection(to, from);
    }
    moveColumn(m_columns[section], to);
}

// The column groups the rows after the columns that group them already.
void TgwxGridView::groupBy(TgwxGridColumn* column) {
    if (column->groupIndex() >= 0)
        return;
    // The next group index is one past the highest in use: with 0 and 1 taken the column gets 2,
    // and with none taken it gets 0.
    int next = 0;
    for (const TgwxGridColumn* other : std::as_const(m_columns))
        next = std::max(next, other->groupIndex() + 1);
    column->setGroupIndex(next);
}

void TgwxGridView::headerMenu(const QPoint& at) {
    // While the grid's default popup menu is off, the header menu is not shown either; a view
    // without a grid still shows it.
    if (grid() && !grid()->ShowDefaultPopupMenu)
        return;
    const int section = m_site->header()->logicalIndexAt(at);
    if (section >= 0 && section < m_columns.size())
        GridHeaderMenu(*this, section).exec(m_site->header()->mapToGlobal(at));
}

bool TgwxGridView::isGrouped() const {
    // A view whose groupsRows is false counts as ungrouped even when its columns carry group
    // indexes.
    return groupsRows() &&
           std::any_of(m_columns.begin(), m_columns.end(),
                       [](const TgwxGridColumn* column) { return column->groupIndex() >= 0; });
}

void TgwxGridView::beginUpdate() {
    ++m_updates;
}

void TgwxGridView::endUpdate() {
    // Only the outermost endUpdate refreshes, and only if a refresh was asked for in the meantime;
    // unmatched calls at zero do nothing.
    if (m_updates > 0 && --m_updates == 0 && std::exchange(m_refreshWaits, false))
        refreshColumns();
}

void TgwxGridView::saveLayout() {
    GridLayoutFile(*this).save();
}

void TgwxGridView::readLayout() {
    GridLayoutFile(*this).read();
}

void TgwxGridView::deleteLayout() {
    GridLayoutFile(*this).remove();
}

void TgwxGridView::refreshColumns() {
    // Deferred while updates are held; endUpdate runs it once later.
    if (m_updates > 0) {
        m_refreshWaits = true;
        return;
    }
    // Re-entry guard: signals raised while the model or the area is being set would otherwise
    // start a nested refresh.
    if (m_refreshing)
        return;
    m_refreshing = true;
    QList<GridModelColumn> modelColumns;
    const IGridRows* source = rows();
    for (const TgwxGridColumn* column : std::as_const(m_columns)) {
        GridModelColumn shown;
        // A column whose key is not among the rows' fields gets -1, and so does every column while
        // there are no rows.
        shown.field = source ? source->fieldOf(column->key()) : -1;
        shown.caption = column->caption();
        // Views that do not group their rows hand the model no grouping.
        shown.groupIndex = groupsRows() ? column->groupIndex() : -1;
        shown.sortOrder = column->sortOrder();
        shown.footerKind = column->summary()->FooterKind;
        shown.footerFormat = column->summary()->FooterFormat;
        shown.groupKind = column->summary()->GroupKind;
        shown.groupFormat = column->summary()->GroupFormat;
        shown.kindObject = column->properties();
        shown.kind = qobject_cast<IColumnKind*>(column->properties());
        modelColumns << shown;
    }
    // Reading a million rows again costs more than all the rest: only when something changed.
    const auto identity = rowsIdentity();
    // The model reloads when forced, when the rows object or its identity changed, or when any
    // compared column property differs.
    const bool changed = m_forceReload || source != m_model.rows() ||
                         identity != m_loadedIdentity ||
                         !sameLayout(modelColumns, m_model.columns());
    if (changed) {
        m_loadedIdentity = identity;
        m_forceReload = false;
        m_model.setRowsAndColumns(source, modelColumns);
    }
    // Widths and visibility are applied on every refresh, even when the model kept its rows.
    applyColumnLook();
    m_refreshing = false;
    // Called after m_refreshing is cleared, so a subclass may start another refresh from it.
    if (changed)
        rowsRefreshed();
}

// The fields are looked up again too: a dataset opened again may have other columns.
void TgwxGridView::reloadRows() {
    // Forcing makes refreshColumns reload even when the identity and the layout are unchanged.
    m_forceReload = true;
    refreshColumns();
}

// Widths, hidden and grouped columns, the options' parts.
void TgwxGridView::applyColumnLook() {
    if (!m_site)
        return;
    m_site->rowsReloaded(); // the view that suits the rows, before its columns are set
    QStringList grouped;
    QList<const TgwxGridColumn*> byGroup;
    for (int i = 0; i < m_columns.size(); ++i) {
        const TgwxGridColumn* column = m_columns[i];
        // A grouping column is hidden from the rows, just like an invisible one.
        m_site->setColumnHidden(i, !column->visible() || column->groupIndex() >= 0);
        m_site->setColumnWidth(i, column->width());
        if (column->groupIndex() >= 0)
            byGroup << column;
    }
    // The stable sort keeps column order among equal indexes. With A at group 1 and B at group 0,
    // the group box lists B's caption, then A's.
    std::stable_sort(byGroup.begin(), byGroup.end(),
                     [](auto* a, auto* b) { return a->groupIndex() < b->groupIndex(); });
    for (const TgwxGridColumn* column : std::as_const(byGroup))
        grouped << column->caption();
    m_site->showOptions(m_options->GroupByBox, m_options->Footer, grouped);
    m_site->header()->setSectionResizeMode(m_options->ColumnAutoWidth ? QHeaderView::Stretch
                                                                      : QHeaderView::Interactive);
    columnLookApplied();
}

int TgwxGridView::focusedRow() const {
    // -1 until the area exists.
    return m_site ? m_model.sourceRow(m_site->rowView()->currentIndex()) : -1;
}

void TgwxGridView::focusRow(int row) {
    if (!m_site)
        return;
    // The user's column stays: a cell being edited is not left for the row's first.
    QAbstractItemView* view = m_site->rowView();
    const QModelIndex current = view->currentIndex();
    // When the view is already on the row, the current cell is left as it is.
    if (current.isValid() && m_model.sourceRow(current) == row)
        return;
    const QModelIndex index =
        m_model.indexOfSourceRow(row, current.isValid() ? current.column() : 0);
    // A row that has no index in the model is ignored.
    if (!index.isValid())
        return;
    view->setCurrentIndex(index);
    view->scrollTo(index);
}

void TgwxGridView::windowProc(TgwxMessage& message) {
    // Only DSM_APPLYSETTINGS is handled here.
    if (message.number == DSM_APPLYSETTINGS)
        readLayout();
}

// Columns that name no editor kind edit text.
void TgwxGridView::bindToForm(runtime::TgwxFormControl* formControl) {
    m_formControl = formControl;
    // Each property change below would refresh the columns, so they are held until endUpdate and
    // the refresh happens once.
    beginUpdate();
    for (TgwxGridColumn* column : std::as_const(m_columns)) {
        if (!column->properties())
            column->setPropertiesClassName(QStringLiteral("TgwxTextEditProperties"));
        // Properties that are not IgwxColumnProperties are left unbound.
        if (auto* properties = qobject_cast<IgwxColumnProperties*>(column->properties())) {
            properties->setFormControl(formControl);
            properties->setGridView(this);
        }
    }
    takeStyleSheet();
    endUpdate();
}

// The sheet of the form's grid styles for this view, when the grid and its form control let the
// style set decide.
void TgwxGridView::takeStyleSheet() {
    const TgwxGrid* shownBy = grid();
    // The form control's and the grid's EnableStyleController must both be on; otherwise the sheet
    // is cleared to null.
    styles::TgwxGridStyles* grids = m_formControl && m_formControl->EnableStyleController &&
                                            shownBy && shownBy->EnableStyleController
                                        ? m_formControl->editorStyles().gridStyles()
                                        : nullptr;
    m_styleSheet = grids ? grids->FindStyleSheet(m_formControl->styleFormType(), styleSheetName(),
                                                 FontSizeType, StyleType)
                         : nullptr;
    applyStyleSheet();
}

void TgwxGridView::applyStyleSheet() {
    // Needs both an area and a sheet; site() calls this again once the area exists.
    if (m_site && m_styleSheet)
        applyGridStyleSheet(*m_styleSheet, *m_site, m_model);
}

} // namespace qz::controls
