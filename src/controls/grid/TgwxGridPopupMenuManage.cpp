/*
 * Gives a grid one context menu that holds the framework's items (save layout, expand, collapse,
 * exports, print, batch templates) after any items the form designed. The manager takes over the
 * grid's designed menu or makes its own, tags each action through a dynamic property, and opens
 * the menu from an event filter on the grid's context-menu events. Before each showing it shows or
 * hides items by the active view's grouping and the grid's export permission, and it enables the
 * batch items by the view's template state. A chosen item acts on the active view or goes out as a
 * signal.
 */
#include "controls/grid/TgwxGridPopupMenuManage.h"

#include "controls/grid/GridLayoutFile.h"
#include "controls/grid/GridMessageText.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/TgwxGrid.h"
#include "runtime/TgwxFormControl.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <array>

namespace qz::controls {

namespace {

// Actions carry their tag in this dynamic property, so designed actions without one read as tag 0.
const char* const tagProperty = "Tag";

struct MenuItem {
    int tag;
    QStringView key;
};

// In the order they are added, each captioned by the text of its key.
constexpr std::array<MenuItem, 10> framedItems = {{
    {TgwxGridPopupMenuManage::SaveSettingTag, u"SaveGridSetting"},
    {TgwxGridPopupMenuManage::FullExpandTag, u"FullExpand"},
    {TgwxGridPopupMenuManage::FullCollapseTag, u"FullCollapse"},
    {TgwxGridPopupMenuManage::ExportExcelTag, u"ExportGridToExcel"},
    {TgwxGridPopupMenuManage::ExportHtmlTag, u"ExportGridToHTML"},
    {TgwxGridPopupMenuManage::ExportTextTag, u"ExportGridToText"},
    {TgwxGridPopupMenuManage::ExportXmlTag, u"ExportGridToXML"},
    {TgwxGridPopupMenuManage::PrintTag, u"PrintGrid"},
    {TgwxGridPopupMenuManage::SelectBatchTemplateTag, u"SelectBatchUpdateTemplate"},
    {TgwxGridPopupMenuManage::ApplyBatchTemplateTag, u"ApplyBatchUpdate"},
}};

// The export format that an export item asks for; -1 for the other items.
int exportFormatOf(int tag) {
    switch (tag) {
    case TgwxGridPopupMenuManage::ExportHtmlTag:
        return 0;
    case TgwxGridPopupMenuManage::ExportXmlTag:
        return 1;
    case TgwxGridPopupMenuManage::ExportTextTag:
        return 2;
    case TgwxGridPopupMenuManage::ExportExcelTag:
        return 3;
    default:
        return -1;
    }
}

// An inclusive range of tag values, so the order of the tags decides which items count; the
// separator is included and is shown only for grouped views.
bool isGroupItem(int tag) {
    return tag >= TgwxGridPopupMenuManage::FullExpandTag &&
           tag <= TgwxGridPopupMenuManage::SeparatorTag;
}

// Print is shown and hidden together with the exports.
bool isExportItem(int tag) {
    return exportFormatOf(tag) >= 0 || tag == TgwxGridPopupMenuManage::PrintTag;
}

} // namespace

TgwxGridPopupMenuManage::TgwxGridPopupMenuManage(TgwxGrid* grid)
    : QObject(grid)
    , m_grid(grid) {
    // Context-menu events reach this filter before the grid handles them.
    grid->installEventFilter(this);
}

QMenu* TgwxGridPopupMenuManage::menu() const {
    return m_menu;
}

int TgwxGridPopupMenuManage::tagOf(const QAction* item) {
    return item ? item->property(tagProperty).toInt() : 0;
}

void TgwxGridPopupMenuManage::setTag(QAction* item, int tag) {
    item->setProperty(tagProperty, tag);
}

QAction* TgwxGridPopupMenuManage::item(int tag) const {
    if (!m_menu)
        return nullptr;
    const QList<QAction*> items = m_menu->actions();
    const auto found = std::find_if(items.begin(), items.end(),
                                    [tag](const QAction* item) { return tagOf(item) == tag; });
    return found != items.end() ? *found : nullptr;
}

void TgwxGridPopupMenuManage::build(runtime::TgwxFormControl* formControl) {
    // The menu is taken only once; later calls only add the items still missing.
    if (!m_menu)
        takeMenu();
    // Framework items are added only under a form control that has a main form control.
    if (formControl && formControl->mainFormControl())
        addItems(*formControl);
}

// A designed menu gets a separator before the framework's items; the grid no longer shows it by
// itself, the manager does. Without one the menu belongs to the base form, as a designed one
// would.
void TgwxGridPopupMenuManage::takeMenu() {
    if (auto* designed = qobject_cast<QMenu*>(m_grid->popupMenu())) {
        m_menu = designed;
        // The separator is tagged, so it is found and shown or hidden like the framework's items.
        setTag(m_menu->addSeparator(), SeparatorTag);
    } else {
        auto* baseForm = qobject_cast<QWidget*>(m_grid->owningBaseForm());
        // Without a base form widget, the grid itself parents the menu.
        m_menu = new QMenu(baseForm ? baseForm : m_grid.data());
    }
    // The grid's own popup is cleared, so only this manager shows the menu.
    m_grid->setPopupMenu(nullptr);
    // Items are set up again each time the menu is about to show.
    connect(m_menu, &QMenu::aboutToShow, this, &TgwxGridPopupMenuManage::prepareItems);
}

void TgwxGridPopupMenuManage::addItems(runtime::TgwxFormControl& formControl) {
    for (const MenuItem& framed : framedItems) {
        // Tags already in the menu are skipped, so build can run again without doubling items.
        if (item(framed.tag))
            continue;
        QAction* added = m_menu->addAction(gridMessageText(&formControl, framed.key.toString()));
        setTag(added, framed.tag);
        // Batch templates wait until the menu opens over a view that offers one.
        added->setEnabled(framed.tag != SelectBatchTemplateTag &&
                          framed.tag != ApplyBatchTemplateTag);
        // Each action passes on its own tag, captured by value.
        connect(added, &QAction::triggered, this, [this, tag = framed.tag] { itemChosen(tag); });
    }
}

void TgwxGridPopupMenuManage::popup(const QPoint& globalPos) {
    // An empty menu is not shown.
    if (m_menu && !m_menu->actions().isEmpty())
        m_menu->popup(globalPos);
}

// A right click anywhere on the grid that nothing inside took (the header has its own menu).
bool TgwxGridPopupMenuManage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid.data() && event->type() == QEvent::ContextMenu && m_menu &&
        !m_menu->actions().isEmpty()) {
        popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        // The event is consumed, so the grid does nothing more with it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TgwxGridPopupMenuManage::prepareItems() {
    // Handlers of OnPopup run before any item is shown, hidden or enabled.
    Q_EMIT OnPopup(m_grid);
    TgwxGridView* view = m_grid ? m_grid->activeView() : nullptr;
    // With no active view, or with two actions or fewer, items keep their current state.
    if (!view || !m_menu || m_menu->actions().size() <= 2)
        return;
    const bool grouped = view->isGrouped();
    const bool mayExport = m_grid->allowExport();
    for (QAction* each : m_menu->actions()) {
        const int tag = tagOf(each);
        if (isGroupItem(tag))
            each->setVisible(grouped);
        else if (isExportItem(tag))
            each->setVisible(mayExport);
        else if (tag == SelectBatchTemplateTag)
            each->setEnabled(view->offersBatchModify());
        else if (tag == ApplyBatchTemplateTag)
            each->setEnabled(view->offersBatchModify() && view->batchTemplateReady());
    }
}

