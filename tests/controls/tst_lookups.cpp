// The lookup editors on a real screen: the single lookup's list and its conversions, the grid
// lookup's pop-up (filters, choosing a row or Null, the copied fields), shown texts, the query
// completed with the edited record, and what the user is told when a lookup cannot work.
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "controls/ControlClasses.h"
#include "controls/common/ColumnPlaceholders.h"
#include "controls/lookups/LookupPanelControls.h"
#include "controls/lookups/LookupQueryText.h"
#include "controls/lookups/TgwxDBLookup.h"
#include "controls/lookups/TgwxDBLookupEdit.h"
#include "controls/lookups/TgwxLookupEditConfig.h"
#include "controls/lookups/TgwxSingleLookupEdit.h"
#include "data/sqllog/SqlLog.h"
#include "forms/TMainBaseForm.h"
#include "platform/vcl/FormReader.h"

#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;

namespace {

const QString keyA = u"{00000000-0000-0000-0000-00000000000A}"_s;
const QString keyB = u"{00000000-0000-0000-0000-00000000000B}"_s;
const QString keyC = u"{00000000-0000-0000-0000-00000000000C}"_s;
const QString keyD = u"{00000000-0000-0000-0000-00000000000D}"_s;

// The lookup definitions the tests use, as a host would hand them over.
const char* const definitions = R"xml(<LookupList>
  <Lookup Value="Links">
    <SQL Value="SELECT uGUID, sLinkCode, sLinkName, sLinkAddress FROM smLinkAddress ORDER BY sLinkCode"/>
    <SQLList>
      <Item Name="Others" Value="SELECT uGUID, sLinkCode, sLinkName, sLinkAddress FROM smLinkAddress WHERE sLinkCode &lt;&gt; '&lt;/sLinkCode/&gt;' ORDER BY sLinkCode"/>
      <Item Name="Bound" Value="SELECT uGUID, sLinkCode, sLinkName, sLinkAddress FROM smLinkAddress WHERE sLinkCode = &lt;/sLinkCode/&gt; OR uGUID = &lt;/uGUID/&gt;"/>
    </SQLList>
    <EditReturnField Value="uGUID"/>
    <DisplayReturnFields Value="sLinkName&#10;sLinkCode"/>
    <DisplayFields Value="sRemark&#10;sLinkAddress"/>
    <DisplayFormat Value="&lt;sLinkName&gt;(&lt;sLinkCode&gt;)"/>
    <PopWidth Value="320"/>
    <PopHeight Value="260"/>
    <ShowFilterPanel Value="True"/>
    <ShowEditPanel Value="True"/>
    <Grid>
      <C1><FieldName Value="sLinkCode"/><Caption Value="代码"/><Width Value="60"/><GroupIndex Value="-1"/></C1>
      <C2><FieldName Value="sLinkName"/><Caption Value="名称"/><Width Value="120"/><GroupIndex Value="-1"/></C2>
      <Skipped><Caption Value="no field"/></Skipped>
    </Grid>
    <pnlFilter>
      <Height Value="30"/>
      <TgwxFilterEdit><FilterField Value="sLinkName"/><Caption Value="名称"/><Left Value="40"/><Top Value="4"/><Width Value="120"/></TgwxFilterEdit>
    </pnlFilter>
    <pnlEdit>
      <Height Value="32"/>
      <TgwxFilterButton><ButtonType Value="btSave"/><Caption Value="确定"/><Left Value="6"/><Top Value="4"/><Height Value="24"/><Width Value="70"/></TgwxFilterButton>
      <TgwxFilterButton><ButtonType Value="btSetNull"/><Caption Value="置空"/><Left Value="82"/><Top Value="4"/><Height Value="24"/><Width Value="70"/></TgwxFilterButton>
      <TgwxFilterButton><ButtonType Value="btCancel"/><Caption Value="取消"/><Left Value="158"/><Top Value="4"/><Height Value="24"/><Width Value="70"/></TgwxFilterButton>
    </pnlEdit>
  </Lookup>
  <Lookup Value="ByCode">
    <SQL Value="SELECT uGUID, sLinkCode, sLinkName FROM smLinkAddress ORDER BY sLinkCode"/>
    <EditReturnField Value="uGUID"/>
    <DisplayReturnFields Value="sLinkName"/>
    <ShowFilterPanel Value="True"/>
    <Grid><C1><FieldName Value="sLinkCode"/><Caption Value="代码"/><Width Value="60"/></C1></Grid>
    <pnlFilter>
      <Height Value="58"/>
      <TgwxFilterComboBox><FilterField Value="sLinkCode"/><Caption Value="代码"/><Left Value="40"/><Top Value="4"/><Width Value="90"/>
        <Items Value="&#10;甲&#10;乙"/><KeyValues Value="&#10;A1&#10;B2"/></TgwxFilterComboBox>
      <TgwxFilterEdit><FilterField Value="sLinkName"/><Caption Value="名称"/><Left Value="180"/><Top Value="4"/><Width Value="90"/></TgwxFilterEdit>
      <TgwxFilterButton><ButtonType Value="btFind"/><Caption Value="查找"/><Top Value="30"/></TgwxFilterButton>
      <TgwxFilterButton><ButtonType Value="btRefresh"/><Caption Value="刷新"/><Top Value="30"/></TgwxFilterButton>
      <TgwxFilterButton><ButtonType Value="btClear"/><Caption Value="清空"/><Top Value="30"/></TgwxFilterButton>
    </pnlFilter>
  </Lookup>
  <Lookup Value="NoKey">
    <SQL Value="SELECT sLinkCode, sLinkName FROM smLinkAddress"/>
    <EditReturnField Value="uGUID"/>
  </Lookup>
  <Lookup Value="Broken">
    <SQL Value="SELECT uGUID FROM smNoSuchTable"/>
    <EditReturnField Value="uGUID"/>
  </Lookup>
</LookupList>)xml";

// Parses the given lookup XML and aborts the whole run with the parser's message if it is
// malformed, so a broken definition fails at once instead of leaving an empty document behind.
QDomDocument parsed(const QByteArray& xml) {
    QDomDocument document;
    QString error;
    if (!document.setContent(xml, &error))
        qFatal("lookup XML: %s", qPrintable(error));
    return document;
}

