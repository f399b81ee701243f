// The search panel on a real database: hostile values in conditions, default values, schemes in
// the user's file, and the dialog run from a panel, by its methods and by the keyboard, reopening
// a dataset with the condition.
#include "BoxAnswerer.h"
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "SearchDialogSteps.h"
#include "controls/ControlClasses.h"
#include "controls/search/SearchConditionModel.h"
#include "controls/search/TfrmgwxSearchPanel.h"
#include "data/DataClasses.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/RowCache.h"
#include "platform/vcl/FormFileError.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/XmlFile.h"
#include "runtime/search/SearchDefaultValue.h"
#include "runtime/search/SearchSchemes.h"
#include "runtime/search/SearchStatement.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace qz;
using namespace qz::controls;
using namespace qz::runtime;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;

namespace {

// Link rows whose names try to break out of a literal or a Like pattern, and decoys that a
// wildcard would wrongly match.
const QStringList names = {
    u"O'Neil"_s, u"a;b"_s,    u"x -- y"_s, u"/* c */"_s,     u"50%"_s,
    u"500"_s,    u"a_b"_s,    u"aXb"_s,    u"back\\slash"_s, u"backslash"_s,
    u"张三"_s,   u"张三丰"_s, u"[ab]"_s,   u"b"_s,           u"'; DROP TABLE smUser; --"_s};

// Reports itself as a find button; Q_INTERFACES lets qobject_cast reach IFindButton through the
// QObject that searchFromButton receives.
class FindButton : public QObject, public IFindButton {
    Q_OBJECT
    Q_INTERFACES(qz::runtime::IFindButton)

public:
    bool isFindButton() const override { return true; }
};

// Runs `act` once `ready` holds, from the event loop (a menu or dialog opened in between runs
// its own).
void once(std::function<bool()> ready, std::function<void()> act) {
    // A 10 ms timer polls `ready`; it is stopped before `act` runs, so a menu or dialog that `act`
    // opens cannot fire it again, and deleteLater frees it once control is back in an event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

// A form on smLinkAddress served by a host with the connection, a user and a dictionary, and a
// search panel over its dataset.
struct SearchScreen {
    // The host's control gets the connection, user u01 and the user document before ServedHost is
    // made; the search SQL is a template whose %s takes the condition, with ORDER BY sLinkCode as
    // its second part.
    explicit SearchScreen(db::Connection& connection) {
        mainForm.control->connection = &connection;
        mainForm.control->user.userId = u"u01"_s;
        mainForm.control->user.document = &userDocument;
        served = std::make_unique<test::ServedHost>(&mainForm);
        screen = std::make_unique<test::ControlScreen>(connection, u"smLinkAddress"_s);
        screen->form->setObjectName(u"FrmLinks"_s);
        screen->dataSet->setObjectName(u"dsLinks"_s);
        screen->dataSet->oSQLOptions.setSearchSql(
            {u"SELECT * FROM smLinkAddress WHERE %s"_s, u"ORDER BY sLinkCode"_s});
        control()->finishLoading(); // registers with the host
        // The panel is added only after registration and takes the screen's data source; its four
        // fields cover text, number, date and a string list.
        panel = control()->SearchPanels().Add();
        panel->setDataSource(screen->source);
        field(u"sLinkName"_s, u"链接名称"_s, TgwxSearchFieldItem::seString);
        field(u"iOrderNo"_s, u"顺序"_s, TgwxSearchFieldItem::seNumeric);
        field(u"tCreateTime"_s, u"创建日期"_s, TgwxSearchFieldItem::seDate);
        TgwxSearchFieldItem* kind =
            field(u"sLinkCode"_s, u"代码"_s, TgwxSearchFieldItem::seStringList);
        // ListItems and ListKeyValues pair by index, so the shown item 乙 stands for the stored
        // code B2, as the condition texts below show.
        kind->ListItems = {u"甲"_s, u"乙"_s};
        kind->ListKeyValues = {u"A1"_s, u"B2"_s};
    }
    // Drops the screen before the host that serves its form.
    ~SearchScreen() {
        screen.reset();
        served.reset();
    }
    TgwxFormControl* control() { return screen->form->formControl(); }
    // Appends a field to the panel's list and returns it so the caller can set list items on it.
    TgwxSearchFieldItem* field(const QString& name, const QString& description,
                               TgwxSearchFieldItem::TSearchPanelEditType type) {
        TgwxSearchFieldItem* item = panel->SearchFieldItems().Add();
        item->FieldName = name;
        item->setDescription(description);
        item->EditType = type;
        return item;
    }
    // Walks the visible rows of the dataset's row cache, mapping each to its stored row, and
    // collects sLinkCode in shown order.
    QStringList codes() {
        db::RowCache& cache = screen->dataSet->rowCache();
        QStringList shown;
        for (int row = 0; row < cache.recordCount(); ++row)
            shown << cache.valueAt(cache.visibleRow(row), cache.indexOf(u"sLinkCode"_s)).toString();
        return shown;
    }

    // Declared first so it is destroyed last, after the main form whose user refers to it.
    QDomDocument userDocument;
    test::StandInMainForm mainForm;
    std::unique_ptr<test::ServedHost> served;
    std::unique_ptr<test::ControlScreen> screen;
    TgwxSearchPanelItem* panel = nullptr;
};

// QVERIFY here returns only from this helper, so a refused edit marks the test failed while the
// caller's steps still run.
void setCell(TfrmgwxSearchPanel& dialog, int row, int column, const QVariant& value) {
    SearchConditionModel& model = dialog.conditions();
    QVERIFY(model.setData(model.index(row, column), value, Qt::EditRole));
}

} // namespace

// init and cleanup give every slot a fresh program folder and a refilled link table, on each
// backend row.
class tst_SearchPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    void hostileValuesMatchLiterally_data();
    void hostileValuesMatchLiterally();
    void numbersAndDaysOnTheDatabase();
    void defaultValues_data();
    void defaultValues();
    void searchReopensTheDataSet();
    void cancelledSearchChangesNothing();
    void templateWithoutPlaceNamesTheDataSet();
    void failedSearchKeepsTheRows();
    void refusalsKeepTheDialogOpen();
    void conditionTextAndDictionary();
    void changingTheFieldGivesItsDefault();
    void schemesRoundTrip();
    void keyboardOnly();
    void findButtonRunsItsPanel();
    void panelsInABaseFormsFile();

private:
    db::Connection& db() { return m_fixture.current(); }
    void addLink(const QString& code, const QString& name, int order, const QString& created);

