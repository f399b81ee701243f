/*
 * Builds and drives the pop-up frame of a grid lookup. The constructor only sets up the frame and
 * the Escape key. activate builds the filter panel, the grid with its group label, the edit panel
 * and the optional close bar from the definition, and deactivate deletes them again. open runs a
 * query into a fresh LookupRows. showRows then lays out the columns on the model, applyFilters
 * rebuilds the model's filters from every filter control, and fitColumns shares out the width. A
 * choice leaves the frame only as a signal (rowChosen with the source row, nullChosen or
 * cancelled); writing the value is left to whoever listens.
 */
#include "controls/lookups/TgwxLookupEditConfig.h"

#include "controls/lookups/LookupPanelControls.h"
#include "controls/panels/TgwxPanel.h"
#include "data/sqlhelpers/QzSqlHelpers.h"
#include "platform/db/Connection.h"
#include "runtime/TgwxFormControl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QSizeGrip>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

namespace qz::controls {

namespace {

// Caption widths count a character outside ASCII twice, as the label texts were measured in
// double-byte characters.
int labelWidthFor(const QString& caption) {
    // Example: a caption of two ASCII letters and one character outside ASCII counts 1+1+2 = 4
    // units, giving 6*4+6 = 30 pixels.
    int units = 0;
    for (const QChar c : caption)
        units += c.unicode() < 0x80 ? 1 : 2;
    return 6 * units + 6;
}

} // namespace

// A parentless Qt::Popup window, so Qt closes it on a click outside.
TgwxLookupEditConfig::TgwxLookupEditConfig(LookupDefinition definition, QString keyField)
    : QFrame(nullptr, Qt::Popup)
    , m_definition(std::move(definition))
    , m_keyField(std::move(keyField)) {
    setFrameShape(QFrame::Box);
    resize(300, 200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WidgetWithChildrenShortcut lets Escape fire while the focus sits in a filter edit or the
    // grid, not only on the frame itself.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        hide();
        Q_EMIT cancelled();
    });
}

TgwxLookupEditConfig::~TgwxLookupEditConfig() = default;

void TgwxLookupEditConfig::activate(runtime::TgwxFormControl* formControl) {
    // Guarded by m_active, so repeated calls do not build a second set of widgets.
    if (m_active)
        return;
    m_active = true;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_filterPanel = new TgwxPanel(this);
    // A negative panel height from the definition is clamped to 0.
    m_filterPanel->setFixedHeight(std::max(m_definition.filterPanel.height, 0));
    m_filterPanel->setVisible(m_definition.showFilterPanel);
    layout->addWidget(m_filterPanel);
    // The grid and group label must exist before they are added. The layout order is: filter
    // panel, group label, grid (the only part that stretches), edit panel, close bar.
    buildGrid();
    layout->addWidget(m_groupBox);
    layout->addWidget(m_view, 1);
    m_editPanel = new TgwxPanel(this);
    m_editPanel->setFixedHeight(std::max(m_definition.editPanel.height, 0));
    m_editPanel->setVisible(m_definition.showEditPanel);
    layout->addWidget(m_editPanel);
    // The panels are filled after they are laid out; a filter combo box given formControl here
    // loads its own list at this point.
    buildPanel(m_filterPanel, m_definition.filterPanel, formControl);
    buildPanel(m_editPanel, m_definition.editPanel, formControl);
    if (m_definition.panelStyle) {
        m_systemPanel = new QWidget(this);
        auto* bar = new QHBoxLayout(m_systemPanel);
        bar->setContentsMargins(2, 0, 0, 0);
        auto* close = new QToolButton(m_systemPanel);
        close->setText(QStringLiteral("×"));
        close->setAutoRaise(true);
        connect(close, &QToolButton::clicked, this, [this] {
            hide();
            Q_EMIT cancelled();
        });
        bar->addWidget(close);
        bar->addStretch();
        bar->addWidget(new QSizeGrip(m_systemPanel), 0, Qt::AlignBottom | Qt::AlignRight);
        layout->addWidget(m_systemPanel);
    }
    // Binds the newly built view to rows that open() may have loaded earlier, when showRows could
    // only update the model.
    showRows();
}