// A screen on smLinkAddress served by a host that knows the lookup definitions.
struct LookupScreen {
    explicit LookupScreen(db::Connection& connection, const QByteArray& lookups = definitions)
        : lookupDocument(parsed(lookups)) {
        mainForm.control->connection = &connection;
        // The element points into lookupDocument, which is declared first and so is destroyed
        // after mainForm.
        mainForm.control->lookupXml = lookupDocument.documentElement();
        served = std::make_unique<test::ServedHost>(&mainForm);
        screen = std::make_unique<test::ControlScreen>(connection, u"smLinkAddress"_s);
        screen->form->setObjectName(u"FrmLinks"_s);
        screen->form->formControl()->finishLoading(); // registers with the host
    }
    // Releases the screen before the host that served it, the reverse of construction.
    ~LookupScreen() {
        screen.reset();
        served.reset();
    }

    // Creates a grid lookup on the screen's base panel, which as its parent owns it, with the
    // given lookup name and bound to `field` of the screen's data source. Every editor made here
    // is named edParent, which the problem messages are checked to contain.
    TgwxDBLookupEdit* lookup(const QString& name, const QString& field = u"usmLinkAddressGUID"_s) {
        auto* edit = new TgwxDBLookupEdit(screen->form->basePanel());
        edit->properties()->setLookupName(name);
        edit->setObjectName(u"edParent"_s);
        edit->dataBinding()->setDataSource(screen->source);
        edit->dataBinding()->setDataField(field);
        edit->setBounds(QRect(100, 10, 180, 21));
        return edit;
    }
    QStringList messages() const { return mainForm.control->shownMessages; }
    data::TgwxDataSet& set() { return *screen->dataSet; }

    QDomDocument lookupDocument;
    test::StandInMainForm mainForm;
    std::unique_ptr<test::ServedHost> served;
    std::unique_ptr<test::ControlScreen> screen;
};

// Types `text` into `edit` as the keyboard would, Chinese characters included.
void typeText(QLineEdit* edit, const QString& text) {
    // Sends only key presses carrying the character as text with key code 0, so characters with no
    // key of their own still reach the line edit; no key releases are sent.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Lists the sLinkCode of each row the pop-up's model shows, in shown order. Each model row is
// mapped back to its source row in config.rows(), so the result reflects the filters in force:
// after typing zxm it is {"D4"}, with no filter all four codes.
QStringList shownCodes(const TgwxLookupEditConfig& config) {
    QStringList codes;
    const LookupRowModel& model = config.model();
    const int code = config.rows().columnOf(u"sLinkCode"_s);
    for (int row = 0; row < model.rowCount(); ++row)
        codes << config.rows().text(model.sourceRow(model.index(row, 0)), code);
    return codes;
}

} // namespace

// Test slots; each slot with a _data companion runs once per data row.
class tst_Lookups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Adds the database backend rows, so every test function below runs once for each backend.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();

    void placeholderTemplates_data();
    void placeholderTemplates();
    void queryCompletion_data();
    void queryCompletion();

    void singleLookupLoadsItsList_data();
    void singleLookupLoadsItsList();
    void singleLookupChoosesKeyAndName();
    void singleLookupTypedText_data();
    void singleLookupTypedText();
    void singleLookupGuidDefault_data();
    void singleLookupGuidDefault();

    void gridLookupChoosesWithEnter();
    void gridLookupChoosesWithDoubleClickAndNull();
    void gridLookupFilters_data();
    void gridLookupFilters();
    void gridLookupShownText_data();
    void gridLookupShownText();
    void gridLookupUnknownKeyStaysEmpty();
    void gridLookupQueryUsesTheRecord_data();
    void gridLookupQueryUsesTheRecord();
    void gridLookupProblemsAreReportedOnce_data();
    void gridLookupProblemsAreReportedOnce();
    void gridLookupButtonsShareThePanel();
    void gridLookupFilterPanel();
    void lookupOverAFormDataSet();
    void hostDefinitionsWork();
    void formFileLookupsLoad();

private:
    // The connection of the backend row being run.
    db::Connection& db() { return m_fixture.current(); }
    // Schema plus demo data; hostDefinitionsWork relies on the demo rows of the host's own tables.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::SchemaAndDemo};
};

// Runs once per run: registers the control classes and replaces the SQL log before any screen or
// form is built.
void tst_Lookups::initTestCase() {
    controls::registerControlClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

// Before each test the table is emptied and refilled with the same four rows, so tests may delete,
// insert or edit rows without affecting one another. Codes A1 to D4 follow key order A to D; only
// uGUID, sLinkCode, sLinkName and sLinkAddress are inserted, the last being a prefix joined to the
// code.
void tst_Lookups::init() {
    db().execute(u"DELETE FROM smLinkAddress"_s);
    const QList<QStringList> rows = {{keyA, u"A1"_s, u"张三"_s},
                                     {keyB, u"B2"_s, u"李四"_s},
                                     {keyC, u"C3"_s, u"王五"_s},
                                     {keyD, u"D4"_s, u"张小明"_s}};
    for (const QStringList& row : rows)
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, sLinkAddress) "
                     "VALUES (:g, :c, :n, :a)"_s,
                     {{u"g"_s, row[0]},
                      {u"c"_s, row[1]},
                      {u"n"_s, row[2]},
                      {u"a"_s, QVariant(u"http://"_s + row[1])}});
}

// Each row gives a format, the text it fills to when code is column 0 with value 01 and name is
// column 1, and the names placeholderNames finds in it. The stray-bracket row shows that the two
// differ: the names list reads from the first '<', giving '<code', while fill treats the outer
// brackets as plain text and yields '<01>'.
void tst_Lookups::placeholderTemplates_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two columns") << "<code> - <NAME>"
                                 << "01 - 北京" << QStringList{"code", "NAME"};
    QTest::newRow("unknown stays") << "<code>-<sNone>"
                                   << "01-<sNone>" << QStringList{"code", "sNone"};
    QTest::newRow("every occurrence") << "<code>/<code>"
                                      << "01/01" << QStringList{"code", "code"};
    QTest::newRow("stray bracket") << "<<code>>"
                                   << "<01>" << QStringList{"<code"};
    QTest::newRow("no placeholder") << "plain"
                                    << "plain" << QStringList{};
}

