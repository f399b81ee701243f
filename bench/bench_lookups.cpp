// The grid lookup beside plain Qt over 100,000 rows of Chinese names: opening the pop-up against
// reading the rows into a model under a QSortFilterProxyModel and a tree view, and each filter
// keystroke (pinyin initials included) against the proxy's substring filter. Then the shown text
// of 10,000 rows scrolled under a lookup editor, with the statements it sent.
#include "BenchSupport.h"
#include "HostStandIn.h"
#include "RawDatabase.h"
#include "WidgetBenchSupport.h"
#include "controls/ControlClasses.h"
#include "controls/lookups/LookupPanelControls.h"
#include "controls/lookups/TgwxDBLookupEdit.h"
#include "controls/lookups/TgwxLookupEditConfig.h"
#include "data/DataClasses.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "data/sqllog/SqlLog.h"
#include "forms/BaseFormClasses.h"
#include "forms/TMainBaseForm.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SequentialGuid.h"
#include "platform/process/ProcessSetup.h"

#include <QApplication>
#include <QDomDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>

using namespace qz;

namespace {

// Number of rows in the lookup's table; the pop-up and its filters work on all of them.
constexpr int LookupRows = 100000;
// Only the first ScrollRows rows get a parent, so these are the only rows the screen's dataset
// returns.
constexpr int ScrollRows = 10000;
// Every measurement keeps the fastest of Runs runs.
constexpr int Runs = 3;

// Defines the lookup named "Names": it returns uGUID and shows "name(code)". The entities encode
// the angle brackets, and &#10; separates the two display fields. The pop-up grid shows code and
// name, and the filter panel filters on sLinkName.
const char* const lookupXml = R"xml(<LookupList><Lookup Value="Names">
  <SQL Value="SELECT uGUID, sLinkCode, sLinkName FROM smLinkAddress ORDER BY sLinkCode"/>
  <EditReturnField Value="uGUID"/>
  <DisplayReturnFields Value="sLinkName&#10;sLinkCode"/>
  <DisplayFormat Value="&lt;sLinkName&gt;(&lt;sLinkCode&gt;)"/>
  <PopWidth Value="400"/><PopHeight Value="300"/>
  <ShowFilterPanel Value="True"/>
  <Grid>
    <C1><FieldName Value="sLinkCode"/><Caption Value="代码"/><Width Value="80"/></C1>
    <C2><FieldName Value="sLinkName"/><Caption Value="姓名"/><Width Value="120"/></C2>
  </Grid>
  <pnlFilter><Height Value="30"/><TgwxFilterEdit><FilterField Value="sLinkName"/>
    <Caption Value="姓名"/><Left Value="40"/><Top Value="4"/><Width Value="120"/></TgwxFilterEdit>
  </pnlFilter></Lookup></LookupList>)xml";

// Common surnames and given-name characters: names like 张小明, as a staff list holds them.
const QString surnames =
    QStringLiteral("赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜");
// Used for one or two given-name characters after each surname.
const QString givenNames =
    QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红建国小文");

// Produces the same name for the same i. The mixed seed first picks the surname, is divided down
// to pick a given-name character, and its next quotient being odd adds a second one. For i = 0 the
// seed is 0, which gives surnames[0] + givenNames[0] and no third character: 赵伟.
QString nameOf(int i) {
    quint32 seed = quint32(i) * 2654435761u;
    QString name = surnames.at(int(seed % surnames.size()));
    seed /= surnames.size();
    name += givenNames.at(int(seed % givenNames.size()));
    if ((seed / givenNames.size()) % 2)
        name += givenNames.at(int((seed / 7) % givenNames.size()));
    return name;
}

// Returns the keys in insertion order; the parent values refer to them.
QStringList fillRows(db::Connection& connection) {
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
    QStringList keys;
    // All LookupRows inserts are committed as one transaction.
    db::Transaction transaction(connection);
    for (int i = 0; i < LookupRows; ++i) {
        keys << db::newSequentialGuid();
        // The first rows point at other rows: the records the scroll shows.
        const QVariant parent =
            i < ScrollRows ? QVariant(keys.value((i * 7919) % (i + 1))) : QVariant();
        connection.execute(QStringLiteral("INSERT INTO smLinkAddress (uGUID, usmLinkAddressGUID, "
                                          "sLinkCode, sLinkName, iOrderNo) VALUES "
                                          "(:g, :p, :c, :n, :o)"),
                           {{QStringLiteral("g"), keys.last()},
                            {QStringLiteral("p"), parent},
                            {QStringLiteral("c"), QStringLiteral("C%1").arg(i, 6, 10, QChar(u'0'))},
                            {QStringLiteral("n"), nameOf(i)},
                            {QStringLiteral("o"), i}});
    }
    transaction.commit();
    return keys;
}