void TgwxLookupEditConfig::deactivate() {
    if (!m_active)
        return;
    m_active = false;
    // The lists point into the panels deleted below, so they are emptied first. The QPointer
    // members turn null on deletion, so later calls see no view. Rows and model are kept.
    m_filterEdits.clear();
    m_filterCombos.clear();
    m_buttons.clear();
    for (QWidget* part :
         {static_cast<QWidget*>(m_filterPanel), static_cast<QWidget*>(m_editPanel),
          static_cast<QWidget*>(m_view), static_cast<QWidget*>(m_groupBox), m_systemPanel.data()})
        delete part;
}

void TgwxLookupEditConfig::buildGrid() {
    m_view = new QTreeView(this);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAllColumnsShowFocus(true);
    m_view->header()->setDefaultAlignment(Qt::AlignCenter);
    m_view->header()->setSectionsMovable(false);
    m_view->header()->setStretchLastSection(false);
    // The chosen row stays marked while the filter edits have the focus.
    QPalette palette = m_view->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_view->setPalette(palette);
    // The grid itself is watched for Enter and its viewport for resizes (see eventFilter).
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double-click on a group row gives a negative source row and is ignored.
        if (m_model.sourceRow(index) >= 0)
            chooseFocused();
    });
    m_groupBox = new QLabel(this);
    m_groupBox->setMargin(4);
    m_groupBox->setVisible(false);
}

void TgwxLookupEditConfig::buildPanel(TgwxPanel* panel, const LookupDefinition::Panel& items,
                                      runtime::TgwxFormControl* formControl) {
    for (const LookupDefinition::PanelItem& item : items.items) {
        switch (item.kind) {
        case LookupDefinition::PanelItem::FilterEdit:
            addFilterEdit(panel, item);
            break;
        case LookupDefinition::PanelItem::FilterComboBox:
            addFilterComboBox(panel, item, formControl);
            break;
        case LookupDefinition::PanelItem::FilterButton:
            addButton(panel, item);
            break;
        }
    }
    // Watching the panel lets its resizes re-place the button trios.
    panel->installEventFilter(this);
}

void TgwxLookupEditConfig::addFilterEdit(TgwxPanel* panel,
                                         const LookupDefinition::PanelItem& item) {
    auto* edit = new TgwxFilterEdit(panel);
    edit->FilterField = item.filterField;
    edit->setBounds(
        QRect(item.left, item.top, item.width > 0 ? item.width : edit->width(), edit->height()));
    edit->editLabel()->setCaption(item.caption);
    edit->setLabelWidth(labelWidthFor(item.caption));
    connect(edit, &TgwxFilterEdit::filterChanged, this, &TgwxLookupEditConfig::applyFilters);
    // Enter in a filter edit moves the focus to the first data row left by the filters, or does
    // nothing when none is left.
    connect(edit, &TgwxFilterEdit::enterPressed, this, [this] {
        const QModelIndex first = m_model.firstDataIndex();
        if (!first.isValid())
            return;
        m_view->setCurrentIndex(first);
        m_view->setFocus(Qt::OtherFocusReason);
    });
    m_filterEdits << edit;
}

void TgwxLookupEditConfig::addFilterComboBox(TgwxPanel* panel,
                                             const LookupDefinition::PanelItem& item,
                                             runtime::TgwxFormControl* formControl) {
    auto* combo = new TgwxFilterComboBox(panel);
    combo->FilterField = item.filterField;
    combo->setBounds(
        QRect(item.left, item.top, item.width > 0 ? item.width : combo->width(), combo->height()));
    combo->editLabel()->setCaption(item.caption);
    combo->setLabelWidth(labelWidthFor(item.caption));
    combo->properties()->setItems(item.items);
    combo->properties()->setKeyValues(item.keyValues);
    // The query text becomes a single-line SQL list; an empty text leaves SQL empty, so the combo
    // box keeps only its given items.
    combo->properties()->SQL = item.sql.isEmpty() ? QStringList() : QStringList{item.sql};
    connect(combo, &TgwxFilterComboBox::editValueChanged, this,
            &TgwxLookupEditConfig::applyFilters);
    m_filterCombos << combo;
    if (formControl)
        combo->properties()->setFormControl(formControl);
}

