/*
 * Hosts the grid's levels and views. Components adopted from the form file or added by addLevel
 * are kept in weak lists. showLevels gives every view a level and its site a page, and the tab bar
 * under the pages chooses the page shown. windowProc tracks whether a record is edited, for
 * LockAtEdit, and forwards each data-state message to the views it concerns. Start-up runs in
 * order: Loaded calls InitControl, which binds the views to the form control; finishInit then
 * builds the menu and reads the saved layouts once the form control has loaded.
 */
#include "controls/grid/TgwxGrid.h"

#include "controls/grid/GridStyleLook.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "controls/grid/TgwxGridPopupMenuManage.h"
#include "controls/gridexport/GridExportCommand.h"
#include "controls/gridexport/GridPrinter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqlhelpers/QzSqlHelpers.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"

#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace qz::controls {

using namespace messages;

namespace {

// Whether the message comes from the view's own data source (data-aware views hear only of it).
bool concerns(const TgwxGridView& view, const TgwxMessage& message) {
    // A view that is not data-aware hears only DSM_APPLYSETTINGS. A data-aware view also hears
    // messages whose lParam names its data source; with no data source it hears only the settings
    // message.
    const auto* dataAware = qobject_cast<const TgwxGridDBTableView*>(&view);
    if (!dataAware)
        return message.number == DSM_APPLYSETTINGS;
    if (message.number == DSM_APPLYSETTINGS)
        return true;
    QObject* source = dataAware->dataController()->dataSource();
    return source && message.lParam == TgwxMessage::objectParam(source);
}

} // namespace

TgwxGrid::TgwxGrid(QObject* owner)
    : vcl::TControl(owner)
    , m_tabs(new QTabBar)
    , m_pages(new QStackedWidget)
    , m_menuManage(new TgwxGridPopupMenuManage(this)) {
    // Pages sit above and the tabs below, with no margins; the tab bar stays hidden until
    // showLevels finds more than one level.
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_tabs);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    m_tabs->setVisible(false);
    embed(body);
    resize(250, 200);
    m_link.findOwners(this);
    connect(m_tabs, &QTabBar::currentChanged, this, &TgwxGrid::levelTabChanged);
    connect(m_menuManage, &TgwxGridPopupMenuManage::exportRequested, this,
            [this](int format) { exportFromMenu(format); });
    connect(m_menuManage, &TgwxGridPopupMenuManage::printRequested, this, &TgwxGrid::printGrid);
    // The batch-template actions act on whichever view is active when they fire, and do nothing
    // when no level is shown.
    connect(m_menuManage, &TgwxGridPopupMenuManage::selectBatchTemplateRequested, this, [this] {
        if (TgwxGridView* view = activeView())
            view->selectBatchTemplate();
    });
    connect(m_menuManage, &TgwxGridPopupMenuManage::applyBatchTemplateRequested, this, [this] {
        if (TgwxGridView* view = activeView())
            runBatchTemplate(*view);
    });
}

TgwxGrid::~TgwxGrid() = default;

bool TgwxGrid::adoptComponent(QObject* component) {
    // Views and levels become children of the grid, and views also learn their grid; any other
    // component gives false.
    if (auto* view = qobject_cast<TgwxGridView*>(component)) {
        view->setParent(this);
        view->setGrid(this);
        m_views << view;
        return true;
    }
    if (auto* level = qobject_cast<TgwxGridLevel*>(component)) {
        level->setParent(this);
        m_levels << level;
        return true;
    }
    return false;
}

QList<TgwxGridLevel*> TgwxGrid::levels() const {
    QList<TgwxGridLevel*> levels;
    // Destroyed entries are skipped, so callers get only live objects, while m_levels and m_views
    // themselves may keep null entries.
    for (const QPointer<TgwxGridLevel>& level : m_levels)
        if (level)
            levels << level;
    return levels;
}

QList<TgwxGridView*> TgwxGrid::views() const {
    QList<TgwxGridView*> views;
    for (const QPointer<TgwxGridView>& view : m_views)
        if (view)
            views << view;
    return views;
}