    // Only the schema is created; init fills smLinkAddress before every test function.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Data classes, the form control class and the control classes are registered before any form is
// read or built.
void tst_SearchPanel::initTestCase() {
    data::registerDataClasses();
    runtime::registerFormControlClass();
    controls::registerControlClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

// Every value goes in as a named parameter, and each row gets a fresh upper-case GUID.
void tst_SearchPanel::addLink(const QString& code, const QString& name, int order,
                              const QString& created) {
    db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, iOrderNo, tCreateTime) "
                 "VALUES (:g, :c, :n, :o, :t)"_s,
                 {{u"g"_s, QUuid::createUuid().toString().toUpper()},
                  {u"c"_s, code},
                  {u"n"_s, name},
                  {u"o"_s, order},
                  {u"t"_s, created}});
}

// Each test function gets a new temporary program folder, so saved schemes and user files never
// carry over; the table holds the 15 names as N00..N14 with orders 100..114 dated 2007, plus A1,
// B2 and C3, 18 rows in all, which is names.size() + 3 below.
void tst_SearchPanel::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    ConfigurationPaths::setProgramFolder(m_folder->path());
    QVERIFY(QDir().mkpath(ConfigurationPaths::configurationFolder()));
    db().execute(u"DELETE FROM smLinkAddress"_s);
    for (int i = 0; i < names.size(); ++i)
        addLink(u"N%1"_s.arg(i, 2, 10, QChar(u'0')), names[i], 100 + i, u"2007-01-01 00:00:00"_s);
    // A1 and B2 fall on 2008-01-05 at 10:00 and 23:59:59 and C3 at the midnight that starts
    // 2008-01-06, the edges the day searches rely on.
    addLink(u"A1"_s, u"Li"_s, 1, u"2008-01-05 10:00:00"_s);
    addLink(u"B2"_s, u"Lim"_s, 2, u"2008-01-05 23:59:59"_s);
    addLink(u"C3"_s, u"Wang"_s, 3, u"2008-01-06 00:00:00"_s);
}

void tst_SearchPanel::cleanup() {
    ConfigurationPaths::setProgramFolder({});
    m_folder.reset();
}

// Each name is tried with "=" and with Like; two more rows check Like on part of a Chinese name
// and NotLike with a bare percent sign.
void tst_SearchPanel::hostileValuesMatchLiterally_data() {
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("value");
    for (const QString& name : names) {
        QTest::addRow("= %s", qPrintable(name)) << u"="_s << name;
        QTest::addRow("Like %s", qPrintable(name)) << u"Like"_s << name;
    }
    QTest::addRow("Like Chinese part") << u"Like"_s << u"张"_s;
    QTest::addRow("NotLike percent") << u"NotLike"_s << u"%"_s;
}