void TgwxLookupEditConfig::addButton(TgwxPanel* panel, const LookupDefinition::PanelItem& item) {
    auto* button = new TgwxFilterButton(panel);
    button->ButtonType = item.buttonType;
    button->setCaption(item.caption);
    button->setBounds(QRect(item.left, item.top, item.width > 0 ? item.width : button->width(),
                            item.height > 0 ? item.height : button->height()));
    connect(button, &TgwxFilterButton::clicked, this, [this, button] { buttonClicked(*button); });
    m_buttons << button;
}

TgwxFilterButton* TgwxLookupEditConfig::button(const QString& type) const {
    // Looks through both panels and returns the first button of that type, or null before
    // activation.
    for (TgwxFilterButton* button : m_buttons)
        if (button->isType(type))
            return button;
    return nullptr;
}

void TgwxLookupEditConfig::buttonClicked(const TgwxFilterButton& button) {
    // Save chooses like Enter or a double-click. Set Null only emits and leaves the frame shown.
    // Types not listed here do nothing.
    if (button.isType(QStringLiteral("btSave"))) {
        chooseFocused();
    } else if (button.isType(QStringLiteral("btSetNull"))) {
        Q_EMIT nullChosen();
    } else if (button.isType(QStringLiteral("btCancel"))) {
        hide();
        Q_EMIT cancelled();
    } else if (button.isType(QStringLiteral("btRefresh"))) {
        refresh();
    } else if (button.isType(QStringLiteral("btClear"))) {
        clearFilters();
    } else if (button.isType(QStringLiteral("btFind"))) {
        // The rows follow the filters as they are typed; Find takes the user to the first one.
        if (const QModelIndex first = m_model.firstDataIndex(); first.isValid()) {
            m_view->setCurrentIndex(first);
            m_view->setFocus(Qt::OtherFocusReason);
        }
    }
}

void TgwxLookupEditConfig::chooseFocused() {
    const int row = focusedRow();
    if (row >= 0)
        Q_EMIT rowChosen(row);
}

int TgwxLookupEditConfig::focusedRow() const {
    // -1 without a grid (before activation or after deactivation) and on group rows.
    return m_view ? m_model.sourceRow(m_view->currentIndex()) : -1;
}

void TgwxLookupEditConfig::open(db::Connection& connection, const LookupQuery& query) {
    // The connection and query are stored before running, so refresh retries even after a failure.
    // Empty rows and m_open = false are set first, so if OpenQuery throws, the guard shows an
    // empty grid and isOpen stays false.
    m_connection = &connection;
    m_lastQuery = query;
    m_open = false;
    m_rows = std::make_shared<LookupRows>();
    const auto show = qScopeGuard([this] { showRows(); });
    db::Result result = common::OpenQuery(connection, query.sql, query.params);
    m_rows = std::make_shared<LookupRows>(result, m_keyField);
    m_open = true;
}

void TgwxLookupEditConfig::discardRows() {
    // Keeps the connection and last query, so refresh can still bring the rows back.
    m_open = false;
    m_rows = std::make_shared<LookupRows>();
    showRows();
}

void TgwxLookupEditConfig::refresh() {
    // Does nothing before the first open.
    if (m_connection)
        open(*m_connection, m_lastQuery);
}

