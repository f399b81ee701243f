// The grid over 1,000,000 rows in a dataset's row cache beside plain Qt: first paint and scroll to
// the end against QTableView over QStandardItemModel and over a minimal QAbstractTableModel of the
// same values; sorting by a text column and grouping by a column of 1,000 values against
// std::stable_sort of the rows with the same comparison; the footer sum against a plain loop; and
// the memory the grid keeps beyond the row cache.
#include "BenchSupport.h"
#include "RawDatabase.h"
#include "WidgetBenchSupport.h"
#include "controls/ControlClasses.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "data/DataClasses.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "data/sqllog/SqlLog.h"
#include "forms/TMainBaseForm.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/process/ProcessSetup.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <numeric>

using namespace qz;

namespace {

// Rows sets how many generated rows the row cache, both Qt models and every per-row memory figure
// cover. Runs is how many times each measurement repeats, keeping the fastest.
constexpr int Rows = 1000000;
constexpr int Runs = 3;
volatile double sumSink = 0; // keeps the anchor's sum from being optimised away

// Rows are generated by SQL, not by a loop of inserts.
void fillRows(QSqlDatabase& raw) {
    QSqlQuery query(raw);
    bench::check(query, query.exec(QStringLiteral("DELETE FROM smLinkAddress")));
    // The recursive CTE yields i from 0 to Rows - 1, one million rows. Names use (i * 7919) %
    // Rows, so their order is scrambled against the codes. sRemark takes 1,000 values from i %
    // 1000 and iOrderNo wraps at 977. For example, i = 3 gives code C0000003, name suffix 0023757,
    // group 0003 and order 3. The printf and WITH RECURSIVE forms are SQLite's.
    bench::check(
        query,
        query.exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, sRemark, iOrderNo) "
                "SELECT printf('{%08X-0000-0000-0000-000000000000}', i), printf('C%07d', i), "
                "printf('名称%07d', (i * 7919) % %2), printf('组%04d', i % 1000), i % 977 "
                "FROM n")
                .arg(Rows - 1)
                .arg(Rows)));
}

// The same values as plain Qt keeps them.
class MinimalModel : public QAbstractTableModel {
public:
    // Three columns are copied out of the row cache in visible order. The Qt baselines therefore
    // hold the same values in the same order as the grid, but keep them themselves.
    explicit MinimalModel(const db::RowCache& cache) {
        const int code = cache.indexOf(QStringLiteral("sLinkCode"));
        const int name = cache.indexOf(QStringLiteral("sLinkName"));
        const int order = cache.indexOf(QStringLiteral("iOrderNo"));
        for (int row = 0; row < cache.recordCount(); ++row) {
            const db::RowCache::Bookmark mark = cache.visibleRow(row);
            m_rows.push_back(
                {cache.valueAt(mark, code), cache.valueAt(mark, name), cache.valueAt(mark, order)});
        }
    }
    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only DisplayRole returns data; every other role gets an empty QVariant.
        return role == Qt::DisplayRole ? m_rows[size_t(index.row())][size_t(index.column())]
                                       : QVariant();
    }
    // standardModel and the footer-sum anchor read the copied rows through this.
    const std::vector<std::array<QVariant, 3>>& rows() const { return m_rows; }

private:
    std::vector<std::array<QVariant, 3>> m_rows;
};

std::unique_ptr<QStandardItemModel> standardModel(const MinimalModel& minimal) {
    // Every cell becomes its own QStandardItem holding the value's text: three million items, with
    // iOrderNo stored as a string.
    auto model = std::make_unique<QStandardItemModel>(minimal.rowCount(), 3);
    for (int row = 0; row < minimal.rowCount(); ++row)
        for (int column = 0; column < 3; ++column)
            model->setItem(
                row, column,
                new QStandardItem(minimal.rows()[size_t(row)][size_t(column)].toString()));
    return model;
}

// Setting the model, showing and painting; then scrolling to the end and painting.
std::pair<double, double> paintAndScroll(QAbstractItemView& view, QAbstractItemModel* model) {
    // Every view gets the same 800x600 area, so paint and scroll costs compare like for like.
    view.resize(800, 600);
    // First paint covers setModel, show and grab. grab renders the widget into a pixmap, which
    // forces a real paint.
    const double paint = bench::seconds([&] {
        view.setModel(model);
        view.show();
        view.grab();
    });
    // Scrolling to the last row and grabbing again times the jump plus the repaint at the end.
    const double scroll = bench::seconds([&] {
        view.scrollToBottom();
        view.grab();
    });
    view.hide();
    return {paint, scroll};
}