// Each value finds exactly the rows that hold it (Like: that contain it) on every backend.
void tst_SearchPanel::hostileValuesMatchLiterally() {
    QFETCH(QString, relation);
    QFETCH(QString, value);
    QObject owner;
    TgwxSearchFieldItems fields(&owner);
    fields.Add()->FieldName = u"sLinkName"_s;
    // The condition is one row on sLinkName; expected codes come from C++ checks on every stored
    // name, case-insensitively: "=" compares whole names, Like expects containment and NotLike its
    // absence, so Like "50%" must find "50%" but not "500", and "a_b" must not find "aXb".
    const QString condition =
        buildSearchCondition({{u"AND"_s, u"sLinkName"_s, relation, value}}, fields, {});
    QStringList expected;
    db::Result all = db().query(u"SELECT sLinkCode, sLinkName FROM smLinkAddress"_s);
    while (all.next()) {
        const QString name = all.value(1).toString();
        const bool holds = relation == u"="
                               ? name.compare(value, Qt::CaseInsensitive) == 0
                               : name.contains(value, Qt::CaseInsensitive) == (relation == u"Like");
        if (holds)
            expected << all.value(0).toString();
    }
    expected.sort();
    QStringList found;
    db::Result rows = db().query(u"SELECT sLinkCode FROM smLinkAddress WHERE "_s + condition +
                                 u" ORDER BY sLinkCode"_s);
    while (rows.next())
        found << rows.value(0).toString();
    QCOMPARE(found, expected);
    // smUser must still answer a query after every row, so the DROP text was matched only as a
    // value.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUser"_s).isValid(), true);
}

void tst_SearchPanel::numbersAndDaysOnTheDatabase() {
    SearchScreen search(db());
    // Each line reads link|field|relation|value and becomes one condition row over the panel's
    // fields.
    const auto codes = [&](const QStringList& rows) {
        QList<SearchConditionRow> conditions;
        for (const QString& line : rows) {
            const QStringList cells = line.split(u'|');
            conditions.append({cells[0], cells[1], cells[2], cells[3]});
        }
        const QString condition =
            buildSearchCondition(conditions, search.panel->SearchFieldItems(), {});
        QStringList found;
        db::Result result = db().query(u"SELECT sLinkCode FROM smLinkAddress WHERE "_s + condition +
                                       u" ORDER BY sLinkCode"_s);
        while (result.next())
            found << result.value(0).toString();
        return found;
    };
    QCOMPARE(codes({u"AND|iOrderNo|IN|1, 3"_s}), (QStringList{u"A1"_s, u"C3"_s}));
    QCOMPARE(codes({u"AND|iOrderNo|<=|2.0"_s}), (QStringList{u"A1"_s, u"B2"_s}));
    // A date "=" covers the whole day: A1 at 10:00 and B2 at 23:59:59 match, C3 at the next
    // midnight does not; "<=" on that day still includes B2, and "> 2007-12-31" drops the 2007
    // rows.
    QCOMPARE(codes({u"AND|tCreateTime|=|2008-01-05"_s}), (QStringList{u"A1"_s, u"B2"_s}));
    QCOMPARE(codes({u"AND|tCreateTime|<=|2008-01-05"_s, u"AND|tCreateTime|>|2007-12-31"_s}),
             (QStringList{u"A1"_s, u"B2"_s}));
    // iOrderNo = 1 finds A1 and the OR row on sLinkCode adds C3.
    QCOMPARE(codes({u"AND|iOrderNo|=|1"_s, u"OR|sLinkCode|=|C3"_s}),
             (QStringList{u"A1"_s, u"C3"_s}));
}