void TgwxGridPopupMenuManage::itemChosen(int tag) {
    // The four exports go out as one signal with the format number; ExportXmlTag, for example,
    // sends 1.
    if (const int format = exportFormatOf(tag); format >= 0) {
        Q_EMIT exportRequested(format);
        return;
    }
    switch (tag) {
    case SaveSettingTag:
        saveActiveLayout();
        break;
    case FullExpandTag:
        groupsOfActiveView(true);
        break;
    case FullCollapseTag:
        groupsOfActiveView(false);
        break;
    case PrintTag:
        Q_EMIT printRequested();
        break;
    case SelectBatchTemplateTag:
        Q_EMIT selectBatchTemplateRequested();
        break;
    case ApplyBatchTemplateTag:
        Q_EMIT applyBatchTemplateRequested();
        break;
    default:
        break;
    }
}

void TgwxGridPopupMenuManage::groupsOfActiveView(bool expanded) {
    TgwxGridView* view = m_grid ? m_grid->activeView() : nullptr;
    if (!view)
        return;
    // Every group is expanded or collapsed at once through the site's tree view.
    QTreeView* rows = view->site()->treeView(); // groups are shown in the tree
    if (expanded)
        rows->expandAll();
    else
        rows->collapseAll();
}

void TgwxGridPopupMenuManage::saveActiveLayout() {
    TgwxGridView* view = m_grid ? m_grid->activeView() : nullptr;
    if (!view)
        return;
    try {
        view->saveLayout();
    } catch (const std::exception& error) {
        // A failed save is shown to the user instead of propagating out of the triggered action.
        showLayoutFailure(error);
    }
}

} // namespace qz::controls