struct GridScreen {
    // Builds a data center, dataset and data source wired both ways on the form. The SQL selects
    // the four bench columns ordered by sLinkCode. The connection is set before Open, so the row
    // cache is full before any view exists.
    explicit GridScreen(db::Connection& connection) {
        auto* center = new data::TgwxDataCenter(&form);
        set = new data::TgwxDataSet(center);
        source = new data::TDataSource(&form);
        source->setDataSet(set);
        set->setRelationDataSource(source);
        set->oSQLOptions.setSql({QStringLiteral("SELECT sLinkCode, sLinkName, iOrderNo, sRemark "
                                                "FROM smLinkAddress ORDER BY sLinkCode")});
        form.formControl()->setDataCenter(center);
        center->SetConnection(&connection);
        set->Open();
    }
    // Creates a fresh grid on the form's base panel, adopts a DB table view and adds one column
    // per field in this order. That order gives the column indexes used in benchmark: 1 is
    // sLinkName, 2 is iOrderNo and 3 is sRemark.
    controls::TgwxGridDBTableView* makeView() {
        grid = new controls::TgwxGrid(form.basePanel());
        view = new controls::TgwxGridDBTableView(&form);
        grid->adoptComponent(view);
        view->dataController()->setDataSource(source);
        for (const QString& field : {QStringLiteral("sLinkCode"), QStringLiteral("sLinkName"),
                                     QStringLiteral("iOrderNo"), QStringLiteral("sRemark")}) {
            controls::TgwxGridColumn* column = view->createColumn();
            column->dataBinding()->setFieldName(field);
            column->setCaption(field);
        }
        grid->InitControl();
        return view;
    }

    forms::TMainBaseForm form;
    data::TgwxDataSet* set;
    data::TDataSource* source;
    // The grid and view stay null until makeView, and benchmark deletes the grid again at the end
    // of each run.
    controls::TgwxGrid* grid = nullptr;
    controls::TgwxGridDBTableView* view = nullptr;
};

// The rows are sorted by index using the grid's own compareGridValues, so the anchor makes the
// same comparisons. std::stable_sort keeps equal values in row order.
std::vector<int> sortedRows(const std::vector<const QVariant*>& values) {
    std::vector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return controls::compareGridValues(*values[size_t(a)], *values[size_t(b)]) < 0;
    });
    return order;
}

// These point into the cache's stored values, since valueAt returns a reference. Nothing is
// copied, and the order is the cache's visible row order.
std::vector<const QVariant*> columnValues(const db::RowCache& cache, const QString& field) {
    const int column = cache.indexOf(field);
    std::vector<const QVariant*> values(size_t(cache.recordCount()));
    for (int row = 0; row < cache.recordCount(); ++row)
        values[size_t(row)] = &cache.valueAt(cache.visibleRow(row), column);
    return values;
}

size_t heapInUse() {
    // mallinfo2().uordblks is the number of heap bytes malloc currently has handed out.
    return mallinfo2().uordblks;
}