// Without SQL a text field has no default, a date field gets today and a date-time field today at
// 07:00; a bare expression is prefixed with SELECT, statements before a SELECT leave the SELECT's
// value, and an empty result, an error or a failing EXEC fall back to the no-SQL default.
void tst_SearchPanel::defaultValues_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QVariant>("expected");
    const QDate today = QDate::currentDate();
    const QVariant morning = QDateTime(today, QTime(7, 0));
    QTest::newRow("no SQL, text") << int(TgwxSearchFieldItem::seString) << QStringList()
                                  << QVariant();
    QTest::newRow("no SQL, date") << int(TgwxSearchFieldItem::seDate) << QStringList()
                                  << QVariant(today);
    QTest::newRow("no SQL, date-time")
        << int(TgwxSearchFieldItem::seDateTime) << QStringList() << morning;
    QTest::newRow("SELECT put in front")
        << int(TgwxSearchFieldItem::seString) << QStringList{u"'Li'"_s} << QVariant(u"Li"_s);
    QTest::newRow("line breaks and tabs")
        << int(TgwxSearchFieldItem::seString)
        << QStringList{u"\tselect sLinkName"_s, u"FROM smLinkAddress WHERE sLinkCode = 'C3'"_s}
        << QVariant(u"Wang"_s);
    QTest::newRow("statements before the SELECT")
        << int(TgwxSearchFieldItem::seString)
        << QStringList{u"UPDATE smLinkAddress SET sRemark = sRemark WHERE 1 = 0;"_s,
                       u"SELECT 'after'"_s}
        << QVariant(u"after"_s);
    QTest::newRow("no row keeps today")
        << int(TgwxSearchFieldItem::seDate)
        << QStringList{u"SELECT tCreateTime FROM smLinkAddress WHERE 1 = 0"_s} << QVariant(today);
    QTest::newRow("error keeps today at seven")
        << int(TgwxSearchFieldItem::seDateTime) << QStringList{u"no such thing"_s} << morning;
    QTest::newRow("EXEC not prefixed")
        << int(TgwxSearchFieldItem::seDate) << QStringList{u"EXEC smNoSuchProcedure"_s}
        << QVariant(today);
}

void tst_SearchPanel::defaultValues() {
    QFETCH(int, type);
    QFETCH(QStringList, sql);
    QFETCH(QVariant, expected);
    TgwxSearchFieldItem field;
    field.EditType = TgwxSearchFieldItem::TSearchPanelEditType(type);
    field.DefaultValueSQL = sql;
    const QVariant value = searchDefaultValue(field, &db());
    QCOMPARE(value.isNull(), expected.isNull());
    // Text values are compared as strings; dates and date-times must match exactly, type included.
    if (expected.typeId() == QMetaType::QString)
        QCOMPARE(value.toString(), expected.toString());
    else
        QCOMPARE(value, expected);
    // When SQL was given, the last logged line must contain SELECT, unless the SQL starts with
    // EXEC, which gets no prefix.
    if (!sql.isEmpty())
        QVERIFY(data::sqlLog().GetLastLines(1).contains(u"SELECT"_s, Qt::CaseInsensitive) ||
                sql.first().startsWith(u"EXEC"));
}

// whenSearchDialogShows queues the script before ExecuteSearch shows the dialog; OnBeforeSearch
// gets the condition by reference, so its text is recorded and B2 excluded, although Lim on
// 2008-01-05 matches both conditions.
void tst_SearchPanel::searchReopensTheDataSet() {
    SearchScreen search(db());
    search.screen->dataSet->Open();
    QCOMPARE(search.codes().size(), names.size() + 3);
    QString seen;
    QObject::connect(search.panel, &TgwxSearchPanelItem::OnBeforeSearch,
                     [&seen](QObject*, QString& condition) {
                         seen = condition;
                         condition += u"AND ( sLinkCode <> 'B2' ) "_s;
                     });
    test::whenSearchDialogShows([](TfrmgwxSearchPanel& dialog) {
        dialog.addCondition(u"sLinkName"_s);
        setCell(dialog, 0, SearchConditionModel::RelationColumn, u"Like"_s);
        setCell(dialog, 0, SearchConditionModel::ValueColumn, u"Li"_s);
        dialog.addCondition(u"tCreateTime"_s);
        setCell(dialog, 1, SearchConditionModel::ValueColumn, QDate(2008, 1, 5));
        QVERIFY(dialog.acceptQuery());
    });
    search.panel->ExecuteSearch();
    // Like wraps the value in percent signs, and a date "=" becomes a half-open range from that
    // day to the next.
    QCOMPARE(seen, u"( sLinkName Like '%Li%' ) AND ( tCreateTime >= '2008-01-05' AND tCreateTime < "
                   "'2008-01-06' ) "_s);
    QCOMPARE(search.codes(), QStringList{u"A1"_s});
    // The ORDER BY part of the template survives in the reopened SQL.
    QVERIFY(search.screen->dataSet->oSQLOptions.sqlText().contains(u"ORDER BY sLinkCode"));

    // The dialog is kept with its rows for the next search.
    test::whenSearchDialogShows([](TfrmgwxSearchPanel& dialog) {
        QCOMPARE(dialog.conditions().rowCount(), 2);
        // Whichever row stays, the result is A1: Li and Lim both match the name, A1 and B2 both
        // match the day, and the handler still drops B2.
        dialog.deleteFocusedRow();
        QCOMPARE(dialog.conditions().rowCount(), 1);
        QVERIFY(dialog.acceptQuery());
    });
    search.panel->ExecuteSearch();
    QCOMPARE(search.codes(), QStringList{u"A1"_s});
}