// The grid's columns from the definition, over the rows now held, with the filters applied.
// Grouped columns go last and are hidden: their values head the group rows, which span the grid
// from its first column.
void TgwxLookupEditConfig::showRows() {
    // A column counts as grouped only when it has a group index and its field exists in the rows.
    // Example: columns A, B (group 0) and C with B present become A, C, B; ungrouped is 2, so B is
    // hidden.
    m_shownColumns.clear();
    QList<LookupDefinition::Column> grouped;
    for (const LookupDefinition::Column& column : m_definition.columns) {
        if (column.groupIndex >= 0 && m_rows->columnOf(column.fieldName) >= 0)
            grouped << column;
        else
            m_shownColumns << column;
    }
    const qsizetype ungrouped = m_shownColumns.size();
    m_shownColumns += grouped;
    QList<LookupRowModel::Column> columns;
    for (const LookupDefinition::Column& column : std::as_const(m_shownColumns))
        columns.append({m_rows->columnOf(column.fieldName), column.caption, column.groupIndex});
    m_model.setRows(m_rows, columns);
    // Before activation only the model is updated.
    if (!m_view)
        return;
    if (m_view->model() != &m_model)
        m_view->setModel(&m_model);
    QStringList captions;
    for (qsizetype i = 0; i < m_shownColumns.size(); ++i) {
        m_view->setColumnHidden(int(i), i >= ungrouped);
        if (i >= ungrouped)
            captions << m_shownColumns[i].caption;
    }
    m_view->setRootIsDecorated(m_model.isGrouped());
    // The label lists the grouped captions and shows only when the definition asks for it and the
    // model is grouped.
    m_groupBox->setText(QStringLiteral("分组：%1").arg(captions.join(QStringLiteral("、"))));
    m_groupBox->setVisible(m_definition.showGroupBox && m_model.isGrouped());
    applyFilters();
    fitColumns();
}

void TgwxLookupEditConfig::applyFilters() {
    // Rebuilt from every control on each change: edits give their typed text with the flag false,
    // combo boxes their edit value with the flag true.
    QList<LookupRowModel::Filter> filters;
    for (const TgwxFilterEdit* edit : std::as_const(m_filterEdits))
        filters.append({m_rows->columnOf(edit->FilterField), edit->lineEdit()->text(), false});
    for (const TgwxFilterComboBox* combo : std::as_const(m_filterCombos))
        filters.append({m_rows->columnOf(combo->FilterField), combo->editValue().toString(), true});
    m_model.setFilters(filters);
    if (!m_view || !m_model.isGrouped())
        return;
    // Group rows span the grid and start open.
    std::function<void(const QModelIndex&)> spanGroups = [&](const QModelIndex& parent) {
        for (int row = 0; row < m_model.rowCount(parent); ++row) {
            const QModelIndex child = m_model.index(row, 0, parent);
            if (m_model.sourceRow(child) >= 0)
                return;
            m_view->setFirstColumnSpanned(row, parent, true);
            spanGroups(child);
        }
    };
    spanGroups({});
    // Expanding again after every filter change reopens groups the new filters brought back.
    m_view->expandAll();
}

void TgwxLookupEditConfig::clearFilters() {
    for (TgwxFilterEdit* edit : std::as_const(m_filterEdits))
        edit->lineEdit()->clear();
    for (TgwxFilterComboBox* combo : std::as_const(m_filterCombos))
        combo->setEditValue({});
    applyFilters();
}