// "<name>" placeholders as captions and shown texts use them.
void tst_Lookups::placeholderTemplates() {
    QFETCH(QString, format);
    QFETCH(QString, filled);
    QFETCH(QStringList, names);
    const QStringList columns{u"code"_s, u"name"_s};
    // The resolver lower-cases each name before looking it up, so <NAME> finds column 1 and
    // <sNone> gets -1; an unresolved placeholder is left as written, as the unknown-stays row
    // checks.
    const PlaceholderTemplate pattern(
        format, [&](const QString& name) { return int(columns.indexOf(name.toLower())); });
    // The filler receives the resolved column index: column 0 gives 01, any other column gives the
    // second value.
    QCOMPARE(pattern.fill([](int column) { return column == 0 ? u"01"_s : u"北京"_s; }), filled);
    QCOMPARE(placeholderNames(format), names);
}

// The same hostile value is substituted in every row, to show that the place of a placeholder
// decides its treatment. Inside a quoted literal its apostrophes are doubled, so it stays one
// literal. Outside quotes it becomes a bound parameter named qzLookup1, qzLookup2 and so on, in
// order of appearance.
void tst_Lookups::queryCompletion_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    const QString hostile = u"x' OR '1'='1"_s;
    QTest::newRow("inside quotes: apostrophes doubled")
        << "SELECT * FROM t WHERE a = '</sName/>'"
        << "SELECT * FROM t WHERE a = 'x'' OR ''1''=''1'" << QVariantMap{};
    QTest::newRow("outside quotes: bound")
        << "SELECT * FROM t WHERE a = </sName/> AND b = </iNo/>"
        << "SELECT * FROM t WHERE a = :qzLookup1 AND b = :qzLookup2"
        << QVariantMap{{"qzLookup1", hostile}, {"qzLookup2", 7}};
    // The resolver matches sName without regard to case, so </SNAME/> resolves; sOther has no
    // value, so it is kept verbatim and no parameter is added.
    QTest::newRow("any case, unknown name kept")
        << "SELECT '</SNAME/>', </sOther/>"
        << "SELECT 'x'' OR ''1''=''1', </sOther/>" << QVariantMap{};
    // The doubled apostrophe in it''s does not end the literal, so the placeholder after it is
    // still treated as inside quotes.
    QTest::newRow("after a doubled apostrophe")
        << "SELECT 'it''s </sName/>'"
        << "SELECT 'it''s x'' OR ''1''=''1'" << QVariantMap{};
}

void tst_Lookups::queryCompletion() {
    QFETCH(QString, text);
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    // completeLookupQuery asks the resolver for each placeholder name; std::nullopt means the name
    // has no value and its placeholder stays in the text.
    const LookupQuery query =
        completeLookupQuery(text, [](const QString& name) -> std::optional<QVariant> {
            if (name.compare(u"sName"_s, Qt::CaseInsensitive) == 0)
                return QVariant(u"x' OR '1'='1"_s);
            if (name == u"iNo"_s)
                return QVariant(7);
            return std::nullopt;
        });
    QCOMPARE(query.sql, sql);
    QCOMPARE(query.params, params);
}

// Each row gives the query, EditReturnField, DisplayFormat and AddEmptyItem, followed by the
// items, the key values and the EditReturnField expected after loading. With an empty or unknown
// key field, the first column becomes the key and EditReturnField is rewritten to its name. The
// text is the second column, or the key itself for a one-column query. Formats resolve column
// names without regard to case, and an unknown column stays as written.
void tst_Lookups::singleLookupLoadsItsList_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("addEmpty");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("keyFieldAfter");
    const QString twoColumns = u"SELECT sLinkCode, sLinkName FROM smLinkAddress "
                               "WHERE sLinkCode < 'C' ORDER BY sLinkCode"_s;
    QTest::newRow("key and text, empty item first") << twoColumns << ""
                                                    << "" << true << QStringList{"", "张三", "李四"}
                                                    << QStringList{"", "A1", "B2"} << "sLinkCode";
    QTest::newRow("no empty item")
        << twoColumns << "sLinkCode"
        << "" << false << QStringList{"张三", "李四"} << QStringList{"A1", "B2"} << "sLinkCode";
    QTest::newRow("one column is key and text")
        << "SELECT sLinkCode FROM smLinkAddress WHERE sLinkCode < 'C' ORDER BY sLinkCode"
        << ""
        << "" << false << QStringList{"A1", "B2"} << QStringList{"A1", "B2"} << "sLinkCode";
    QTest::newRow("unknown key field: the first column")
        << twoColumns << "sNone"
        << "" << false << QStringList{"张三", "李四"} << QStringList{"A1", "B2"} << "sLinkCode";
    QTest::newRow("format") << twoColumns << ""
                            << "<SLINKCODE> - <sLinkName>" << false
                            << QStringList{"A1 - 张三", "B2 - 李四"} << QStringList{"A1", "B2"}
                            << "sLinkCode";
    QTest::newRow("format with unknown column")
        << twoColumns << ""
        << "<sLinkCode>-<sNone>" << false << QStringList{"A1-<sNone>", "B2-<sNone>"}
        << QStringList{"A1", "B2"} << "sLinkCode";
}

void tst_Lookups::singleLookupLoadsItsList() {
    QFETCH(QString, sql);
    QFETCH(QString, keyField);
    QFETCH(QString, format);
    QFETCH(bool, addEmpty);
    QFETCH(QStringList, items);
    QFETCH(QStringList, keys);
    QFETCH(QString, keyFieldAfter);
    LookupScreen screen(db());
    auto* edit = new TgwxDBSingleLookupEdit(screen.screen->form->basePanel());
    edit->properties()->SQL = {sql};
    edit->properties()->EditReturnField = keyField;
    edit->properties()->DisplayFormat = format;
    edit->properties()->AddEmptyItem = addEmpty;
    // InitControl runs the query and fills the items, the key values and the combo box, as the
    // checks after it show.
    edit->InitControl();
    QCOMPARE(edit->properties()->items(), items);
    QCOMPARE(edit->properties()->keyValues(), keys);
    QCOMPARE(edit->properties()->EditReturnField, keyFieldAfter);
    QCOMPARE(edit->comboBox()->count(), items.size());
    // A second hand-over does not load again; a list given in the design is never loaded.
    db().execute(u"DELETE FROM smLinkAddress"_s);
    // The rows were just deleted, so unchanged items prove that the second InitControl does not
    // query again.
    edit->InitControl();
    QCOMPARE(edit->properties()->items(), items);
    // A plain single lookup whose items and key values are set before InitControl keeps them, even
    // though it also has a query.
    auto* designed = new TgwxSingleLookupEdit(screen.screen->form->basePanel());
    designed->properties()->SQL = {sql};
    designed->properties()->setKeyValues({u"k"_s});
    designed->properties()->setItems({u"given"_s});
    designed->InitControl();
    QCOMPARE(designed->properties()->items(), QStringList{u"given"_s});
}