// Rejecting the dialog must leave the SQL text and all 18 rows as they were.
void tst_SearchPanel::cancelledSearchChangesNothing() {
    SearchScreen search(db());
    search.screen->dataSet->Open();
    const QString sql = search.screen->dataSet->oSQLOptions.sqlText();
    test::whenSearchDialogShows([](TfrmgwxSearchPanel& dialog) {
        dialog.addCondition(u"sLinkName"_s);
        setCell(dialog, 0, SearchConditionModel::ValueColumn, u"Li"_s);
        dialog.reject();
    });
    search.panel->ExecuteSearch();
    QCOMPARE(search.screen->dataSet->oSQLOptions.sqlText(), sql);
    QCOMPARE(search.codes().size(), names.size() + 3);

    // A panel without fields shows nothing at all.
    TgwxSearchPanelItem* empty = search.control()->SearchPanels().Add();
    empty->setSearchPanelName(u"Empty"_s);
    empty->ExecuteSearch();
    // The check is on hasDialog: with no fields, no dialog object is made at all.
    QVERIFY(!empty->hasDialog());
}

// A template without %s makes ExecuteSearch throw SearchTemplateError naming the dataset by the
// object name dsLinks set in SearchScreen; the dataset stays open with every row.
void tst_SearchPanel::templateWithoutPlaceNamesTheDataSet() {
    SearchScreen search(db());
    search.screen->dataSet->oSQLOptions.setSearchSql({u"SELECT * FROM smLinkAddress"_s});
    search.screen->dataSet->Open();
    test::whenSearchDialogShows([](TfrmgwxSearchPanel& dialog) {
        dialog.addCondition(u"sLinkName"_s);
        setCell(dialog, 0, SearchConditionModel::ValueColumn, u"Li"_s);
        QVERIFY(dialog.acceptQuery());
    });
    try {
        search.panel->ExecuteSearch();
        QFAIL("template without %s accepted");
    } catch (const SearchTemplateError& error) {
        QVERIFY2(error.text().contains(u"dsLinks"), qPrintable(error.text()));
    }
    QVERIFY(search.screen->dataSet->active());
    QCOMPARE(search.codes().size(), names.size() + 3);
}

// A condition the server refuses reaches the caller; the dataset shows its rows as before.
void tst_SearchPanel::failedSearchKeepsTheRows() {
    SearchScreen search(db());
    search.screen->dataSet->Open();
    const QString sql = search.screen->dataSet->oSQLOptions.sqlText();
    // The handler swaps in a column the server lacks, so the reopen fails; afterwards the previous
    // SQL text is back and the dataset is still active.
    QObject::connect(search.panel, &TgwxSearchPanelItem::OnBeforeSearch,
                     [](QObject*, QString& condition) { condition = u"( sNoSuchColumn = 1 ) "_s; });
    test::whenSearchDialogShows([](TfrmgwxSearchPanel& dialog) {
        dialog.addCondition(u"sLinkName"_s);
        QVERIFY(dialog.acceptQuery());
    });
    QVERIFY_THROWS_EXCEPTION(std::exception, search.panel->ExecuteSearch());
    QCOMPARE(search.screen->dataSet->oSQLOptions.sqlText(), sql);
    QVERIFY(search.screen->dataSet->active());
    QCOMPARE(search.codes().size(), names.size() + 3);
}

// Each refusal returns false, shows one message box and leaves the dialog open; each BoxAnswerer
// is scoped to one acceptQuery, so seen() reports that call's box.
void tst_SearchPanel::refusalsKeepTheDialogOpen() {
    SearchScreen search(db());
    TfrmgwxSearchPanel dialog(*search.panel);
    dialog.show();
    {
        test::BoxAnswerer answerer(QMessageBox::Ok);
        QVERIFY(!dialog.acceptQuery());
        QCOMPARE(answerer.seen().text, u"请输入条件"_s);
    }
    dialog.addCondition(u"sLinkName"_s);
    dialog.addCondition(u"tCreateTime"_s);
    setCell(dialog, 1, SearchConditionModel::RelationColumn, u">"_s);
    setCell(dialog, 1, SearchConditionModel::ValueColumn, QVariant());
    // The current row is put on row 0 so the check below shows the empty date in row 1 moving it
    // there.
    dialog.conditionGrid()->setCurrentIndex(dialog.conditions().index(0, 0));
    {
        test::BoxAnswerer answerer(QMessageBox::Ok);
        QVERIFY(!dialog.acceptQuery());
        QCOMPARE(answerer.seen().text, u"字段[创建日期]不能为空！"_s);
    }
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.conditionGrid()->currentIndex().row(), 1);
    // The relation becomes IN before the field becomes iOrderNo, and the list "1,x" is refused at
    // its non-numeric item.
    setCell(dialog, 1, SearchConditionModel::RelationColumn, u"IN"_s);
    setCell(dialog, 1, SearchConditionModel::FieldColumn, u"iOrderNo"_s);
    setCell(dialog, 1, SearchConditionModel::ValueColumn, u"1,x"_s);
    {
        test::BoxAnswerer answerer(QMessageBox::Ok);
        QVERIFY(!dialog.acceptQuery());
        QCOMPARE(answerer.seen().text, u"字段[顺序]的列表中“x”不是数字！"_s);
    }
    setCell(dialog, 1, SearchConditionModel::ValueColumn, u"1,2"_s);
    QVERIFY(dialog.acceptQuery());
    // Row 0 never got a value, so sLinkName = '' is accepted as it is, and the IN list is written
    // unquoted in parentheses.
    QCOMPARE(dialog.acceptedCondition(), u"( sLinkName = '' ) AND ( iOrderNo IN (1,2)) "_s);
}