// The rows as plain Qt holds them: read once into a table model.
class PlainRows : public QAbstractTableModel {
public:
    // A forward-only read of all three columns, stored once in memory. Its time is part of the
    // plain pop-up's opening time.
    explicit PlainRows(QSqlDatabase& raw) {
        QSqlQuery query(raw);
        query.setForwardOnly(true);
        bench::check(query, query.exec(QStringLiteral(
                                "SELECT uGUID, sLinkCode, sLinkName FROM smLinkAddress ORDER BY "
                                "sLinkCode")));
        while (query.next())
            m_rows.push_back(
                {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    }
    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    // Shows code and name; data shifts the column by one to skip uGUID, stored at index 0.
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        return m_rows[size_t(index.row())][size_t(index.column() + 1)];
    }

private:
    std::vector<std::array<QString, 3>> m_rows;
};

struct PlainPopup {
    explicit PlainPopup(QSqlDatabase& raw)
        : rows(raw) {
        proxy.setSourceModel(&rows);
        // Column 1 of the proxy is the name, matching the lookup's FilterField sLinkName.
        proxy.setFilterKeyColumn(1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view.setUniformRowHeights(true);
        view.setModel(&proxy);
        view.resize(400, 300);
        view.show();
        // Processing events inside the constructor makes the first layout and paint count toward
        // the timed opening.
        QApplication::processEvents();
    }
    PlainRows rows;
    QSortFilterProxyModel proxy;
    QTreeView view;
};

// A screen on smLinkAddress with one lookup editor on its parent key, served by a host that
// knows the lookup definition.
struct LookupScreen {
    explicit LookupScreen(db::Connection& connection) {
        document.setContent(QByteArray(lookupXml));
        mainForm.control->connection = &connection;
        mainForm.control->lookupXml = document.documentElement();
        served = std::make_unique<test::ServedHost>(&mainForm);
        form = std::make_unique<forms::TMainBaseForm>();
        auto* center = new data::TgwxDataCenter(form.get());
        dataSet = new data::TgwxDataSet(center);
        auto* source = new data::TDataSource(form.get());
        source->setDataSet(dataSet);
        dataSet->setRelationDataSource(source);
        dataSet->oSQLOptions.setSql({QStringLiteral(
            "SELECT * FROM smLinkAddress WHERE usmLinkAddressGUID IS NOT NULL ORDER BY uGUID")});
        dataSet->oSQLOptions.setTableName(QStringLiteral("smLinkAddress"));
        form->formControl()->setDataCenter(center);
        center->SetConnection(&connection);
        // The editor is created after the form finishes loading, under its base panel, and bound
        // to usmLinkAddressGUID through the lookup named "Names".
        form->formControl()->finishLoading();
        editor = new controls::TgwxDBLookupEdit(form->basePanel());
        editor->properties()->setLookupName(QStringLiteral("Names"));
        editor->dataBinding()->setDataSource(source);
        editor->dataBinding()->setDataField(QStringLiteral("usmLinkAddressGUID"));
        editor->setBounds(QRect(100, 10, 200, 21));
        form->resize(400, 200);
        form->show();
    }
    ~LookupScreen() {
        form.reset();
        served.reset();
    }