// The field takes the key of the chosen item and NameField its text; the empty item stores Null.
void tst_Lookups::singleLookupChoosesKeyAndName() {
    LookupScreen screen(db());
    auto* edit = new TgwxDBSingleLookupEdit(screen.screen->form->basePanel());
    edit->dataBinding()->setDataSource(screen.screen->source);
    edit->dataBinding()->setDataField(u"usmLinkAddressGUID"_s);
    edit->properties()->SQL = {u"SELECT uGUID, sLinkName FROM smLinkAddress ORDER BY sLinkCode"_s};
    edit->properties()->NameField = u"sRemark"_s;
    // NameField names the record's field that receives the chosen item's text; the query gives
    // uGUID as the key and sLinkName as the text.
    edit->InitControl();
    screen.set().Open();
    screen.screen->show();
    QCOMPARE(edit->comboBox()->currentText(), QString());

    edit->comboBox()->setFocus();
    QTest::keyClick(edit->comboBox(), Qt::Key_Down); // the first row after the empty item
    // Choosing by keyboard puts the dataset into edit state and writes both fields.
    QCOMPARE(screen.set().state(), data::TgwxDataSet::dsEdit);
    QCOMPARE(screen.set().fieldValue(u"usmLinkAddressGUID"_s).toString(), keyA);
    QCOMPARE(screen.set().fieldValue(u"sRemark"_s).toString(), u"张三"_s);
    // Up returns to the empty item, which writes Null to the key field and to NameField.
    QTest::keyClick(edit->comboBox(), Qt::Key_Up);
    QVERIFY(screen.set().fieldValue(u"usmLinkAddressGUID"_s).isNull());
    QVERIFY(screen.set().fieldValue(u"sRemark"_s).isNull());

    // A key the list lacks shows as it is; the list's key shows its item.
    screen.set().setFieldValue(u"usmLinkAddressGUID"_s, keyC);
    QCOMPARE(edit->comboBox()->currentText(), u"王五"_s);
    // Setting the key from code also copies the item's text into NameField, not only into the
    // shown text.
    QCOMPARE(screen.set().fieldValue(u"sRemark"_s).toString(), u"王五"_s);
    // Cancel drops the edits before the unknown key is written.
    screen.set().Cancel();
    screen.set().setFieldValue(u"usmLinkAddressGUID"_s,
                               u"{00000000-0000-0000-0000-0000000000FF}"_s);
    // displayText is reached through the TgwxCustomEditor base; for a key the list lacks it is the
    // key unchanged.
    QCOMPARE(static_cast<TgwxCustomEditor*>(edit)->displayText(),
             u"{00000000-0000-0000-0000-0000000000FF}"_s);
}

// Rows give the bound field, the text typed and the value expected in the field after Return.
// Typing c3 matches the key C3 regardless of case and stores the key as listed. Text matching no
// item is stored as typed on the text field sLinkAddress, but refused on the GUID field, which
// stays Null.
void tst_Lookups::singleLookupTypedText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("a shown text") << "sLinkAddress"
                                  << "李四" << QVariant(u"B2"_s);
    QTest::newRow("a key") << "sLinkAddress"
                           << "c3" << QVariant(u"C3"_s);
    QTest::newRow("free text on a text field") << "sLinkAddress"
                                               << "elsewhere" << QVariant(u"elsewhere"_s);
    QTest::newRow("free text on a GUID field refused") << "usmLinkAddressGUID"
                                                       << "elsewhere" << QVariant();
}

// The editable list: a typed text becomes the key of its item, itself, or is refused.
void tst_Lookups::singleLookupTypedText() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    LookupScreen screen(db());
    auto* edit = new TgwxDBSingleLookupEdit(screen.screen->form->basePanel());
    edit->dataBinding()->setDataSource(screen.screen->source);
    edit->dataBinding()->setDataField(field);
    edit->properties()->SQL = {u"SELECT sLinkCode, sLinkName FROM smLinkAddress"_s};
    // lsEditList makes the combo box editable, so its lineEdit accepts typed text.
    edit->properties()->setDropDownListStyle(lsEditList);
    edit->InitControl();
    screen.set().Open();
    // Clearing the field first makes Null the value that a refused entry falls back to.
    screen.set().setFieldValue(field, QVariant());
    screen.screen->show();
    edit->comboBox()->setFocus();
    // Selecting all makes the typing replace whatever the editor shows.
    edit->comboBox()->lineEdit()->selectAll();
    typeText(edit->comboBox()->lineEdit(), typed);
    QTest::keyClick(edit->comboBox()->lineEdit(), Qt::Key_Return);
    const QVariant value = screen.set().fieldValue(field);
    // A null QVariant and an empty string have the same text, so nullness is compared separately
    // from the text.
    QCOMPARE(value.isNull(), stored.isNull());
    QCOMPARE(value.toString(), stored.toString());
    if (stored.isNull())
        QCOMPARE(edit->comboBox()->currentText(), QString()); // refused: the field's value again
}

// A GUID in lower case without braces is expected back in upper case with braces; text that is not
// a GUID leaves the field Null.
void tst_Lookups::singleLookupGuidDefault_data() {
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QVariant>("filled");
    QTest::newRow("lower case, no braces") << "0000000a-0000-0000-0000-00000000000b"
                                           << QVariant(u"{0000000A-0000-0000-0000-00000000000B}"_s);
    QTest::newRow("invalid skipped") << "not a guid" << QVariant();
}

void tst_Lookups::singleLookupGuidDefault() {
    QFETCH(QString, defaultValue);
    QFETCH(QVariant, filled);
    LookupScreen screen(db());
    auto* edit = new TgwxDBSingleLookupEdit(screen.screen->form->basePanel());
    edit->dataBinding()->setDataSource(screen.screen->source);
    edit->dataBinding()->setDataField(u"usmLinkAddressGUID"_s);
    edit->DefaultValue = defaultValue;
    edit->InitControl();
    screen.set().Open();
    // Append adds the record, and the DSM_APPEND broadcast tells the screen's controls about it;
    // the field is checked after both.
    screen.set().Append();
    screen.screen->broadcast(messages::DSM_APPEND);
    const QVariant value = screen.set().fieldValue(u"usmLinkAddressGUID"_s);
    QCOMPARE(value.isNull(), filled.isNull());
    QCOMPARE(value.toString(), filled.toString());
}

