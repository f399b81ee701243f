// Exporting a grid of 100,000 rows and 10 columns (texts, a currency, a date and a time, read in
// place from a dataset's row cache) to an .xlsx workbook, beside libxlsxwriter writing the same
// cells in a plain loop: the same strings and numbers, prepared before the clock starts, with the
// same header, number format and footer. The ratio is the cost of reading the rows as the user
// sees them and of the writer around the library.
#include "BenchSupport.h"
#include "RawDatabase.h"
#include "WidgetBenchSupport.h"
#include "controls/ControlClasses.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "controls/gridexport/GridExportFile.h"
#include "controls/gridexport/GridShownRows.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "forms/TMainBaseForm.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <variant>
#include <xlsxwriter.h>

using namespace qz;
using namespace Qt::StringLiterals;

namespace {

// Number of rows the recursive statement in fillRows inserts: the counter runs from 0 to Rows - 1,
// so the grid and the plain loop both see exactly Rows data lines.
constexpr int Rows = 100000;
// Every measurement keeps the fastest of Runs runs, so a single slow run caused by a cold cache or
// the first file creation does not decide the result.
constexpr int Runs = 3;

// One grid column per pair: the field it binds, which also serves as its caption, and the
// properties class that decides how the cell is shown. Entry 4, iOrderNo, is the currency column
// whose footer is set to a sum in ExportScreen, so reordering this table moves that sum to another
// field.
const std::array<std::pair<const char*, const char*>, 10> columns = {{
    {"sLinkCode", "TgwxTextEditProperties"},
    {"sLinkName", "TgwxTextEditProperties"},
    {"sLinkAddress", "TgwxTextEditProperties"},
    {"sRemark", "TgwxTextEditProperties"},
    {"iOrderNo", "TgwxCurrencyEditProperties"},
    {"sCreator", "TgwxTextEditProperties"},
    {"tCreateTime", "TgwxDateEditProperties"},
    {"sUpdateMan", "TgwxTextEditProperties"},
    {"tUpdateTime", "TgwxTimeEditProperties"},
    {"usmLinkAddressGUID", "TgwxTextEditProperties"},
}};

// The statement holds printf formats ("%02d"), which QString::arg would take for its own
// markers: the numbers are joined in instead.
void fillRows(QSqlDatabase& raw) {
    // Runs on the raw connection rather than the framework's, so the fill costs no framework time
    // and does not touch the row cache the export will read.
    QSqlQuery query(raw);
    // Emptying the table first keeps the count at Rows when the benchmark runs again on the same
    // database, and avoids duplicate keys from an earlier fill.
    bench::check(query, query.exec(QStringLiteral("DELETE FROM smLinkAddress")));
    // Upper bound of the recursion: with Rows = 100000 the counter stops at 99999.
    const QString last = QString::number(Rows - 1);
    // Modulus for the name number: (i * 7919) % Rows stays within 0..Rows-1 but no longer follows
    // the code order; for example i = 13 gives 102947 % 100000 = 2947.
    const QString rows = QString::number(Rows);
    // A single INSERT ... SELECT builds every row inside the database. As a traced example, i = 25
    // gives parent group 25 / 10 = 2, so each group of ten rows shares one usmLinkAddressGUID. It
    // also gives iOrderNo 25 and creation time 2024-02-26 08:30:00, from month 1 + 25 % 12 and day
    // 1 + 25 % 28.
    bench::check(
        query,
        query.exec(
            u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "_s + last +
            u") INSERT INTO smLinkAddress (uGUID, usmLinkAddressGUID, sLinkCode, sLinkName, "
            "sLinkAddress, sRemark, iOrderNo, sCreator, tCreateTime, sUpdateMan, tUpdateTime) "
            "SELECT printf('{%08X-0000-0000-0000-000000000000}', i), "
            "printf('{%08X-0000-0000-0000-000000000001}', i / 10), printf('C%07d', i), "
            "printf('名称%07d', (i * 7919) % "_s +
            rows +
            u"), printf('https://example.org/links/%d', i), printf('组%04d', i % 1000), "
            "i % 977, printf('用户%02d', i % 50), "
            "printf('2024-%02d-%02d 08:30:00', 1 + i % 12, 1 + i % 28), printf('用户%02d', i % "
            "37), "
            "printf('2025-01-01 %02d:%02d:%02d', i % 24, i % 60, (i * 7) % 60) FROM n"_s));
}

// Builds a form whose data center, dataset and data source feed a DB table view inside a grid. The
// view's columns and footer match the columns table.
struct ExportScreen {
    explicit ExportScreen(db::Connection& connection) {
        auto* center = new data::TgwxDataCenter(&form);
        auto* set = new data::TgwxDataSet(center);
        auto* source = new data::TDataSource(&form);
        source->setDataSet(set);
        set->setRelationDataSource(source);
        // Ordering by sLinkCode makes the grid lines follow the generated codes C0000000, C0000001
        // and so on.
        set->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLinkAddress ORDER BY sLinkCode")});
        form.formControl()->setDataCenter(center);
        // The center receives the connection before the set is opened, so Open has a database to
        // run its statement against.
        center->SetConnection(&connection);
        set->Open();
        auto* grid = new controls::TgwxGrid(form.basePanel());
        // The view is parented to the form, so the form owns it, and the grid then adopts it as
        // its view.
        view = new controls::TgwxGridDBTableView(&form);
        grid->adoptComponent(view);
        view->dataController()->setDataSource(source);
        // Columns are created in table order, so the index a column has in view->columns() is its
        // index in the columns table.
        for (const auto& [field, kind] : columns) {
            controls::TgwxGridColumn* column = view->createColumn();
            column->dataBinding()->setFieldName(QString::fromLatin1(field));
            column->setCaption(QString::fromLatin1(field));
            column->setPropertiesClassName(QString::fromLatin1(kind));
        }
        // Index 4 is iOrderNo, so the footer sums the currency column. Footer must also be
        // switched on below for that sum to appear in the shown rows.
        view->columns().at(4)->summary()->FooterKind = controls::skSum;
        view->optionsView()->Footer = true;
        // Called once every column, its binding, its properties class and the footer are in place.
        grid->InitControl();
    }