    QDomDocument document;
    test::StandInMainForm mainForm;
    std::unique_ptr<test::ServedHost> served;
    std::unique_ptr<forms::TMainBaseForm> form;
    // Non-owning pointers into the form's object tree, valid while form lives.
    data::TgwxDataSet* dataSet;
    controls::TgwxDBLookupEdit* editor;
};

// Counts the statements sent while it is installed.
class CountingLog final : public data::ISqlLog {
public:
    void AddLog(const QString&) override { ++statements; }
    void CompleteLog() override {}
    QString GetLastLines(int) const override { return {}; }
    int statements = 0;
};

// Sends one KeyPress per character, with key code 0 and the character as its text. Events are
// processed after each press, so the filter reacts once per keystroke as it would for typing.
void typeInto(QLineEdit* edit, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::processEvents();
    }
}

// Gives the average time per key: 3 keys in 30 ms gives 10 ms.
double perKeystroke(const std::function<void()>& typing, int keys) {
    return bench::seconds(typing) / keys;
}

void benchmarkPopup(db::Connection& connection, const QString& connectionText) {
    test::RawDatabase raw(connectionText);
    double plainOpen = 1e9, ourOpen = 1e9, plainKey = 1e9, ourKey = 1e9, ourFirst = 1e9,
           ourChinese = 1e9;
    const QStringList anchorTexts = {QStringLiteral("张"), QStringLiteral("张小"),
                                     QStringLiteral("张小明")};
    for (int run = 0; run < Runs; ++run) {
        // The plain pop-up is rebuilt in each run, so each opening time includes its SQL read and
        // first paint.
        std::unique_ptr<PlainPopup> plain;
        plainOpen =
            std::min(plainOpen,
                     bench::seconds([&] { plain = std::make_unique<PlainPopup>(raw.database()); }));
        plainKey = std::min(plainKey, perKeystroke(
                                          [&] {
                                              // The three growing prefixes of 张小明 stand for three
                                              // keystrokes on the proxy's substring filter.
                                              for (const QString& text : anchorTexts) {
                                                  plain->proxy.setFilterFixedString(text);
                                                  QApplication::processEvents();
                                              }
                                          },
                                          int(anchorTexts.size())));
        plain.reset();

        // A fresh screen each run. Its dataset is opened outside the timing, so only InitControl,
        // the drop-down and painting are measured.
        LookupScreen screen(connection);
        screen.dataSet->Open();
        ourOpen = std::min(ourOpen, bench::seconds([&] {
                               screen.editor->InitControl();
                               screen.editor->dropDown();
                               QApplication::processEvents();
                           }));
        controls::TgwxLookupEditConfig* config = screen.editor->properties()->config();
        // The first filter edit of the pop-up's filter panel, the sLinkName edit from the
        // definition.
        QLineEdit* filter = config->filterEdits().value(0)->lineEdit();
        // Timed first, on a fresh screen: according to the printed note, this keystroke builds the
        // initials of every row, so it is measured apart from the later ones.
        ourFirst =
            std::min(ourFirst, perKeystroke([&] { typeInto(filter, QStringLiteral("z")); }, 1));
        filter->clear();
        ourKey =
            std::min(ourKey, perKeystroke([&] { typeInto(filter, QStringLiteral("zxm")); }, 3));
        filter->clear();
        ourChinese =
            std::min(ourChinese, perKeystroke([&] { typeInto(filter, anchorTexts.last()); }, 3));
        // The pop-up is hidden before the screen goes out of scope at the end of the run.
        config->hide();
    }
    std::printf("%s, lookup of %d rows, best of %d\n", qPrintable(connection.description()),
                LookupRows, Runs);
    std::printf("                          plain Qt ms   lookup ms    ratio\n");
    std::printf("  open the pop-up          %10.2f %10.2f %7.2fx\n", plainOpen * 1e3, ourOpen * 1e3,
                ourOpen / plainOpen);
    std::printf("  keystroke, pinyin        %10.2f %10.2f %7.2fx\n", plainKey * 1e3, ourKey * 1e3,
                ourKey / plainKey);
    // Compared against the same plain keystroke time as pinyin, because the plain proxy has only
    // one kind of filter.
    std::printf("  keystroke, Chinese       %10.2f %10.2f %7.2fx\n", plainKey * 1e3,
                ourChinese * 1e3, ourChinese / plainKey);
    std::printf(
        "  first keystroke, pinyin  %10.2f %10.2f %7.2fx  (the initials of every row made)\n",
        plainKey * 1e3, ourFirst * 1e3, ourFirst / plainKey);
}

// InitControl runs before Open, and counting starts after Open, so only the statements caused by
// moving through the rows are counted.
void benchmarkShownText(db::Connection& connection) {
    LookupScreen screen(connection);
    screen.editor->InitControl();
    screen.dataSet->Open();
    auto counter = std::make_unique<CountingLog>();
    CountingLog* counting = counter.get();
    // The previous log comes back here and is restored at the end. counting stays usable only
    // while the counter is installed, which is why the count is printed before the restore.
    auto previous = data::replaceSqlLog(std::move(counter));
    // Starts at 1 because the opened set already stands on its first row. The loop makes 9,999
    // Next calls and ends with rows equal to ScrollRows, the divisor for the per-row time.
    int rows = 1;
    const double elapsed = bench::seconds([&] {
        for (; rows < ScrollRows; ++rows)
            screen.dataSet->Next();
    });
    std::printf("  shown text of %d rows scrolled: %.2f us per row, %d statements\n", rows,
                elapsed * 1e6 / rows, counting->statements);
    data::replaceSqlLog(std::move(previous));
}

void benchmark(const QString& connectionText) {
    auto connection = db::Connection::open(connectionText);
    db::installSchema(*connection);
    fillRows(*connection);
    benchmarkPopup(*connection, connectionText);
    benchmarkShownText(*connection);
    // Empties the table again, so the 100,000 rows do not stay behind for other benchmarks on the
    // same database.
    connection->execute(QStringLiteral("DELETE FROM smLinkAddress"));
}

} // namespace

int main(int argc, char* argv[]) {
    return bench::runWidgetBenchmark(argc, argv, benchmark, true);
}