// Typing filters by pinyin initials, Enter goes to the first row, Enter again chooses it: the key
// and the copied columns are written position by position, OnButtonClick names the editor.
void tst_Lookups::gridLookupChoosesWithEnter() {
    LookupScreen screen(db());
    // The name is given with surrounding spaces, which are trimmed away, as the next check shows.
    TgwxDBLookupEdit* edit = screen.lookup(u" Links "_s);
    QCOMPARE(edit->properties()->lookupName(), u"Links"_s);
    edit->InitControl();
    screen.set().Open();
    screen.screen->show();
    QSignalSpy clicks(edit->properties(), &TgwxEditLookupEditProperties::OnButtonClick);
    // dropDown returns whether the pop-up opened. Here it opens at the definition's PopWidth and
    // PopHeight and puts focus in its first filter edit.
    QVERIFY(edit->dropDown());
    TgwxLookupEditConfig* config = edit->properties()->config();
    QVERIFY(config->isVisible());
    QCOMPARE(config->size(), QSize(320, 260));
    QLineEdit* filter = config->filterEdits().value(0)->lineEdit();
    QCOMPARE(QApplication::focusWidget(), filter);
    // Typed initials are shown in upper case and match only the pinyin initials of D4's name.
    QTest::keyClicks(filter, u"zxm"_s);
    QCOMPARE(filter->text(), u"ZXM"_s);
    QCOMPARE(shownCodes(*config), QStringList{u"D4"_s});
    // Enter in the filter moves focus to the grid; Enter in the grid chooses its row and closes
    // the pop-up.
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), config->view());
    QTest::keyClick(config->view(), Qt::Key_Return);

    QVERIFY(!config->isVisible());
    // OnButtonClick fires once for the choice, with the editor as its first argument.
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).value<QObject*>(), edit);
    QCOMPARE(screen.set().state(), data::TgwxDataSet::dsEdit);
    // EditReturnField uGUID goes to the bound field. DisplayReturnFields sLinkName and sLinkCode
    // are copied in order to DisplayFields sRemark and sLinkAddress, so D4's name lands in sRemark
    // and its code in sLinkAddress.
    QCOMPARE(screen.set().fieldValue(u"usmLinkAddressGUID"_s).toString(), keyD);
    QCOMPARE(screen.set().fieldValue(u"sRemark"_s).toString(), u"张小明"_s);
    QCOMPARE(screen.set().fieldValue(u"sLinkAddress"_s).toString(), u"D4"_s);
    // The shown text fills the definition's DisplayFormat <sLinkName>(<sLinkCode>) from the chosen
    // row.
    QCOMPARE(edit->comboBox()->currentText(), u"张小明(D4)"_s);
    // Post writes to the edited record, which is the row coded A1, as the query below checks.
    screen.set().Post();
    QCOMPARE(db().scalar(u"SELECT usmLinkAddressGUID FROM smLinkAddress WHERE sLinkCode = 'A1'"_s)
                 .toString(),
             keyD);

    // Opening again focuses the row of the value; typing in the editor changes nothing.
    QVERIFY(edit->dropDown());
    // On reopening, the focused row is the row of the field's current key.
    QCOMPARE(config->focusedRow(), config->rows().rowOfKey(keyD));
    config->hide();
    edit->comboBox()->setFocus();
    // Key clicks in the combo box leave the field untouched.
    QTest::keyClicks(edit->comboBox(), u"abc"_s);
    QCOMPARE(screen.set().fieldValue(u"usmLinkAddressGUID"_s).toString(), keyD);
}

