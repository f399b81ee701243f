#include "controls/grid/GridHeaderMenu.h"

#include "controls/grid/GridLayoutFile.h"
#include "controls/grid/GridMessageText.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridView.h"
#include "controls/gridexport/GridExportFormat.h"

#include <QHeaderView>

namespace qz::controls {

namespace {

// Runs a layout action asked for from the menu, telling the user why it failed.
void runLayoutAction(TgwxGridView& view, void (TgwxGridView::*action)()) {
    try {
        (view.*action)();
    } catch (const std::exception& error) {
        showLayoutFailure(error);
    }
}

} // namespace

GridHeaderMenu::GridHeaderMenu(TgwxGridView& view, int section)
    : m_view(view)
    , m_section(section)
    , m_column(view.columns().at(section)) {
    addColumnItems();
    addColumnChooser();
    addFreezeItem();
    addBatchItems();
    addLayoutItems();
    addExportItems();
}

// Sorting and grouping by the column, best fit and hiding.
void GridHeaderMenu::addColumnItems() {
    TgwxGridColumn* column = m_column;
    m_menu.addAction(QStringLiteral("升序排序"), [column] { column->setSortOrder(soAscending); });
    m_menu.addAction(QStringLiteral("降序排序"), [column] { column->setSortOrder(soDescending); });
    m_menu.addAction(QStringLiteral("取消排序"), [column] { column->setSortOrder(soNone); });
    m_menu.addSeparator();
    TgwxGridView* view = &m_view;
    if (column->groupIndex() < 0)
        m_menu.addAction(QStringLiteral("按此列分组"), [view, column] { view->groupBy(column); });
    else
        m_menu.addAction(QStringLiteral("取消分组"), [column] { column->setGroupIndex(-1); });
    GridTableSite* site = m_view.site();
    const int section = m_section;
    m_menu.addAction(QStringLiteral("最佳宽度"), [site, section] {
        if (auto* table = qobject_cast<QTableView*>(site->rowView()))
            table->resizeColumnToContents(section);
        else
            site->treeView()->resizeColumnToContents(section);
    });
    m_menu.addAction(QStringLiteral("隐藏此列"), [column] { column->setVisible(false); });
}

// Every column, ticked while shown: the user shows and hides them here; and the footer.
void GridHeaderMenu::addColumnChooser() {
    QMenu* chooser = m_menu.addMenu(QStringLiteral("选择列"));
    for (TgwxGridColumn* column : m_view.columns()) {
        QAction* item =
            chooser->addAction(column->caption().isEmpty() ? column->key() : column->caption());
        item->setCheckable(true);
        item->setChecked(column->visible());
        QObject::connect(item, &QAction::toggled, column, &TgwxGridColumn::setVisible);
    }
    TgwxGridViewOptions* options = m_view.optionsView();
    QAction* footer = m_menu.addAction(QStringLiteral("显示合计行"));
    footer->setCheckable(true);
    footer->setChecked(options->Footer);
    QObject::connect(footer, &QAction::toggled, options, [options](bool shown) {
        options->Footer = shown;
        Q_EMIT options->changed();
    });
}

// Flat rows keep the columns up to this one in place while they scroll sideways. A banded
// view's columns share their records' lines with the rest of their band: they do not freeze.
void GridHeaderMenu::addFreezeItem() {
    if (m_view.model().isGrouped() || m_view.bands())
        return;
    GridTableSite* site = m_view.site();
    const int upTo = site->header()->visualIndex(m_section) + 1;
    if (site->frozenColumns() == upTo)
        m_menu.addAction(QStringLiteral("取消冻结"), [site] { site->setFrozenColumns(0); });
    else
        m_menu.addAction(QStringLiteral("冻结至此列"),
                         [site, upTo] { site->setFrozenColumns(upTo); });
}

void GridHeaderMenu::addBatchItems() {
    TgwxGridView* view = &m_view;
    m_menu.addSeparator();
    m_menu.addAction(QStringLiteral("选择批处理模板(&B)"), [view] { view->selectBatchTemplate(); })
        ->setEnabled(m_view.offersBatchModify());
    m_menu.addAction(QStringLiteral("应用批处理(&A)"), [view] { runBatchTemplate(*view); })
        ->setEnabled(m_view.offersBatchModify() && m_view.batchTemplateReady());
}

// Removing a layout is refused to users who may not export the grid's data.
void GridHeaderMenu::addLayoutItems() {
    TgwxGridView* view = &m_view;
    m_menu.addSeparator();
    m_menu.addAction(QStringLiteral("保存设置(&S)"),
                     [view] { runLayoutAction(*view, &TgwxGridView::saveLayout); });
    m_menu.addAction(QStringLiteral("读取设置(&R)"),
                     [view] { runLayoutAction(*view, &TgwxGridView::readLayout); });
    m_menu
        .addAction(QStringLiteral("删除设置(&D)"),
                   [view] { runLayoutAction(*view, &TgwxGridView::deleteLayout); })
        ->setEnabled(!m_view.grid() || m_view.grid()->allowExport());
}

// The grid's exports, each with its fixed filter, and its print preview; only for users who may
// export.
void GridHeaderMenu::addExportItems() {
    TgwxGrid* shownBy = m_view.grid();
    if (!shownBy)
        return;
    const bool mayExport = shownBy->allowExport();
    m_menu.addSeparator();
    for (const auto& [format, key] : {std::pair{GridExportFormat::Excel, "ExportGridToExcel"},
                                      std::pair{GridExportFormat::Html, "ExportGridToHTML"},
                                      std::pair{GridExportFormat::Xml, "ExportGridToXML"},
                                      std::pair{GridExportFormat::Text, "ExportGridToText"}})
        m_menu
            .addAction(gridMessageText(m_view.formControl(), QLatin1StringView(key)),
                       [shownBy, format] {
                           shownBy->exportFromMenu(int(format), gridExportHeaderFilter(format));
                       })
            ->setEnabled(mayExport);
    m_menu
        .addAction(gridMessageText(m_view.formControl(), QStringLiteral("PrintGrid")), shownBy,
                   &TgwxGrid::printGrid)
        ->setEnabled(mayExport);
}

} // namespace qz::controls