TgwxGridLevel* TgwxGrid::addLevel(TgwxGridView* view, const QString& caption) {
    // A view that is not yet known is adopted first, so that it gets the grid as parent and as its
    // grid.
    if (!m_views.contains(view))
        adoptComponent(view);
    auto* level = new TgwxGridLevel(this);
    level->Caption = caption;
    level->setGridViewObject(view);
    m_levels << level;
    showLevels();
    return level;
}

// Every level's view on a page; tabs only when there is more than one level. Views without a
// level get one each.
void TgwxGrid::showLevels() {
    // A view that some level already shows keeps that level; every other view gets a level with an
    // empty caption.
    for (TgwxGridView* view : views()) {
        const bool shown = std::any_of(m_levels.begin(), m_levels.end(), [view](auto& level) {
            return level && level->gridView() == view;
        });
        if (!shown) {
            auto* level = new TgwxGridLevel(this);
            level->setGridViewObject(view);
            m_levels << level;
        }
    }
    // Removing and adding tabs moves the current index. With signals on, levelTabChanged would
    // overwrite m_rememberedLevel with those passing indexes.
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (TgwxGridLevel* level : levels()) {
        if (!level->gridView())
            continue;
        QWidget* page = level->gridView()->site();
        // showLevels can run more than once, so each site is added to the stack only once.
        if (m_pages->indexOf(page) < 0)
            m_pages->addWidget(page);
        m_tabs->addTab(level->Caption);
    }
    m_tabs->setVisible(m_tabs->count() > 1);
    // The remembered level is clamped into the new tab range: remembered 3 with two tabs gives 1.
    // With no tabs it gives 0, which is ignored, and levelTabChanged(-1) does nothing.
    setActiveLevelIndex(std::clamp(m_rememberedLevel, 0, std::max(0, m_tabs->count() - 1)));
}

TgwxGridView* TgwxGrid::activeView() const {
    const QList<TgwxGridLevel*> all = levels();
    const int index = m_tabs->currentIndex();
    // The tab index is used as an index into levels(); no current tab, or an index out of range,
    // gives null.
    return index >= 0 && index < all.size() ? all[index]->gridView() : nullptr;
}

int TgwxGrid::activeLevelIndex() const {
    return m_tabs->currentIndex();
}

QString TgwxGrid::activeLevelCaption() const {
    const QList<TgwxGridLevel*> all = levels();
    const int index = m_tabs->currentIndex();
    return index >= 0 && index < all.size() ? all[index]->Caption : QString();
}

void TgwxGrid::setActiveLevelIndex(int index) {
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
    // Called directly because setCurrentIndex signals nothing when the index is unchanged, yet the
    // page must still follow, for example after showLevels rebuilt the tabs with signals blocked.
    levelTabChanged(m_tabs->currentIndex());
}

// While a record is edited the level stays (LockAtEdit); otherwise the new level is kept.
void TgwxGrid::levelTabChanged(int index) {
    if (index < 0)
        return;
    // Example: a record is being edited on level 0 and the user clicks tab 1; the tab is set back
    // to 0 without a signal, and the remembered level stays 0.
    if (LockAtEdit && m_editing && index != m_rememberedLevel) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_rememberedLevel);
        return;
    }
    m_rememberedLevel = index;
    if (TgwxGridView* view = activeView())
        m_pages->setCurrentWidget(view->site());
}

void TgwxGrid::Loaded() {
    vcl::TControl::Loaded();
    InitControl();
}

QObject* TgwxGrid::popupMenu() const {
    return m_popupMenu;
}

void TgwxGrid::setPopupMenu(QObject* menu) {
    // An object that is not a QMenu clears the menu.
    m_popupMenu = qobject_cast<QMenu*>(menu);
}

void TgwxGrid::InitControl() {
    // The form control is taken first, because the levels, the tab styles and the views' binding
    // all read formControl().
    m_link.takeFormControl();
    showLevels();
    takeTabStyles();
    for (TgwxGridView* view : views())
        view->bindToForm(formControl());
    // The menu's items and the user's layouts need the host, which the form control takes once
    // it has loaded itself.
    if (runtime::TgwxFormControl* control = formControl())
        control->whenLoaded(this, [this] { finishInit(); });
    else
        finishInit();
}