// Double click chooses; Set Null clears the key and the copied fields and nothing else; Cancel and
// a button press without a focused row change nothing.
void tst_Lookups::gridLookupChoosesWithDoubleClickAndNull() {
    LookupScreen screen(db());
    TgwxDBLookupEdit* edit = screen.lookup(u"Links"_s);
    edit->InitControl();
    screen.set().Open();
    screen.screen->show();
    QVERIFY(edit->dropDown());
    TgwxLookupEditConfig* config = edit->properties()->config();
    // The pop-up is resized before choosing, so the new size can be checked as saved into
    // PopupWidth and PopupHeight.
    config->resize(350, 280);
    // With no current row, Save does nothing and the pop-up stays open.
    config->view()->setCurrentIndex({});
    QTest::mouseClick(config->button(u"btSave"_s)->button(), Qt::LeftButton);
    QVERIFY(config->isVisible());
    // Rows come in code order, so row 1, column 1 is B2's name cell. The single click focuses it
    // and the double click chooses it.
    const QModelIndex second = config->model().index(1, 1);
    const QRect cell = config->view()->visualRect(second);
    QTest::mouseClick(config->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(config->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(!config->isVisible());
    QCOMPARE(screen.set().fieldValue(u"usmLinkAddressGUID"_s).toString(), keyB);
    QCOMPARE(screen.set().fieldValue(u"sRemark"_s).toString(), u"李四"_s);
    QCOMPARE(edit->properties()->PopupWidth, 350); // the size the user gave the pop-up
    QCOMPARE(edit->properties()->PopupHeight, 280);

    QVERIFY(edit->dropDown());
    // The pop-up reopens at the size the user gave it.
    QCOMPARE(config->size(), QSize(350, 280));
    QTest::mouseClick(config->button(u"btCancel"_s)->button(), Qt::LeftButton);
    QVERIFY(!config->isVisible());
    QCOMPARE(screen.set().fieldValue(u"usmLinkAddressGUID"_s).toString(), keyB);

    QVERIFY(edit->dropDown());
    // Set Null clears the bound field and both copied fields. sLinkName, which is no copy target,
    // keeps the edited record's own name.
    QTest::mouseClick(config->button(u"btSetNull"_s)->button(), Qt::LeftButton);
    QVERIFY(screen.set().fieldValue(u"usmLinkAddressGUID"_s).isNull());
    QVERIFY(screen.set().fieldValue(u"sRemark"_s).isNull());
    QVERIFY(screen.set().fieldValue(u"sLinkAddress"_s).isNull());
    QCOMPARE(screen.set().fieldValue(u"sLinkName"_s).toString(), u"张三"_s);
    QCOMPARE(edit->comboBox()->currentText(), QString());
}

// Rows give what is typed into the Links filter edit and the codes left shown. Initials match
// anywhere in the name, so XM finds D4. Chinese text matches as a substring of the name. Input of
// spaces only shows every row.
void tst_Lookups::gridLookupFilters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("initials") << "ZS" << QStringList{"A1"};
    QTest::newRow("one initial") << "Z" << QStringList{"A1", "D4"};
    QTest::newRow("initials inside") << "XM" << QStringList{"D4"};
    QTest::newRow("Chinese matches the text") << "张" << QStringList{"A1", "D4"};
    QTest::newRow("Chinese inside") << "小明" << QStringList{"D4"};
    QTest::newRow("no match") << "Q" << QStringList{};
    QTest::newRow("blank restores all") << "  " << QStringList{"A1", "B2", "C3", "D4"};
}

void tst_Lookups::gridLookupFilters() {
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    LookupScreen screen(db());
    TgwxDBLookupEdit* edit = screen.lookup(u"Links"_s);
    edit->InitControl();
    screen.set().Open();
    screen.screen->show();
    QVERIFY(edit->dropDown());
    TgwxLookupEditConfig* config = edit->properties()->config();
    QLineEdit* filter = config->filterEdits().value(0)->lineEdit();
    // typeText sends characters as text, so Chinese input reaches the filter.
    typeText(filter, typed);
    QCOMPARE(shownCodes(*config), codes);
    // Emptying the filter afterwards restores all four rows in every case.
    filter->selectAll();
    QTest::keyClick(filter, Qt::Key_Backspace);
    QCOMPARE(shownCodes(*config).size(), 4);
}

// Rows give the editor's own DisplayFormat, UseDisplayValue and the text shown for key C. An empty
// format falls back to the definition's. In an own format only the return fields sLinkName and
// sLinkCode fill, so <sLinkAddress> stays as written, though it is in the query. Without
// UseDisplayValue the raw key is shown.
void tst_Lookups::gridLookupShownText_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("useDisplayValue");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the definition's format") << "" << true << "王五(C3)";
    QTest::newRow("own format") << "<sLinkCode>: <sLinkName> <sLinkAddress>" << true
                                << "C3: 王五 <sLinkAddress>";
    QTest::newRow("raw key") << "" << false << keyC;
}

void tst_Lookups::gridLookupShownText() {
    QFETCH(QString, format);
    QFETCH(bool, useDisplayValue);
    QFETCH(QString, shown);
    LookupScreen screen(db());
    TgwxDBLookupEdit* edit = screen.lookup(u"Links"_s);
    edit->properties()->DisplayFormat = format;
    edit->properties()->UseDisplayValue = useDisplayValue;
    edit->InitControl();
    screen.set().Open();
    // Setting the key shows its text at once, without the pop-up ever having opened.
    screen.set().setFieldValue(u"usmLinkAddressGUID"_s, keyC);
    QCOMPARE(edit->comboBox()->currentText(), shown);
    // An empty key gives an empty text.
    QCOMPARE(edit->properties()->displayTextOf({}), QString());
}

// A key the rows lack shows nothing, and keeps showing nothing: texts are cached per key.
void tst_Lookups::gridLookupUnknownKeyStaysEmpty() {
    LookupScreen screen(db());
    TgwxDBLookupEdit* edit = screen.lookup(u"Links"_s);
    edit->InitControl();
    // Changed after InitControl; the displayTextOf calls below use the new settings.
    edit->properties()->DisplayFormat.clear(); // without a format: the return fields joined
    edit->properties()->DisplayReturnFields = {u"sLinkCode"_s, u"sLinkName"_s};
    // Without a format, the return fields are joined by a comma in the order given: code, then
    // name.
    QCOMPARE(edit->properties()->displayTextOf(keyA), u"A1,张三"_s);
    const QString newKey = u"{00000000-0000-0000-0000-00000000000E}"_s;
    QCOMPARE(edit->properties()->displayTextOf(newKey), QString());
    db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) "
                 "VALUES (:g, 'E5', '赵六')"_s,
                 {{u"g"_s, newKey}});
    // Refresh reads the rows again and the new row is found by its key, yet its text stays the
    // empty one already cached for that key.
    edit->properties()->config()->refresh();
    QVERIFY(edit->properties()->config()->rows().rowOfKey(newKey) >= 0);
    QCOMPARE(edit->properties()->displayTextOf(newKey), QString());
}

// Rows give the SQLName to use, the code set into the edited record and the codes expected in the
// pop-up. Others excludes the record's code inside a quoted literal; Bound matches the code or the
// uGUID as bound parameters, and lower-case bound still selects it. Hostile codes only ever act as
// a value: quoted, the value equals no code, so all rows show; bound, neither it nor the unknown
// uGUID matches, so none show.
void tst_Lookups::gridLookupQueryUsesTheRecord_data() {
    QTest::addColumn<QString>("sqlName");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("quoted placeholder") << "Others"
                                        << "B2" << QStringList{"A1", "C3", "D4"};
    QTest::newRow("hostile value quoted") << "Others"
                                          << "x' OR '1'='1" << QStringList{"A1", "B2", "C3", "D4"};
    QTest::newRow("bound placeholders") << "bound"
                                        << "C3" << QStringList{"C3"};
    QTest::newRow("hostile value bound") << "Bound"
                                         << "C3' OR 'a'='a" << QStringList{};
}

// The query is completed with the edited record each time the pop-up opens, and no value of the
// record can change what it does.
void tst_Lookups::gridLookupQueryUsesTheRecord() {
    QFETCH(QString, sqlName);
    QFETCH(QString, code);
    QFETCH(QStringList, codes);
    LookupScreen screen(db());
    TgwxDBLookupEdit* edit = screen.lookup(u"Links"_s);
    edit->properties()->SQLName = sqlName;
    edit->InitControl();
    screen.set().Open();
    screen.screen->show();
    // Both placeholders read the edited record, so sLinkCode and uGUID are set before the pop-up
    // opens and completes the query.
    screen.set().setFieldValue(u"sLinkCode"_s, code);
    screen.set().setFieldValue(u"uGUID"_s, u"{00000000-0000-0000-0000-0000000000FF}"_s);
    QVERIFY(edit->dropDown());
    QCOMPARE(shownCodes(*edit->properties()->config()), codes);
}