    // Owns every object built in the constructor through Qt parenting. view does not own anything
    // and stays valid only while form lives.
    forms::TMainBaseForm form;
    controls::TgwxGridDBTableView* view;
};

using Cell = std::variant<std::string, double>;

// The cells the export writes, as the plain loop gets them.
struct PreparedCells {
    // Flattens the shown rows into one vector in row-major order, so the cell at row r and column
    // c sits at r * width + c.
    explicit PreparedCells(const controls::GridShownRows& rows) {
        for (const controls::ShownColumn& column : rows.columns())
            captions.push_back(column.caption.toStdString());
        // The same vector is reused for every line; readCells refills it with the cells of line
        // at.
        std::vector<controls::ShownCell> line;
        for (int at = 0; at < rows.lineCount(); ++at) {
            rows.readCells(at, line);
            // Numeric cells stay as doubles and the others become UTF-8 strings, so the timed
            // plain loop does no QString conversion.
            for (const controls::ShownCell& cell : line)
                cells.push_back(cell.numeric ? Cell(cell.number) : Cell(cell.text.toStdString()));
        }
        for (const QString& text : rows.footer())
            footer.push_back(text.toStdString());
    }
    std::vector<std::string> captions;
    std::vector<Cell> cells;
    std::vector<std::string> footer;
};

// Lays out the same sheet as the export: captions in row 0, data in rows 1 to rows, footer in row
// rows + 1.
void writePlainLoop(const PreparedCells& prepared, const QString& path) {
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    // Bold is used for the header and footer cells; the "0.00" format is used for every numeric
    // data cell.
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* decimals = workbook_add_format(workbook);
    format_set_num_format(decimals, "0.00");
    const size_t width = prepared.captions.size();
    for (size_t column = 0; column < width; ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), prepared.captions[column].c_str(),
                               bold);
    // Row count recovered from the flat vector: 1,000,000 cells / 10 columns = 100,000 rows.
    const size_t rows = prepared.cells.size() / width;
    for (size_t row = 0; row < rows; ++row)
        for (size_t column = 0; column < width; ++column) {
            const Cell& cell = prepared.cells[row * width + column];
            // Empty strings are skipped, so those cells stay blank instead of being written as
            // empty text.
            if (const auto* number = std::get_if<double>(&cell))
                worksheet_write_number(sheet, lxw_row_t(row + 1), lxw_col_t(column), *number,
                                       decimals);
            else if (const auto& text = std::get<std::string>(cell); !text.empty())
                worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(column), text.c_str(),
                                       nullptr);
        }
    // The footer goes directly under the last data row; with 100,000 rows that is row index
    // 100001.
    for (size_t column = 0; column < prepared.footer.size(); ++column)
        worksheet_write_string(sheet, lxw_row_t(rows + 1), lxw_col_t(column),
                               prepared.footer[column].c_str(), bold);
    // The workbook is written to disk here. Any result other than LXW_NO_ERROR becomes an
    // exception, so a failed write cannot pass for a fast run.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("the plain loop could not write its workbook");
}