// The level tabs take the grid styles "Tab" and "TabsBackground" when the style set decides.
void TgwxGrid::takeTabStyles() {
    runtime::TgwxFormControl* control = formControl();
    // No tab styles are applied when either the form's or the grid's EnableStyleController is off,
    // or when the form has no grid styles.
    if (!control || !control->EnableStyleController || !EnableStyleController)
        return;
    const styles::TgwxGridStyles* grids = control->editorStyles().gridStyles();
    if (!grids)
        return;
    const auto style = [&](const QString& name) {
        return grids->FindStyle(control->styleFormType(), styles::gstDefault, name,
                                styles::fstDefault);
    };
    applyLevelTabStyles(*m_tabs, style(QStringLiteral("Tab")),
                        style(QStringLiteral("TabsBackground")));
}

void TgwxGrid::finishInit() {
    m_menuManage->build(formControl());
    for (TgwxGridView* view : views())
        view->readLayout();
}

QDomElement TgwxGrid::GetConfigNode() const {
    // Without a form control the node is a null element.
    return formControl() ? formControl()->configManage().formXmlRoot() : QDomElement();
}

void TgwxGrid::windowProc(TgwxMessage& message) {
    switch (message.number) {
    case DSM_APPEND:
    case DSM_COPY:
    case DSM_EDIT:
        // Append, copy and edit start an edit; browse, cancel, delete, no-record and save end it.
        // Each of these messages is still passed on to the views.
        m_editing = true;
        break;
    case DSM_BROWSE:
    case DSM_CANCEL:
    case DSM_DELETE:
    case DSM_NORECORD:
    case DSM_SAVE:
        m_editing = false;
        break;
    case DSM_NEXT:
    case DSM_PRIOR:
        // Next and prior are not passed to any view while a record is edited, or when their lParam
        // is 0.
        if (m_editing || message.lParam == 0)
            return;
        break;
    default:
        break;
    }
    for (TgwxGridView* view : views())
        if (concerns(*view, message))
            view->windowProc(message);
}

// False when the property is; otherwise, with a connection, what the user's row says: usable
// users with bAllowExport may export; no row, or any error, refuses.
bool TgwxGrid::allowExport() const {
    // A false property refuses at once; without a connection the property, true at this point,
    // decides.
    if (!m_allowExport)
        return false;
    runtime::TgwxFormControl* control = formControl();
    db::Connection* connection = control ? control->connection() : nullptr;
    if (!connection)
        return m_allowExport;
    try {
        db::Result rows =
            common::OpenQuery(*connection,
                              QStringLiteral("SELECT sUserID,bAllowExport FROM smUser WITH(NOLOCK) "
                                             "WHERE sUserID = :sUserID AND bUsable = 1"),
                              {{QStringLiteral("sUserID"), control->functions().GetUserID()}});
        // The second column is bAllowExport, and non-zero allows. No usable row for the user
        // refuses.
        return rows.next() && rows.value(1).toInt() != 0;
    } catch (const std::exception&) {
        return false;
    }
}

void TgwxGrid::exportGrid(int format, const QString& fileName) {
    // Errors from the export reach the caller here, unlike exportFromMenu.
    exportGridView(*this, format, fileName);
}

void TgwxGrid::exportFromMenu(int format, const QString& filter) {
    try {
        // No file name is passed here; any error is shown in a warning box instead of leaving the
        // menu's slot.
        exportGridView(*this, format, {}, filter);
    } catch (const std::exception& error) {
        runtime::applicationMessageBox(QString::fromUtf8(error.what()), QStringLiteral("提示"),
                                       runtime::mbOK | runtime::mbIconWarning);
    }
}

void TgwxGrid::printGrid() {
    // Only the active level's view is printed, under that level's caption; nothing happens when no
    // view is active.
    if (TgwxGridView* view = activeView())
        GridPrinter(*view, activeLevelCaption()).preview(this);
}

void TgwxGrid::printGridToPdf(const QString& fileName) {
    if (TgwxGridView* view = activeView())
        GridPrinter(*view, activeLevelCaption()).printToPdf(fileName);
}

} // namespace qz::controls