// Rows give the lookup name, a text the message must contain and whether the pop-up still opens.
// With no definition dropDown fails; with a query that lacks the key column, or that fails, the
// pop-up opens with no rows.
void tst_Lookups::gridLookupProblemsAreReportedOnce_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("dropsDown");
    QTest::newRow("no definition") << "Nowhere"
                                   << "没有这个查找定义" << false;
    QTest::newRow("key column missing") << "NoKey"
                                        << "查询结果中没有关键字段 uGUID" << true;
    QTest::newRow("query fails") << "Broken"
                                 << "查询失败" << true;
}

// The message names the control and the lookup; the editor stays usable with no rows.
void tst_Lookups::gridLookupProblemsAreReportedOnce() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(bool, dropsDown);
    LookupScreen screen(db());
    TgwxDBLookupEdit* edit = screen.lookup(name);
    edit->InitControl();
    screen.set().Open();
    screen.screen->show();
    // The key is set so the editor looks for its text; with no usable rows it shows nothing.
    screen.set().setFieldValue(u"usmLinkAddressGUID"_s, keyA);
    QCOMPARE(edit->comboBox()->currentText(), QString());
    QCOMPARE(edit->dropDown(), dropsDown);
    if (dropsDown) {
        QCOMPARE(edit->properties()->config()->model().rowCount(), 0);
        // The pop-up is opened a second time to check that this adds no message: the count below
        // must stay at one.
        edit->properties()->config()->hide();
        QVERIFY(edit->dropDown());
    }
    QCOMPARE(screen.messages().size(), 1);
    QVERIFY2(screen.messages().at(0).contains(u"edParent"_s), qPrintable(screen.messages().at(0)));
    QVERIFY(screen.messages().at(0).contains(name));
    QVERIFY(screen.messages().at(0).contains(reason));
}

// Save, Set Null and Cancel share the width of the button panel as it is resized.
void tst_Lookups::gridLookupButtonsShareThePanel() {
    LookupScreen screen(db());
    TgwxDBLookupEdit* edit = screen.lookup(u"Links"_s);
    edit->InitControl();
    screen.set().Open();
    screen.screen->show();
    QVERIFY(edit->dropDown());
    TgwxLookupEditConfig* config = edit->properties()->config();
    // For each width, the three buttons are w = min((panel - 24) / 3, 70) wide and sit 6 px apart,
    // starting at x = 6. A panel of 240 gives 216 / 3 = 72, capped to 70, so the buttons start at
    // 6, 82 and 158, as in the definition. A panel of 150 gives 42, so 6, 54 and 102.
    for (const int width : {320, 150}) {
        config->resize(width, 260);
        // Lets the resize reach the panel's layout before any geometry is read.
        QApplication::processEvents();
        // w is computed from the width of the buttons' parent panel, not from the pop-up's width.
        const int panel = config->button(u"btSave"_s)->parentWidget()->width();
        const int w = std::min((panel - 24) / 3, 70);
        QCOMPARE(config->button(u"btSave"_s)->geometry().x(), 6);
        QCOMPARE(config->button(u"btSetNull"_s)->geometry().x(), w + 12);
        QCOMPARE(config->button(u"btCancel"_s)->geometry().x(), 2 * w + 18);
        QCOMPARE(config->button(u"btCancel"_s)->width(), w);
    }
}

// A filter combo box keeps the rows of its key, together with the filter edits; Clear empties
// both, Refresh reads the rows again, Find goes to the first row.
void tst_Lookups::gridLookupFilterPanel() {
    LookupScreen screen(db());
    TgwxDBLookupEdit* edit = screen.lookup(u"ByCode"_s);
    edit->InitControl();
    screen.set().Open();
    screen.screen->show();
    QVERIFY(edit->dropDown());
    TgwxLookupEditConfig* config = edit->properties()->config();
    auto* combo = config->findChild<TgwxFilterComboBox*>();
    QVERIFY(combo);
    // The combo's items start with an empty item; KeyValues pair the items with an empty key, A1
    // and B2.
    QCOMPARE(combo->properties()->items(), (QStringList{QString(), u"甲"_s, u"乙"_s}));
    combo->comboBox()->setFocus();
    QTest::keyClick(combo->comboBox(), Qt::Key_Down); // 甲: the rows of A1
    QCOMPARE(shownCodes(*config), QStringList{u"A1"_s});
    QLineEdit* name = config->filterEdits().value(0)->lineEdit();
    typeText(name, u"李"_s); // and named 李...: none
    QCOMPARE(shownCodes(*config), QStringList{});

    // Clear empties both the combo and the edit, so all four rows come back.
    QTest::mouseClick(config->button(u"btClear"_s)->button(), Qt::LeftButton);
    QCOMPARE(name->text(), QString());
    QCOMPARE(shownCodes(*config).size(), 4);
    db().execute(u"DELETE FROM smLinkAddress WHERE sLinkCode = 'D4'"_s);
    // D4 was deleted from the table; Refresh queries again, leaving three rows.
    QTest::mouseClick(config->button(u"btRefresh"_s)->button(), Qt::LeftButton);
    QCOMPARE(shownCodes(*config), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s}));
    // Find focuses the first shown row.
    QTest::mouseClick(config->button(u"btFind"_s)->button(), Qt::LeftButton);
    QCOMPARE(config->focusedRow(), 0);
}