void TgwxLookupEditConfig::popUp(QWidget* anchor, const QSize& size, const QString& key) {
    // Never smaller than 100 x 100.
    resize(size.expandedTo(QSize(100, 100)));
    // The pop-up opens at the anchor's bottom-left corner; without an anchor it stays where it is.
    QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : pos();
    if (const QScreen* screen = anchor ? anchor->screen() : QApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // Flips above the anchor when it would pass the bottom of the available screen. Example:
        // bottom 1039, anchor bottom 900, height 200: 1100 > 1039, so the top becomes the anchor's
        // top minus 200.
        if (at.y() + height() > room.bottom() && anchor)
            at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
        // The std::max keeps the pop-up at the left edge when it is wider than the screen, where
        // clamp would otherwise get an inverted range.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    }
    move(at);
    show();
    raise();
    activateWindow();
    // An empty key looks up row -1. The current row changes only when the model gives a valid
    // index for the row.
    const int row = key.isEmpty() ? -1 : m_rows->rowOfKey(key);
    if (const QModelIndex index = m_model.indexOfSourceRow(row); index.isValid() && m_view) {
        m_view->setCurrentIndex(index);
        m_view->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    focusFirstFilter();
}

void TgwxLookupEditConfig::focusFirstFilter() {
    // The filter panel is tried before the edit panel, and only its filter edits count, not its
    // combo boxes; without any, the grid takes the focus.
    for (QWidget* panel :
         {static_cast<QWidget*>(m_filterPanel), static_cast<QWidget*>(m_editPanel)})
        if (panel && panel->isVisible())
            for (TgwxFilterEdit* edit : std::as_const(m_filterEdits))
                if (edit->parentWidget() == panel) {
                    edit->lineEdit()->setFocus(Qt::PopupFocusReason);
                    return;
                }
    if (m_view)
        m_view->setFocus(Qt::PopupFocusReason);
}

void TgwxLookupEditConfig::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Keeps the columns filling the width as the frame is resized.
    fitColumns();
}

bool TgwxLookupEditConfig::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the grid chooses the row and is consumed, so the view never handles it itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseFocused();
            return true;
        }
    }
    if (event->type() == QEvent::Resize) {
        // Panel resizes re-place the buttons and viewport resizes refit the columns; the event
        // still goes on.
        if (watched == m_filterPanel || watched == m_editPanel)
            placeButtons();
        else if (m_view && watched == m_view->viewport())
            fitColumns();
    }
    return QFrame::eventFilter(watched, event);
}

// Three buttons of a panel share its width: Find, Refresh and Clear above the grid, Save, Set
// Null and Cancel below it.
void TgwxLookupEditConfig::placeButtons() {
    const auto place = [this](TgwxPanel* panel, const QStringList& types) {
        if (!panel)
            return;
        QList<TgwxFilterButton*> trio;
        // A trio is placed only when all three types exist in that panel; with duplicate types,
        // the last match wins.
        for (const QString& type : types) {
            TgwxFilterButton* found = nullptr;
            for (TgwxFilterButton* button : std::as_const(m_buttons))
                if (button->parentWidget() == panel && button->isType(type))
                    found = button;
            if (!found)
                return;
            trio << found;
        }
        // Example: a panel 180 wide gives (180-24)/3 = 52 per button (capped at 70), at x = 6, 64
        // and 122; tops and heights are kept.
        const int w = std::min((panel->width() - 24) / 3, 70);
        // Panels narrower than 27 leave the buttons where they are.
        if (w < 1)
            return;
        for (int i = 0; i < 3; ++i)
            trio[i]->setBounds(QRect(6 + i * (w + 6), trio[i]->top(), w, trio[i]->height()));
    };
    place(m_filterPanel,
          {QStringLiteral("btFind"), QStringLiteral("btRefresh"), QStringLiteral("btClear")});
    place(m_editPanel,
          {QStringLiteral("btSave"), QStringLiteral("btSetNull"), QStringLiteral("btCancel")});
}

// Column auto-width: the shown columns share the grid's width in proportion to their widths.
void TgwxLookupEditConfig::fitColumns() {
    if (!m_view)
        return;
    const QList<LookupDefinition::Column>& columns = m_shownColumns;
    int total = 0;
    for (int i = 0; i < columns.size(); ++i)
        if (!m_view->isColumnHidden(i))
            total += std::max(columns[i].width, 1);
    const int room = m_view->viewport()->width();
    if (total <= 0 || room <= 0)
        return;
    int used = 0;
    int last = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (m_view->isColumnHidden(i))
            continue;
        // Integer division loses pixels: widths 100 and 50 over a room of 301 give 200 and 100, so
        // 1 pixel is left over.
        const int width = std::max(columns[i].width, 1) * room / total;
        m_view->setColumnWidth(i, width);
        used += width;
        last = i;
    }
    if (last >= 0)
        m_view->setColumnWidth(last, m_view->columnWidth(last) + room - used);
}

} // namespace qz::controls