// The text under the grid follows every change; the dictionary gives texts each time the
// dialog is shown.
void tst_SearchPanel::conditionTextAndDictionary() {
    SearchScreen search(db());
    test::whenSearchDialogShows([](TfrmgwxSearchPanel& dialog) {
        dialog.addCondition(u"sLinkName"_s);
        setCell(dialog, 0, SearchConditionModel::ValueColumn, u"Li"_s);
        dialog.addCondition(u"sLinkCode"_s);
        // The first row's link is never shown; each later row's link word comes before its
        // parentheses, and the B2 value on the string-list field shows as its list item.
        setCell(dialog, 1, SearchConditionModel::LinkColumn, u"OR"_s);
        setCell(dialog, 1, SearchConditionModel::ValueColumn, u"B2"_s);
        dialog.addCondition(u"iOrderNo"_s);
        setCell(dialog, 2, SearchConditionModel::RelationColumn, u">="_s);
        setCell(dialog, 2, SearchConditionModel::ValueColumn, u"30"_s);
        QCOMPARE(dialog.conditionText(),
                 u"(链接名称 等于 Li ) 或者 (代码 等于 乙 ) 并且 (顺序 大于或等于 30 ) "_s);
        QCOMPARE(dialog.findChild<QPlainTextEdit*>(u"memCondition"_s)->toPlainText(),
                 dialog.conditionText());
        dialog.reject();
    });
    search.panel->ExecuteSearch();

    // Dictionary entries set after the first showing change the sLinkName description, the EQUAL
    // and OR words and the OK button text on the next one; words without an entry keep their
    // built-in text, and the rows from the rejected first showing are still there.
    search.mainForm.control->dictionary = {u"PUBLICDBFIELD.SLINKNAME=名字"_s,
                                           u"USERMESSAGE.EQUAL=是"_s, u"USERMESSAGE.OR=或"_s,
                                           u"USERMESSAGE.SEARCHBTNQUERY=找(&Q)"_s};
    bool checked = false;
    test::whenSearchDialogShows([&checked](TfrmgwxSearchPanel& dialog) {
        QCOMPARE(dialog.conditionText(),
                 u"(名字 是 Li ) 或 (代码 是 乙 ) 并且 (顺序 大于或等于 30 ) "_s);
        QCOMPARE(dialog.findChild<QPushButton*>(u"btnOk"_s)->text(), u"找(&Q)"_s);
        QCOMPARE(dialog.fieldMenu()->actions().value(0)->text(), u"名字"_s);
        QCOMPARE(dialog.windowTitle(), u"查询..."_s);
        checked = true;
    });
    search.panel->ExecuteSearch();
    QVERIFY(checked);
}

void tst_SearchPanel::changingTheFieldGivesItsDefault() {
    SearchScreen search(db());
    // The default SQL on sLinkName is a bare literal, so a new row starts with its value, relation
    // "=" and link AND.
    search.panel->SearchFieldItems().FindItem(u"sLinkName"_s)->DefaultValueSQL = {u"'Li'"_s};
    TfrmgwxSearchPanel dialog(*search.panel);
    dialog.addCondition(u"sLinkName"_s);
    QCOMPARE(dialog.conditions().rows().value(0).value.toString(), u"Li"_s);
    QCOMPARE(dialog.conditions().rows().value(0).relation.toString(), u"="_s);
    QCOMPARE(dialog.conditions().rows().value(0).link.toString(), u"AND"_s);
    // Changing the field replaces the value with the new field's default: today for the date
    // field, null for the number field without SQL.
    setCell(dialog, 0, SearchConditionModel::FieldColumn, u"tCreateTime"_s);
    QCOMPARE(dialog.conditions().rows().value(0).value, QVariant(QDate::currentDate()));
    setCell(dialog, 0, SearchConditionModel::FieldColumn, u"iOrderNo"_s);
    QVERIFY(dialog.conditions().rows().value(0).value.isNull());
}