// The lookup over another dataset of the form shows the list field of the key's row and writes
// the key of the row chosen.
void tst_Lookups::lookupOverAFormDataSet() {
    LookupScreen screen(db());
    // A dataset of the form's data center serves as the list; the lookup reads its rows through
    // listSource rather than from a lookup definition.
    auto* list = new data::TgwxDataSet(screen.screen->dataCenter);
    list->oSQLOptions.setSql(
        {u"SELECT uGUID, sLinkCode, sLinkName FROM smLinkAddress ORDER BY sLinkCode"_s});
    list->setConnection(&db());
    auto* listSource = new data::TDataSource(screen.screen->form.get());
    listSource->setDataSet(list);
    auto* edit = new TgwxDBLookup(screen.screen->form->basePanel());
    edit->dataBinding()->setDataSource(screen.screen->source);
    edit->dataBinding()->setDataField(u"usmLinkAddressGUID"_s);
    edit->properties()->KeyFieldNames = u"uGUID"_s;
    edit->properties()->ListFieldNames = u"sLinkCode;sLinkName"_s;
    // ListFieldIndex 1 picks sLinkName out of the ListFieldNames split at ';' as the shown text.
    edit->properties()->ListFieldIndex = 1;
    edit->properties()->setListSource(listSource);
    edit->InitControl();
    list->Open();
    // The list's cursor is moved to its last row, D4, to check later that choosing does not move
    // it.
    list->Last();
    screen.set().Open();
    screen.set().setFieldValue(u"usmLinkAddressGUID"_s, keyC);
    QCOMPARE(edit->comboBox()->currentText(), u"王五"_s);
    screen.set().Cancel();
    screen.screen->show();
    edit->comboBox()->setFocus();
    // Down in the combo chooses the first list row, A1.
    QTest::keyClick(edit->comboBox(), Qt::Key_Down);
    QCOMPARE(screen.set().fieldValue(u"usmLinkAddressGUID"_s).toString(), keyA);
    QCOMPARE(list->fieldValue(u"sLinkCode"_s).toString(), u"D4"_s); // its cursor stays
}

// The host's own definitions on the demo data: message subscribers choose a user; menu entries
// group by their parent menu.
void tst_Lookups::hostDefinitionsWork() {
    // QZSM_HOST_LOOKUP_XML is the path of the host's own definitions file, used in place of the
    // definitions above.
    QFile file(QStringLiteral(QZSM_HOST_LOOKUP_XML));
    QVERIFY(file.open(QIODevice::ReadOnly));
    LookupScreen screen(db(), file.readAll());
    // The screen's dataset is pointed at smMsgUserRelation before it is opened, so the lookups
    // bind to that table's fields.
    screen.screen->dataSet->oSQLOptions.setSql({u"SELECT * FROM smMsgUserRelation"_s});
    screen.screen->dataSet->oSQLOptions.setTableName(u"smMsgUserRelation"_s);
    TgwxDBLookupEdit* user = screen.lookup(u"smUser"_s, u"usmUserGUID"_s);
    user->InitControl();
    TgwxDBLookupEdit* menu = screen.lookup(u"smControl"_s, u"uGUID"_s);
    menu->InitControl();
    screen.set().Open();
    screen.screen->show();
    screen.set().Append();
    QVERIFY(user->dropDown());
    TgwxLookupEditConfig* config = user->properties()->config();
    QVERIFY(config->model().rowCount() > 0);
    QCOMPARE(config->model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             u"用户姓名"_s);
    const LookupRows& rows = config->rows();
    // Chooses the focused row if there is one, and otherwise the first row.
    const int row = config->focusedRow() >= 0 ? config->focusedRow() : 0;
    // The source row is mapped to its model index, since the shown order can differ from the
    // source order.
    config->view()->setCurrentIndex(config->model().indexOfSourceRow(row));
    QTest::mouseClick(config->button(u"btSave"_s)->button(), Qt::LeftButton);
    const QString chosen = rows.text(row, rows.keyColumn());
    QCOMPARE(screen.set().fieldValue(u"usmUserGUID"_s).toString(), chosen);
    // The host's smUser definition is expected to show the user name followed by the user ID in
    // parentheses.
    QCOMPARE(user->comboBox()->currentText(),
             u"%1(%2)"_s.arg(rows.text(row, rows.columnOf(u"sUserName"_s)),
                             rows.text(row, rows.columnOf(u"sUserID"_s))));
    screen.set().Cancel();

    QVERIFY(menu->dropDown());
    const LookupRowModel& grouped = menu->properties()->config()->model();
    // smControl groups its rows, so model row 0 is a group header whose text begins with the
    // grouping caption, and firstDataIndex finds the first real row.
    QVERIFY(grouped.isGrouped());
    QVERIFY(grouped.rowCount() > 0);
    QVERIFY(grouped.index(0, 0).data().toString().startsWith(u"上级菜单 : "_s));
    QVERIFY(grouped.firstDataIndex().isValid());
    // Neither lookup reported a problem.
    QCOMPARE(screen.messages(), QStringList());
}

// Lookups read from a form file load their list and find their definition once the form control
// has reached the host, which happens after the form's components have loaded.
void tst_Lookups::formFileLookupsLoad() {
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    const QDomDocument lookups = parsed(definitions);
    mainForm.control->lookupXml = lookups.documentElement();
    test::ServedHost served(&mainForm);
    forms::TMainBaseForm form;
    // The SQL property's two items form one query, and AddEmptyItem False leaves four items.
    // LookupName links finds the Links definition despite its case.
    vcl::FormReader(&form).read(R"(<form class="TMainBaseForm" name="FrmLookups">
  <object class="TgwxDBSingleLookupEdit" name="slCode">
    <property name="Properties">
      <property name="SQL"><item>SELECT sLinkCode, sLinkName FROM smLinkAddress</item>
        <item>ORDER BY sLinkCode</item></property>
      <property name="AddEmptyItem">False</property>
    </property>
  </object>
  <object class="TgwxDBLookupEdit" name="leParent">
    <property name="Properties"><property name="LookupName">links</property></property>
  </object>
</form>)",
                                u"lookups.xml"_s);
    // Right after reading, the single lookup has already run its query.
    auto* single = form.findChild<TgwxDBSingleLookupEdit*>(u"slCode"_s);
    QCOMPARE(single->properties()->items(),
             (QStringList{u"张三"_s, u"李四"_s, u"王五"_s, u"张小明"_s}));
    auto* grid = form.findChild<TgwxDBLookupEdit*>(u"leParent"_s);
    QVERIFY(grid->properties()->config());
    // The grid lookup's rows are loaded: isOpen holds, and displayTextOf gives B's text in the
    // Links format.
    QVERIFY(grid->properties()->config()->isOpen());
    QCOMPARE(grid->properties()->displayTextOf(keyB), u"李四(B2)"_s);
    // Loading reported no problem.
    QCOMPARE(mainForm.control->shownMessages, QStringList());
}

// Creates the application the widgets need and runs every test slot.
QTEST_MAIN(tst_Lookups)
#include "tst_lookups.moc"