void benchmark(const QString& connectionText) {
    // Runs before any grid is built, so that class names such as TgwxCurrencyEditProperties given
    // to setPropertiesClassName are registered.
    controls::registerControlClasses();
    auto connection = db::Connection::open(connectionText);
    db::installSchema(*connection);
    {
        test::RawDatabase raw(connectionText);
        fillRows(raw.database());
    }
    ExportScreen screen(*connection);
    QTemporaryDir directory;
    const QString ours = directory.filePath(QStringLiteral("grid.xlsx"));
    const QString plain = directory.filePath(QStringLiteral("plain.xlsx"));
    // Built once, before any timing, from the same view. This keeps reading and conversion out of
    // the plain loop's time.
    const PreparedCells prepared{controls::GridShownRows(*screen.view)};
    // Starting at 1e9 lets the first std::min take the first run's time.
    double exportSeconds = 1e9;
    double plainSeconds = 1e9;
    double readSeconds = 1e9;
    for (int run = 0; run < Runs; ++run) {
        // Times only building the shown rows and reading every line, without writing a file. This
        // is the share of the export time printed below.
        readSeconds = std::min(readSeconds, bench::seconds([&] {
                                   const controls::GridShownRows rows(*screen.view);
                                   std::vector<controls::ShownCell> line;
                                   for (int at = 0; at < rows.lineCount(); ++at)
                                       rows.readCells(at, line);
                               }));
        // The export builds its own GridShownRows inside the timing, so the reading cost is
        // counted again here.
        exportSeconds =
            std::min(exportSeconds, bench::seconds([&] {
                         const controls::GridShownRows rows(*screen.view);
                         controls::writeGridExport(rows, controls::GridExportFormat::Excel, ours,
                                                   QStringLiteral("links"));
                     }));
        plainSeconds =
            std::min(plainSeconds, bench::seconds([&] { writePlainLoop(prepared, plain); }));
    }
    std::printf("%d rows x %zu columns to .xlsx, best of %d   plain libxlsxwriter loop ms  "
                "grid export ms  ratio\n",
                Rows, columns.size(), Runs);
    // The empty string padded to 44 places lines the numbers up under the header. The ratio is
    // export over plain: 600 ms against 200 ms prints 3.00x.
    std::printf("  %*s%10.1f %15.1f %7.2fx\n", 44, "", plainSeconds * 1e3, exportSeconds * 1e3,
                exportSeconds / plainSeconds);
    std::printf("  of which reading the cells as shown: %.1f ms\n", readSeconds * 1e3);
    // Sizes are read from the files of the last run, in units of 1e6 bytes, before QTemporaryDir
    // deletes the directory on return.
    std::printf("  file sizes: plain %.1f MB, grid export %.1f MB\n", QFile(plain).size() / 1e6,
                QFile(ours).size() / 1e6);
}

} // namespace

int main(int argc, char* argv[]) {
    // The export reads rows the same from every backend once they are in the row cache: SQLite
    // only.
    return bench::runWidgetBenchmark(argc, argv, benchmark, false);
}