// Schemes go into u01's user file under the panel name Main; saving "DAILY" replaces Daily instead
// of adding a third, so names match regardless of case.
void tst_SearchPanel::schemesRoundTrip() {
    SearchScreen search(db());
    search.panel->setSearchPanelName(u"Main"_s);
    {
        TfrmgwxSearchPanel dialog(*search.panel);
        dialog.addCondition(u"sLinkName"_s);
        setCell(dialog, 0, SearchConditionModel::RelationColumn, u"Like"_s);
        setCell(dialog, 0, SearchConditionModel::ValueColumn, u"O'Neil & <co>"_s);
        dialog.addCondition(u"tCreateTime"_s);
        setCell(dialog, 1, SearchConditionModel::LinkColumn, u"OR"_s);
        setCell(dialog, 1, SearchConditionModel::ValueColumn, QDate(2008, 1, 5));
        dialog.saveScheme(u"Daily"_s);
        dialog.clearConditions();
        dialog.addCondition(u"iOrderNo"_s);
        dialog.saveScheme(u"Numbers"_s);
        dialog.saveScheme(u"DAILY"_s); // replaces Daily's rows
        QCOMPARE(dialog.schemeList()->count(), 2);
    }
    const QDomDocument file = XmlFile::load(ConfigurationPaths::userFilePath(u"u01"_s));
    // The walk goes through FormSet, its first child, the form name twice, SearchPanel and Main;
    // the Daily element keeps its first caption but holds only the iOrderNo record saved under
    // DAILY.
    QDomElement panel = file.documentElement().firstChildElement(u"FormSet"_s).firstChildElement();
    const QString formName = search.control()->FormName();
    for (const QString& name : {formName, formName, u"SearchPanel"_s, u"Main"_s})
        panel = panel.firstChildElement(name);
    QVERIFY(!panel.isNull());
    QDomElement daily = panel.firstChildElement(u"style"_s);
    QCOMPARE(daily.attribute(u"Caption"_s), u"Daily"_s);
    QCOMPARE(daily.elementsByTagName(u"Record"_s).size(), 1);

    // A new dialog lists both schemes from the file; SearchSchemes::Save then rewrites Daily with
    // two rows, and loadScheme reads them when called, after the dialog was built.
    TfrmgwxSearchPanel dialog(*search.panel);
    QCOMPARE(dialog.schemeList()->count(), 2);
    SearchSchemes schemes(*search.control(), u"Main"_s);
    const QList<SearchConditionRow> rows = {
        {u"AND"_s, u"sLinkName"_s, u"Like"_s, u"O'Neil & <co>"_s},
        {u"OR"_s, u"tCreateTime"_s, u"="_s, QDate(2008, 1, 5)}};
    schemes.Save(u"daily"_s, rows);
    dialog.loadScheme(u"Daily"_s);
    QCOMPARE(dialog.conditions().rowCount(), 2);
    // The quote, ampersand and angle brackets survive the XML round trip, and the date comes back
    // as a QDate.
    QCOMPARE(dialog.conditions().rows().value(0).value.toString(), u"O'Neil & <co>"_s);
    QCOMPARE(dialog.conditions().rows().value(1).value, QVariant(QDate(2008, 1, 5)));
    QCOMPARE(dialog.conditionText(),
             u"(链接名称 包含 O'Neil & <co> ) 或者 (创建日期 等于 2008-01-05 ) "_s);
    // Row 0 of the list is Daily, so deleting it leaves Numbers and removes the element from the
    // file.
    dialog.schemeList()->setCurrentRow(0);
    dialog.deleteSelectedScheme();
    QCOMPARE(dialog.schemeList()->count(), 1);
    QCOMPARE(schemes.List(), QStringList{u"Numbers"_s});
    QVERIFY(!schemes.Load(u"Daily"_s));
    const QDomDocument saved = XmlFile::load(ConfigurationPaths::userFilePath(u"u01"_s));
    QCOMPARE(saved.elementsByTagName(u"style"_s).size(), 1);
}

