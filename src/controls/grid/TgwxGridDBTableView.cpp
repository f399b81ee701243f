/*
 * Keeps a grid view and the dataset behind its data source in step. follow() rewires the row and
 * field notifications whenever the data source changes. A row change reads the rows again and
 * focuses the current record, and a focus change by the user moves the dataset's record in turn.
 * m_syncing marks focus changes the view makes itself, so the two directions do not feed each
 * other. windowProc turns dataset state messages into locking, column defaults, required-column
 * marks, refocusing after delete and next/prior moves. vetGrid views edit in place, while other
 * views are locked during edits.
 */
#include "controls/grid/TgwxGridDBTableView.h"

#include "controls/common/ColumnPlaceholders.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/TgwxGrid.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "platform/db/Field.h"
#include "platform/db/RowCache.h"
#include "platform/db/ValueConversion.h"
#include "runtime/FormatText.h"
#include "runtime/TgwxFormControl.h"

#include <QDateTime>
#include <QScopeGuard>

namespace qz::controls {

using namespace messages;

namespace {

// Date defaults at or below this day number count as "no date".
constexpr double EarliestDay = -600000;

bool isDateField(char letter) {
    return letter == 't' || letter == 'd';
}

} // namespace

void TgwxGridDataController::setDataSource(QObject* source) {
    m_source = source;
    Q_EMIT changed();
}

TgwxGridDBTableView::TgwxGridDBTableView(QObject* owner)
    : TgwxGridView(owner)
    , m_controller(new TgwxGridDataController(this))
    , m_optionsData(new TgwxGridOptionsData(this)) {
    // A new data source rewires the dataset watches, and a focus change in the grid moves the
    // dataset's record.
    connect(m_controller, &TgwxGridDataController::changed, this, &TgwxGridDBTableView::follow);
    connect(this, &TgwxGridView::focusedRowChanged, this, &TgwxGridDBTableView::userFocusedRow);
}

// Watches the dataset now behind the data source.
void TgwxGridDBTableView::follow() {
    // The old dataset's connections are dropped first, so a dataset no longer behind the source
    // stops driving the view; with no dataset nothing is watched, but the rows are still read once
    // below.
    disconnect(m_rowWatch);
    disconnect(m_fieldWatch);
    data::TgwxDataSet* set = data::dataSetOf(m_controller->dataSource());
    m_rows.setDataSet(set);
    if (set) {
        m_rowWatch = connect(&set->notifier(), &data::DataSetNotifier::rowChanged, this,
                             &TgwxGridDBTableView::dataSetRowChanged);
        m_fieldWatch = connect(&set->notifier(), &data::DataSetNotifier::fieldChanged, this,
                               &TgwxGridDBTableView::dataSetFieldChanged);
    }
    // Reads the new dataset's rows at once instead of waiting for its first notification.
    dataSetRowChanged();
}

void TgwxGridDBTableView::siteCreated() {
    // Only a vetGrid view edits cells in place; the fresh site then gets the rows and the current
    // record.
    model().setEditable(ViewEditType == vetGrid);
    dataSetRowChanged();
}

// The rows are read again when they changed; the current record becomes the focused row.
void TgwxGridDBTableView::dataSetRowChanged() {
    // While this is set, userFocusedRow ignores the focus changes made here and rowsRefreshed
    // leaves focusing to this method; the guard clears it even when reading throws.
    m_syncing = true;
    const auto done = qScopeGuard([this] { m_syncing = false; });
    refreshColumns(); // reads the rows again only when they changed
    focusRow(m_rows.currentRow());
}

void TgwxGridDBTableView::rowsRefreshed() {
    if (m_syncing)
        return; // the caller focuses the row itself
    // Rows refreshed from elsewhere still land on the dataset's current record, under the same
    // guard against echoing the focus change back.
    m_syncing = true;
    const auto done = qScopeGuard([this] { m_syncing = false; });
    focusRow(m_rows.currentRow());
}

void TgwxGridDBTableView::dataSetFieldChanged() {
    // A field change touches only the current record, so only that row is redrawn.
    model().rowChanged(m_rows.currentRow());
}

void TgwxGridDBTableView::userFocusedRow(int row) {
    // Ignores focus set by the view itself and moves onto the record that is already current.
    if (m_syncing || row == m_rows.currentRow())
        return;
    try {
        m_rows.moveTo(row);
    } catch (const std::exception&) {
        // the edited record could not be saved: the dataset stays, and says why
    }
    // Focus goes to wherever the dataset actually is, the old record if the move failed; the
    // blocker keeps focusedRowChanged from firing again for this correction.
    const QSignalBlocker quiet(this);
    m_syncing = true;
    focusRow(m_rows.currentRow());
    m_syncing = false;
}

QList<int> TgwxGridDBTableView::selectedRows() const {
    const GridTableSite* shown = siteIfMade();
    if (!shown)
        return {};
    // The selection is read from the site's row view, so without a site nothing counts as
    // selected.
    QModelIndexList chosen = shown->rowView()->selectionModel()->selectedRows();
    // In the order shown: by the rows' places under their groups, from the top.
    const auto placeOf = [](QModelIndex index) {
        // Builds the path of row numbers from the top level down: row 2 under group row 1 gives
        // [1, 2], which sorts after [1, 0] and before [2].
        QList<int> place;
        for (; index.isValid(); index = index.parent())
            place.prepend(index.row());
        return place;
    };
    std::sort(chosen.begin(), chosen.end(), [&placeOf](const QModelIndex& a, const QModelIndex& b) {
        return placeOf(a) < placeOf(b);
    });
    QList<int> rows;
    for (const QModelIndex& index : std::as_const(chosen)) {
        // Indexes with a negative source row are dropped, so only rows that map to dataset rows
        // are returned.
        const int row = model().sourceRow(index);
        if (row >= 0)
            rows << row;
    }
    return rows;
}

bool TgwxGridDBTableView::moveToRow(int row) {
    // True needs both a move that reports success and the current row ending up at `row`.
    return m_rows.moveTo(row) && m_rows.currentRow() == row;
}

QString TgwxGridDBTableView::focusedRowText(int column) const {
    const GridTableSite* shown = siteIfMade();
    if (!shown)
        return {};
    const QModelIndex focused = shown->rowView()->currentIndex();
    // Empty when nothing is focused; otherwise the display text of that model column in the
    // focused row.
    return focused.isValid() ? focused.siblingAtColumn(column).data().toString() : QString();
}

bool TgwxGridDBTableView::lockInForce() const {
    const data::TgwxDataSet* set = dataSet();
    // A dataset in batch mode is never locked even with LockAtEdit on; no dataset counts as not in
    // batch.
    return LockAtEdit && !(set && set->InBatch());
}

bool TgwxGridDBTableView::isLocked() const {
    const GridTableSite* shown = siteIfMade();
    // Locking disables the site, so a view without a site is never locked.
    return shown && !shown->isEnabled();
}

void TgwxGridDBTableView::lock(bool locked) {
    // While locking is not in force, nothing is disabled or re-enabled.
    if (lockInForce())
        site()->setEnabled(!locked);
}

bool TgwxGridDBTableView::isActiveView() const {
    return grid() && grid()->activeView() == this;
}

void TgwxGridDBTableView::windowProc(TgwxMessage& message) {
    // Views that are not vetGrid lock on append, copy and edit, and unlock on browse, cancel,
    // save, delete or no record; a related edit locks either kind.
    const bool inGrid = ViewEditType == vetGrid;
    switch (message.number) {
    case DSM_APPEND:
    case DSM_COPY:
        if (inGrid)
            fillColumnDefaults();
        else
            lock(true);
        break;
    case DSM_EDIT:
        if (!inGrid)
            lock(true);
        break;
    case DSM_RELATEDEDIT:
        lock(true);
        break;
    case DSM_BROWSE:
        // In a vetGrid view only a related edit locks, and browse is what unlocks it.
        if (!inGrid || LockAtEdit)
            lock(false);
        break;
    case DSM_CANCEL:
    case DSM_NORECORD:
    case DSM_SAVE:
        if (!inGrid)
            lock(false);
        break;
    case DSM_BEFOREDELETE:
        // Remembers the focused row's position, so DSM_DELETE can focus the row that now holds
        // that place.
        m_rowBeforeDelete = hasSite() ? site()->rowView()->currentIndex().row() : -1;
        break;
    case DSM_DELETE:
        if (!inGrid)
            lock(false);
        if (isActiveView() && m_rowBeforeDelete >= 0) {
            const int count = model().rowCount();
            // Clamped to the last remaining row: with row 5 focused and 5 rows left (0 to 4), row
            // 4 is focused; with none left, row is -1 and focus stays as it is.
            const int row = std::min(m_rowBeforeDelete, count - 1);
            if (row >= 0)
                site()->rowView()->setCurrentIndex(model().index(row, 0));
        }
        break;
    case DSM_NEXT:
    case DSM_PRIOR: {
        QAbstractItemView* view = site()->rowView();
        const QModelIndex next =
            site()->neighbour(view->currentIndex(), message.number == DSM_NEXT ? 1 : -1);
        if (next.isValid())
            view->setCurrentIndex(next);
        break;
    }
    case DSM_OPEN:
        markRequiredColumns();
        break;
    case DSM_GRIDEDIT:
        // m_appending, read through appendsInGrid(), tracks in-grid editing for vetGrid views
        // only.
        if (inGrid)
            m_appending = true;
        break;
    case DSM_GRIDBROWSE:
        if (inGrid)
            m_appending = false;
        break;
    case DSM_FIELDCANTNULL:
        if (inGrid)
            reportEmptyRequired(message);
        break;
    case DSM_APPLYSETTINGS:
        // The saved layout is read again whenever settings are applied.
        readLayout();
        break;
    default:
        break;
    }
}

// A column's default goes into an empty field of the appended row; a date default at or below
// the earliest day stands for no date.
void TgwxGridDBTableView::fillColumnDefaults() {
    data::TgwxDataSet* set = dataSet();
    // Defaults go only into an open dataset.
    if (!set || !set->active())
        return;
    for (const TgwxGridColumn* column : columns()) {
        const QVariant value =
            column->properties() ? column->properties()->property("DefaultValue") : QVariant();
        // Columns without editor properties, without a usable DefaultValue, or whose field the
        // dataset lacks are skipped.
        if (value.isNull() || !value.isValid() || !set->hasField(column->fieldName()))
            continue;
        // A field that already shows text keeps its value, so only empty fields get defaults.
        if (!columnValueText(set->fieldValue(column->fieldName())).isEmpty())
            continue;
        const char letter = db::typeLetterOf(column->fieldName());
        // Only for fields whose type letter marks a date: a default of -700000 is at or below
        // EarliestDay and leaves the field empty.
        if (isDateField(letter) && value.toDouble() <= EarliestDay)
            continue;
        try {
            set->setFieldValue(column->fieldName(), value);
        } catch (const std::exception&) {
            // a default the field refuses is left out; the others still go in
        }
    }
}

void TgwxGridDBTableView::markRequiredColumns() {
    data::TgwxDataSet* set = dataSet();
    if (!set || !set->active())
        return;
    QList<bool> required;
    db::RowCache& cache = set->rowCache();
    // One flag per column in column order; a column whose field the row cache lacks counts as not
    // required.
    for (const TgwxGridColumn* column : columns()) {
        const int index = cache.indexOf(column->fieldName());
        required << (index >= 0 && cache.field(index).isRequired());
    }
    // Both colours stay invalid when no NotNullHeader style is found, and go to the model like
    // that.
    QColor text;
    QColor back;
    if (runtime::TgwxFormControl* control = formControl()) {
        if (styles::TgwxGridStyles* grids = control->editorStyles().gridStyles()) {
            if (const styles::TgwxGridStyleItem* style =
                    grids->FindStyle(control->styleFormType(), StyleType,
                                     QStringLiteral("NotNullHeader"), FontSizeType)) {
                text = style->textColor;
                back = style->color;
            }
        }
    }
    model().setRequired(required, text, back);
}

// The empty required field is one of this view's columns: focus it and say so.
void TgwxGridDBTableView::reportEmptyRequired(const TgwxMessage& message) {
    // The message carries the field in wParam; a field that no column of this view shows is not
    // reported here.
    const auto* field = reinterpret_cast<const db::Field*>(message.wParam);
    TgwxGridColumn* column = field ? columnByField(field->name()) : nullptr;
    if (!column)
        return;
    if (hasSite()) {
        QAbstractItemView* view = site()->rowView();
        const QModelIndex current = view->currentIndex();
        // Stays in the focused row and moves to the column that shows the field.
        view->setCurrentIndex(current.siblingAtColumn(int(columns().indexOf(column))));
        view->setFocus(Qt::OtherFocusReason);
    }
    runtime::TgwxFormControl* control = formControl();
    // The message is shown only under a form control that has a data center.
    if (!control || !control->dataCenter())
        return;
    bool answer = false;
    // The column's caption is filled into the form's FieldCantNull text.
    control->ShowUserMessage(
        runtime::formatText(control->GetUserMessage(QStringLiteral("FieldCantNull")),
                            {column->caption()}),
        answer, false);
}

void TgwxGridDBTableView::bindToForm(runtime::TgwxFormControl* formControl) {
    TgwxGridView::bindToForm(formControl);
    // The base binding comes first; then editing follows ViewEditType and the data source's
    // dataset is watched.
    model().setEditable(ViewEditType == vetGrid);
    follow();
}

} // namespace qz::controls
