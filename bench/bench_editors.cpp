// The editor layer beside plain Qt: opening a form file of 200 bound, styled editors against
// building 200 labelled line edits in code, and scrolling 10,000 rows under 50 bound editors
// against QDataWidgetMapper over a QSqlQueryModel of the same rows.
#include "BenchSupport.h"
#include "RawDatabase.h"
#include "controls/ControlClasses.h"
#include "data/DataClasses.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "forms/BaseFormClasses.h"
#include "forms/TMainBaseForm.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SequentialGuid.h"
#include "platform/process/ProcessSetup.h"
#include "platform/vcl/FormReader.h"
#include "relations/RelationClasses.h"

#include <QApplication>
#include <QDataWidgetMapper>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

using namespace qz;

namespace {

// FormEditors sets how many editors the form-open test builds. ScrollRows is the number of rows
// inserted and stepped through. ScrollEditors is the number of bound editors in the scroll test,
// and Runs is the number of runs the best time is taken from.
constexpr int FormEditors = 200;
constexpr int ScrollRows = 10000;
constexpr int ScrollEditors = 50;
constexpr int Runs = 3;
// Editors cycle through these fields by index, both in the form file's DataField and in the
// mapper's columns, so both sides bind the same columns.
const QStringList scrollFields = {QStringLiteral("sLinkCode"), QStringLiteral("sLinkName"),
                                  QStringLiteral("sLinkAddress"), QStringLiteral("sRemark"),
                                  QStringLiteral("iOrderNo")};

// A form file with a dataset on the link addresses and `editors` editors bound to it, cycling
// through the fields.
QByteArray formFile(int editors) {
    // The dataset has AutoOpen set to False. scrollDataSet opens it itself after giving the data
    // center a connection. The dataset's SQL uses the same ORDER BY uGUID as the mapper's query.
    QString xml = QStringLiteral(
        "<form class=\"TMainBaseForm\" name=\"FrmBench\">"
        "<object class=\"TgwxDataCenter\" name=\"dcMain\">"
        "<object class=\"TgwxRelationGroup\" name=\"rgMain\"/>"
        "<object class=\"TgwxDataSet\" name=\"dsLinks\"><property "
        "name=\"AutoOpen\">False</property>"
        "<property name=\"oSQLOptions\"><property name=\"SQL\"><item>SELECT * FROM smLinkAddress "
        "ORDER BY uGUID</item></property><property name=\"TableName\">smLinkAddress</property>"
        "</property></object></object>"
        "<object class=\"TDataSource\" name=\"dtsLinks\"><property name=\"DataSet\" "
        "ref=\"dsLinks\"/></object>");
    for (int i = 0; i < editors; ++i) {
        // The editors form four columns 250 px apart and rows 25 px apart. For example, i = 5
        // gives Left 350, Top 35 and field scrollFields[0], sLinkCode.
        xml += QStringLiteral("<object class=\"TgwxDBTextEdit\" name=\"ed%1\">"
                              "<property name=\"Left\">%2</property><property name=\"Top\">%3"
                              "</property><property name=\"DataBinding\"><property "
                              "name=\"DataSource\" ref=\"dtsLinks\"/><property name=\"DataField\">"
                              "%4</property></property><property name=\"EditLabel\"><property "
                              "name=\"Caption\">字段%1</property></property></object>")
                   .arg(i)
                   .arg(100 + 250 * (i % 4))
                   .arg(10 + 25 * (i / 4))
                   .arg(scrollFields[i % scrollFields.size()]);
    }
    // The FormControl property points the form at dcMain by ref and is appended after all editors.
    xml += QStringLiteral("<property name=\"FormControl\"><property name=\"DataCenter\" "
                          "ref=\"dcMain\"/></property></form>");
    // The captions contain non-ASCII text, so the XML goes out as UTF-8.
    return xml.toUtf8();
}

void benchmarkFormOpen() {
    const QByteArray file = formFile(FormEditors);
    // The baseline builds the same layout by hand. Each label sits at x 24 and is 76 px wide,
    // ending exactly where its edit starts at x 100, and becomes the edit's buddy.
    const double plain = qz::bench::bestSeconds(Runs, [] {
        QWidget form;
        for (int i = 0; i < FormEditors; ++i) {
            auto* label = new QLabel(QStringLiteral("字段%1").arg(i), &form);
            auto* edit = new QLineEdit(&form);
            label->setGeometry(24 + 250 * (i % 4), 10 + 25 * (i / 4), 76, 20);
            edit->setGeometry(100 + 250 * (i % 4), 10 + 25 * (i / 4), 121, 21);
            label->setBuddy(edit);
        }
    });
    // The file is built once outside the timed lambda, so only reading it into a fresh
    // TMainBaseForm is timed.
    const double ours = qz::bench::bestSeconds(Runs, [&file] {
        forms::TMainBaseForm form;
        vcl::FormReader(&form).read(file, QStringLiteral("bench.xml"));
    });
    std::printf("form of %d editors, best of %d   plain Qt s  form file s    ratio\n", FormEditors,
                Runs);
    // A ratio above 1 means opening the form file took longer than building the widgets in code.
    std::printf("  open                              %10.4f %10.4f %7.2fx\n", plain, ours,
                ours / plain);
}

void fillRows(db::Connection& connection) {
    // Clearing first means each backend starts from exactly ScrollRows rows, whatever an earlier
    // run left behind.
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
    // The inserts share one transaction and are committed once, after the loop.
    db::Transaction transaction(connection);
    // Row i gets code L<i> and iOrderNo i, and a new sequential GUID orders the rows by insertion.
    for (int i = 0; i < ScrollRows; ++i)
        connection.execute(QStringLiteral("INSERT INTO smLinkAddress (uGUID, sLinkCode, "
                                          "sLinkName, sLinkAddress, sRemark, iOrderNo) VALUES "
                                          "(:g, :c, :n, :a, :r, :o)"),
                           {{QStringLiteral("g"), db::newSequentialGuid()},
                            {QStringLiteral("c"), QStringLiteral("L%1").arg(i)},
                            {QStringLiteral("n"), QStringLiteral("名称%1").arg(i)},
                            {QStringLiteral("a"), QStringLiteral("http://example/%1").arg(i)},
                            {QStringLiteral("r"), QStringLiteral("备注 %1").arg(i)},
                            {QStringLiteral("o"), i}});
    transaction.commit();
}

double scrollMapper(QSqlDatabase& raw) {
    QSqlQueryModel model;
    // The query orders by uGUID, as the form's dataset does, so both sides walk the same rows in
    // the same order.
    model.setQuery(QStringLiteral("SELECT * FROM smLinkAddress ORDER BY uGUID"), raw);
    // Every row is fetched before timing, so the timed loop measures navigation only, not lazy
    // fetching.
    while (model.canFetchMore())
        model.fetchMore();
    QWidget form;
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    for (int i = 0; i < ScrollEditors; ++i) {
        auto* edit = new QLineEdit(&form);
        // record().indexOf turns each field name into the model column the editor is mapped to.
        mapper.addMapping(edit, model.record().indexOf(scrollFields[i % scrollFields.size()]));
    }
    // The mapper starts on row 0 and the loop starts at 1, so there are ScrollRows - 1 moves.
    // scrollDataSet makes the same 9,999 moves.
    mapper.toFirst();
    return qz::bench::seconds([&] {
        for (int row = 1; row < ScrollRows; ++row)
            mapper.toNext();
    });
}

double scrollDataSet(db::Connection& connection) {
    forms::TMainBaseForm form;
    // Reading the form, connecting and opening are all untimed; only the Next loop below is
    // measured.
    vcl::FormReader(&form).read(formFile(ScrollEditors), QStringLiteral("bench.xml"));
    // The connection goes to the data center before Open, since the form file names none.
    form.findChild<data::TgwxDataCenter*>(QStringLiteral("dcMain"))->SetConnection(&connection);
    auto* dataSet = form.findChild<data::TgwxDataSet*>(QStringLiteral("dsLinks"));
    dataSet->Open();
    return qz::bench::seconds([&] {
        for (int row = 1; row < ScrollRows; ++row)
            dataSet->Next();
    });
}

void benchmarkScroll(const QString& connectionText) {
    auto connection = db::Connection::open(connectionText);
    db::installSchema(*connection);
    fillRows(*connection);
    // A second, plain Qt SQL handle to the same database feeds the QDataWidgetMapper baseline.
    qz::test::RawDatabase raw(connectionText);
    // Both are seeded with 1e9 so that the first run's time always replaces them through std::min.
    double mapper = 1e9, ours = 1e9;
    for (int run = 0; run < Runs; ++run) {
        // The two sides alternate within each run, and each keeps its fastest run.
        mapper = std::min(mapper, scrollMapper(raw.database()));
        ours = std::min(ours, scrollDataSet(*connection));
    }
    std::printf("%s, %d rows under %d editors, best of %d\n", qPrintable(connection->description()),
                ScrollRows, ScrollEditors, Runs);
    std::printf("  per row        QDataWidgetMapper us  dataset us    ratio\n");
    // Per-row times divide by ScrollRows although 9,999 moves are made. For example, 0.05 s gives
    // 5.00 us per row.
    std::printf("  scroll                     %10.2f %10.2f %7.2fx\n", mapper * 1e6 / ScrollRows,
                ours * 1e6 / ScrollRows, ours / mapper);
    // The table is left empty after each backend.
    connection->execute(QStringLiteral("DELETE FROM smLinkAddress"));
}

} // namespace

int main(int argc, char* argv[]) {
    // A caller's platform choice is kept. Otherwise the offscreen platform lets the benchmark run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::setUpProcess();
    // Line-buffered stdout makes each result line appear as soon as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    // Class registration comes before the first FormReader use in benchmarkFormOpen.
    data::registerDataClasses();
    relations::registerRelationClasses();
    forms::registerBaseFormClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
    benchmarkFormOpen();
    // The SQLite file lives in a temporary directory that is removed when it goes out of scope at
    // the end of main.
    QTemporaryDir directory;
    benchmarkScroll(QStringLiteral("sqlite:") + directory.filePath(QStringLiteral("bench.db")));
    // QZSM_BENCH_PG wins over QZSM_TEST_PG. If both are empty, only SQLite is measured.
    const QString postgres =
        qEnvironmentVariable("QZSM_BENCH_PG", qEnvironmentVariable("QZSM_TEST_PG"));
    if (!postgres.isEmpty())
        benchmarkScroll(postgres);
    return 0;
}