// Insert opens the field menu, Enter takes an entry, typing fills the value, Enter runs.
void tst_SearchPanel::keyboardOnly() {
    SearchScreen search(db());
    search.screen->dataSet->Open();
    bool done = false;
    test::whenSearchDialogShows([&done](TfrmgwxSearchPanel& dialog) {
        QTableView* grid = dialog.conditionGrid();
        QTRY_VERIFY(grid->hasFocus());
        QMenu* menu = dialog.fieldMenu();
        // Insert opens the field menu in its own event loop and keyClick returns only after it
        // closes, so the menu keys are queued with `once` before the click.
        once([menu] { return menu->isVisible(); },
             [menu] {
                 QTest::keyClick(menu, Qt::Key_Down);
                 // The entry taken is sLinkName: the typed Wang then finds C3 alone.
                 QTest::keyClick(menu, Qt::Key_Return);
             });
        QTest::keyClick(grid, Qt::Key_Insert); // returns when the menu has closed
        QTRY_COMPARE(dialog.conditions().rowCount(), 1);
        QCOMPARE(grid->currentIndex().column(), int(SearchConditionModel::ValueColumn));
        // Typing on the value cell opens an editor, which focus leaving the grid confirms, and the
        // rest of the text goes to it; Return commits, and a second Return runs the search if the
        // dialog is still open.
        QTest::keyClick(grid, 'W');
        QTRY_VERIFY(QApplication::focusWidget() != grid);
        QTest::keyClicks(QApplication::focusWidget(), u"ang"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(dialog.conditions().rows().value(0).value.toString(), u"Wang"_s);
        if (dialog.isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        done = true;
    });
    search.panel->ExecuteSearch();
    QVERIFY(done);
    QCOMPARE(search.codes(), QStringList{u"C3"_s});
}

// What the find button will do: the first panel without a button takes the button's data source
// before its first search.
void tst_SearchPanel::findButtonRunsItsPanel() {
    // The panel's data source is cleared so searchFromButton has to hand it the button's source
    // and form; the IN list 2,3 then finds B2 and C3.
    SearchScreen search(db());
    search.panel->setDataSource(nullptr);
    search.screen->dataSet->Open();
    FindButton button;
    test::whenSearchDialogShows([](TfrmgwxSearchPanel& dialog) {
        dialog.addCondition(u"iOrderNo"_s);
        setCell(dialog, 0, SearchConditionModel::RelationColumn, u"IN"_s);
        setCell(dialog, 0, SearchConditionModel::ValueColumn, u"2,3"_s);
        QVERIFY(dialog.acceptQuery());
    });
    search.control()->SearchPanels().searchFromButton(&button, search.screen->form.get(),
                                                      search.screen->source);
    QCOMPARE(search.panel->dataSource(), search.screen->source);
    QCOMPARE(search.panel->form(), search.screen->form.get());
    QCOMPARE(search.codes(), (QStringList{u"B2"_s, u"C3"_s}));
}

// A base form's form control takes the panels written in its FormControl property.
void tst_SearchPanel::panelsInABaseFormsFile() {
    forms::TMainBaseForm form;
    // The FormControl property holds a search panel whose DataSource refers by name to a sibling
    // object of the form.
    vcl::FormReader(&form).read(R"(<form class="TMainBaseForm" name="FrmSearch">
  <object class="TDataSource" name="dtsMain"/>
  <property name="FormControl">
    <property name="FormName">Searching</property>
    <object class="TgwxSearchPanelItem" name="spMain">
      <property name="DataSource" ref="dtsMain"/>
      <object class="TgwxSearchFieldItem" name="sfName">
        <property name="FieldName">sLinkName</property>
      </object>
    </object>
  </property>
</form>)",
                                "FrmSearch.xml");
    TgwxFormControl* control = form.formControl();
    QCOMPARE(control->FormName(), u"Searching"_s);
    // The panel is found under Default, not its object name spMain, and a field without a
    // description takes its field name as one.
    TgwxSearchPanelItem* panel = control->SearchPanels().FindItem(u"Default"_s);
    QVERIFY(panel);
    QCOMPARE(panel->dataSource(), form.findChild<data::TDataSource*>(u"dtsMain"_s));
    QCOMPARE(panel->SearchFieldItems().items().value(0)->Description(), u"sLinkName"_s);

    // An editor inside FormControl is refused with FormFileError, and that form is left with no
    // search panel.
    forms::TMainBaseForm refused;
    QVERIFY_THROWS_EXCEPTION(
        vcl::FormFileError,
        vcl::FormReader(&refused).read(
            R"(<form class="TMainBaseForm" name="FrmBad"><property name="FormControl">
  <object class="TgwxTextEdit" name="edName"/></property></form>)",
            "FrmBad.xml"));
    QCOMPARE(refused.formControl()->SearchPanels().count(), 0);
}

QTEST_MAIN(tst_SearchPanel)
#include "tst_searchpanel.moc"