void benchmark(const QString& connectionText) {
    auto connection = db::Connection::open(connectionText);
    db::installSchema(*connection);
    {
        // The raw handle exists only for the fill. Its scope ends before GridScreen opens the
        // dataset.
        test::RawDatabase raw(connectionText);
        fillRows(raw.database());
    }
    GridScreen screen(*connection);
    db::RowCache& cache = screen.set->rowCache();
    // The minimal model and the anchors all read the same row cache as the grid.
    const MinimalModel minimal(cache);
    const auto standard = standardModel(minimal);

    double standardPaint = 1e9, standardScroll = 1e9, minimalPaint = 1e9, minimalScroll = 1e9,
           gridPaint = 1e9, gridScroll = 1e9, gridSort = 1e9, anchorSort = 1e9, gridGroup = 1e9,
           anchorGroup = 1e9, gridSum = 1e9, anchorSum = 1e9;
    double sortedBytes = 0;
    double groupedBytes = 0;
    for (int run = 0; run < Runs; ++run) {
        {
            QTableView view;
            const auto [paint, scroll] = paintAndScroll(view, standard.get());
            standardPaint = std::min(standardPaint, paint);
            standardScroll = std::min(standardScroll, scroll);
        }
        {
            QTableView view;
            const auto [paint, scroll] = paintAndScroll(view, const_cast<MinimalModel*>(&minimal));
            minimalPaint = std::min(minimalPaint, paint);
            minimalScroll = std::min(minimalScroll, scroll);
        }
        // The baseline is taken with the row cache already filled, so the byte figures count only
        // what the grid adds on top of it.
        const size_t before = heapInUse();
        controls::TgwxGridDBTableView* view = nullptr;
        const double paint = bench::seconds([&] {
            view = screen.makeView();
            screen.grid->resize(800, 600);
            screen.grid->show();
            screen.grid->grab();
        });
        // Scrolling goes through the Qt view the grid site shows its rows in.
        QAbstractItemView* tree = view->site()->rowView();
        const double scroll = bench::seconds([&] {
            tree->scrollToBottom();
            screen.grid->grab();
        });
        gridPaint = std::min(gridPaint, paint);
        gridScroll = std::min(gridScroll, scroll);

        gridSort = std::min(gridSort, bench::seconds([&] {
                                // Column 1 is sLinkName, the scrambled text column.
                                view->columns().at(1)->setSortOrder(controls::soAscending);
                            }));
        view->model().indexOfSourceRow(0); // the reverse map too
        // The worst run is kept. For example, 40,000,000 extra bytes over 1,000,000 rows is 40.0
        // bytes per row.
        sortedBytes = std::max(sortedBytes, double(heapInUse() - before) / Rows);
        anchorSort = std::min(anchorSort, bench::seconds([&] {
                                  sortedRows(columnValues(cache, QStringLiteral("sLinkName")));
                              }));
        // The name sort is cleared before grouping by column 3, sRemark, with its 1,000 distinct
        // values.
        view->columns().at(1)->setSortOrder(controls::soNone);
        gridGroup =
            std::min(gridGroup, bench::seconds([&] { view->columns().at(3)->setGroupIndex(0); }));
        anchorGroup = std::min(anchorGroup, bench::seconds([&] {
                                   // The grouping anchor sorts sRemark values with the same
                                   // comparison.
                                   sortedRows(columnValues(cache, QStringLiteral("sRemark")));
                               }));
        // The name sort is put back inside the groups and the reverse map is built. After
        // painting, the grouped memory figure then covers the sort, the grouping and the laid-out
        // tree.
        view->columns().at(1)->setSortOrder(controls::soAscending);
        view->model().indexOfSourceRow(0);
        screen.grid->grab(); // the tree lays out the rows under the open groups
        groupedBytes = std::max(groupedBytes, double(heapInUse() - before) / Rows);
        // Column 2 is iOrderNo. Its footer is switched to a sum and then footerText(2) is timed.
        view->columns().at(2)->summary()->setProperty("FooterKind", int(controls::skSum));
        gridSum = std::min(gridSum, bench::seconds([&] { view->model().footerText(2); }));
        anchorSum = std::min(anchorSum, bench::seconds([&] {
                                 double total = 0;
                                 // The anchor sums the same iOrderNo values straight from the
                                 // copied rows.
                                 for (const auto& row : minimal.rows())
                                     total += row[2].toDouble();
                                 sumSink = total;
                             }));
        // Each run builds a fresh grid through makeView, so every run measures a first paint from
        // scratch.
        delete screen.grid; // and its view
    }
    std::printf("%d rows, best of %d        QStandardItemModel ms  minimal model ms  grid ms  "
                "grid/minimal\n",
                Rows, Runs);
    // Times print in milliseconds, and each ratio is grid time over minimal-model time.
    std::printf("  first paint                %10.1f %16.1f %9.1f %8.2fx\n", standardPaint * 1e3,
                minimalPaint * 1e3, gridPaint * 1e3, gridPaint / minimalPaint);
    std::printf("  scroll to the end          %10.1f %16.1f %9.1f %8.2fx\n", standardScroll * 1e3,
                minimalScroll * 1e3, gridScroll * 1e3, gridScroll / minimalScroll);
    std::printf("                             std::stable_sort ms   grid ms   ratio\n");
    std::printf("  sort by a text column      %10.1f %14.1f %8.2fx\n", anchorSort * 1e3,
                gridSort * 1e3, gridSort / anchorSort);
    std::printf("  group, 1,000 groups        %10.1f %14.1f %8.2fx\n", anchorGroup * 1e3,
                gridGroup * 1e3, gridGroup / anchorGroup);
    std::printf("  footer sum (plain loop)    %10.1f %14.1f %8.2fx\n", anchorSum * 1e3,
                gridSum * 1e3, gridSum / anchorSum);
    std::printf("  memory beyond the row cache, bytes per row: %.1f sorted (Qt's table header "
                "included), %.1f grouped and painted (Qt's tree items included)\n",
                sortedBytes, groupedBytes);
}

} // namespace

int main(int argc, char* argv[]) {
    // The grid reads rows the same from every backend once they are in the row cache: SQLite only.
    return bench::runWidgetBenchmark(argc, argv, benchmark, false);
}
