// The grid on a real screen: rows read from the dataset in place, sorting, grouping and summaries,
// the current row kept with the dataset's, the data-state reactions of the views, levels and
// their lock, form files, and the export permission of the user.
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "controls/ControlClasses.h"
#include "controls/grid/BatchTemplate.h"
#include "controls/grid/FrozenColumns.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/SummaryFormat.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "controls/grid/TgwxGridTableView.h"
#include "data/DataClasses.h"
#include "data/fields/IFieldCaptionSource.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/RequiredFieldError.h"
#include "forms/TMainBaseForm.h"
#include "platform/db/RowCache.h"
#include "platform/vcl/FormReader.h"

#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QTabBar>
#include <QtTest>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;

namespace {

// A screen on smLinkAddress (ordered by code) with a grid of one data-aware view on it.
struct GridScreen : qz::test::ControlScreen {
    // `load`: the grid is loaded at once.
    explicit GridScreen(db::Connection& connection, bool load = true)
        : ControlScreen(connection, u"smLinkAddress"_s) {
        dataSet->oSQLOptions.setSql({u"SELECT * FROM smLinkAddress ORDER BY sLinkCode"_s});
        grid = new TgwxGrid(form->basePanel());
        grid->setBounds(QRect(0, 0, 480, 300));
        view = new TgwxGridDBTableView(form.get());
        grid->adoptComponent(view);
        view->dataController()->setDataSource(source);
        for (const auto& [field, caption] :
             {std::pair{u"sLinkCode"_s, u"代码"_s}, std::pair{u"sLinkName"_s, u"名称"_s},
              std::pair{u"iOrderNo"_s, u"顺序"_s}}) {
            TgwxGridColumn* column = view->createColumn();
            column->dataBinding()->setFieldName(field);
            column->setCaption(caption);
        }
        if (load)
            grid->InitControl();
    }
    QAbstractItemView* tree() { return view->site()->rowView(); }
    TgwxGridColumn* column(int i) { return view->columns().at(i); }
    QString currentCode() { return dataSet->fieldValue(u"sLinkCode"_s).toString(); }
    QStringList shownCodes() {
        QStringList codes;
        const GridDataModel& model = view->model();
        for (int row = 0; row < model.rowCount(); ++row)
            codes << model.index(row, 0).data().toString();
        return codes;
    }

    TgwxGrid* grid;
    TgwxGridDBTableView* view;
};

} // namespace

class tst_Grid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();

    void summaryFormats_data();
    void summaryFormats();
    void sortingGroupingAndSummaries();
    void rowsFollowTheDataSet();
    void userMovesTheDataSet();
    void keyboardMovesTheRecord_data();
    void keyboardMovesTheRecord();
    void reactions_data();
    void reactions();
    void otherDataSourcesAreIgnored();
    void focusStaysAfterDelete();
    void nextWhileEditingDoesNotMove();
    void requiredColumns();
    void levelsLockWhileEditing();
    void formFileGrid();
    void exportPermission_data();
    void exportPermission();
    void frozenColumnsStayInPlace();
    void batchTemplateOffered_data();
    void batchTemplateOffered();
    void batchTemplateCopiesChosenFields();
    void batchTemplateStopsAtFailingSave();
    void headerDroppedOnGroupByBox();
    void styleSheetColoursTheRows_data();
    void styleSheetColoursTheRows();

private:
    db::Connection& db() { return m_fixture.current(); }
    DatabaseFixture m_fixture{DatabaseFixture::Contents::SchemaAndDemo};
};

void tst_Grid::initTestCase() {
    controls::registerControlClasses();
    data::registerDataClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

void tst_Grid::init() {
    db().execute(u"DELETE FROM smLinkAddress"_s);
    const QList<std::tuple<QString, QString, int>> rows = {
        {u"A1"_s, u"甲"_s, 3}, {u"B2"_s, u"乙"_s, 1}, {u"C3"_s, u"甲"_s, 2}, {u"D4"_s, u"丙"_s, 5}};
    for (const auto& [code, name, order] : rows)
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, iOrderNo) "
                     "VALUES (:g, :c, :n, :o)"_s,
                     {{u"g"_s, u"{00000000-0000-0000-0000-0000000000%1}"_s.arg(code)},
                      {u"c"_s, code},
                      {u"n"_s, name},
                      {u"o"_s, order}});
}

void tst_Grid::summaryFormats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << "0.00" << 3.14159 << "3.14";
    QTest::newRow("thousands and text") << "合计=#,##0.00" << 1234567.891 << "合计=1,234,567.89";
    QTest::newRow("optional decimals") << "0.##" << 2.5 << "2.5";
    QTest::newRow("no decimals rounds") << "#,##0" << 999.6 << "1,000";
    QTest::newRow("negative") << "0.0" << -2.25 << "-2.3";
    QTest::newRow("negative section") << "0.0;(0.0)" << -2.25 << "(2.3)";
    QTest::newRow("zero section") << "0.0;-0.0;无" << 0.0 << "无";
    QTest::newRow("quoted literal") << "'#'0" << 7.0 << "#7";
    QTest::newRow("empty format") << "" << 12.5 << "12.5";
    QTest::newRow("leading zeros") << "000" << 7.0 << "007";
}

void tst_Grid::summaryFormats() {
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatSummaryNumber(format, value), text);
}

// Sorting and grouping keep the dataset's rows where they are; group rows and the footer add up.
void tst_Grid::sortingGroupingAndSummaries() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.column(2)->summary()->FooterKind = skSum;
    screen.column(2)->summary()->FooterFormat = u"合计=0"_s;
    screen.column(0)->summary()->GroupKind = skCount;
    screen.column(0)->summary()->GroupFormat = u"0个"_s;
    screen.column(2)->setSortOrder(soDescending);
    QCOMPARE(screen.shownCodes(), (QStringList{u"D4"_s, u"A1"_s, u"C3"_s, u"B2"_s}));
    QCOMPARE(screen.view->model().footerText(2), u"合计=11"_s);
    const GridDataModel& model = screen.view->model();
    for (const auto& [kind, expected] :
         {std::pair{skMin, 1.0}, std::pair{skMax, 5.0}, std::pair{skCount, 4.0},
          std::pair{skAverage, 2.75}, std::pair{skCountDistinct, 4.0}})
        QCOMPARE(model.summaryValue(kind, model.columns()[2].field, 0, 4), expected);

    screen.column(1)->setGroupIndex(0); // by name, ascending; rows inside by order, descending
    QVERIFY(model.isGrouped());
    QCOMPARE(model.rowCount(), 3);
    QStringList groups;
    for (int row = 0; row < model.rowCount(); ++row)
        groups << model.index(row, 0).data().toString();
    // Texts in code point order, without regard to case.
    QCOMPARE(groups,
             (QStringList{u"名称 : 丙 (1个)"_s, u"名称 : 乙 (1个)"_s, u"名称 : 甲 (2个)"_s}));
    const QModelIndex jia = model.index(2, 0);
    QCOMPARE(model.rowCount(jia), 2);
    QCOMPARE(model.index(0, 0, jia).data().toString(), u"A1"_s);
    QCOMPARE(model.index(1, 0, jia).data().toString(), u"C3"_s);
    QVERIFY(screen.view->site()->isColumnHidden(1));
    // The dataset's own order is untouched.
    screen.dataSet->First();
    QCOMPARE(screen.currentCode(), u"A1"_s);
}

void tst_Grid::rowsFollowTheDataSet() {
    GridScreen screen(db());
    QCOMPARE(screen.view->model().rowCount(), 0);
    screen.dataSet->Open();
    QCOMPARE(screen.shownCodes(), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s, u"D4"_s}));
    screen.dataSet->Next();
    QCOMPARE(screen.view->focusedRow(), 1);
    screen.dataSet->setFieldValue(u"sLinkName"_s, u"改"_s);
    QCOMPARE(screen.view->model().index(1, 1).data().toString(), u"改"_s);
    screen.dataSet->Post();
    screen.dataSet->Append();
    screen.dataSet->setFieldValue(u"sLinkCode"_s, u"E5"_s);
    QCOMPARE(screen.view->model().rowCount(), 5);
    QCOMPARE(screen.view->model().index(screen.view->focusedRow(), 0).data().toString(), u"E5"_s);
    screen.dataSet->Cancel();
    QCOMPARE(screen.view->model().rowCount(), 4);
    screen.dataSet->Close();
    QCOMPARE(screen.view->model().rowCount(), 0);
}

// Picking a row in the grid moves the dataset there, sorted or not.
void tst_Grid::userMovesTheDataSet() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.show();
    screen.tree()->setCurrentIndex(screen.view->model().index(2, 0));
    QCOMPARE(screen.currentCode(), u"C3"_s);
    screen.column(2)->setSortOrder(soAscending); // B2 C3 A1 D4
    QCOMPARE(screen.view->focusedRow(), 2);
    screen.tree()->setCurrentIndex(screen.view->model().index(0, 0));
    QCOMPARE(screen.currentCode(), u"B2"_s);
}

void tst_Grid::keyboardMovesTheRecord_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("code");
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << "C3";
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << "A1";
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << "D4";
    QTest::newRow("ctrl+home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << "A1";
    QTest::newRow("ctrl+end") << int(Qt::Key_End) << int(Qt::ControlModifier) << "D4";
}

void tst_Grid::keyboardMovesTheRecord() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, code);
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.dataSet->Next(); // B2
    screen.show();
    screen.tree()->setFocus();
    QTest::keyClick(screen.tree(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(screen.currentCode(), code);
}

void tst_Grid::reactions_data() {
    QTest::addColumn<int>("editType");
    QTest::addColumn<bool>("lockAtEdit");
    QTest::addColumn<quint32>("message");
    QTest::addColumn<bool>("locked");
    using namespace messages;
    const QList<std::tuple<const char*, quint32, bool, bool>> rows = {
        // name, message, vetEdit locks, vetGrid locks
        {"append", DSM_APPEND, true, false}, {"copy", DSM_COPY, true, false},
        {"edit", DSM_EDIT, true, false},     {"related edit", DSM_RELATEDEDIT, true, true},
        {"open", DSM_OPEN, false, false},
    };
    for (const auto& [name, message, editLocks, gridLocks] : rows) {
        QTest::addRow("vetEdit %s", name) << int(vetEdit) << true << message << editLocks;
        QTest::addRow("vetGrid %s", name) << int(vetGrid) << true << message << gridLocks;
        QTest::addRow("no lock at edit %s", name) << int(vetEdit) << false << message << false;
    }
}

// Locking disables the view's display area; browse, save, cancel and no-record unlock it.
void tst_Grid::reactions() {
    QFETCH(int, editType);
    QFETCH(bool, lockAtEdit);
    QFETCH(quint32, message);
    QFETCH(bool, locked);
    GridScreen screen(db());
    screen.view->ViewEditType = TgwxViewEditType(editType);
    screen.view->LockAtEdit = lockAtEdit;
    screen.dataSet->Open();
    screen.broadcast(message);
    QCOMPARE(screen.view->isLocked(), locked);
    screen.broadcast(messages::DSM_BROWSE);
    QVERIFY(!screen.view->isLocked());
    if (editType == vetEdit) {
        for (const quint32 unlocking : {messages::DSM_SAVE, messages::DSM_CANCEL,
                                        messages::DSM_NORECORD, messages::DSM_DELETE}) {
            screen.broadcast(message);
            screen.broadcast(unlocking);
            QVERIFY(!screen.view->isLocked());
        }
    }
}

void tst_Grid::otherDataSourcesAreIgnored() {
    GridScreen screen(db());
    screen.dataSet->Open();
    data::TDataSource other;
    messages::TgwxMessage message{messages::DSM_EDIT, 0, messages::TgwxMessage::objectParam(&other),
                                  0};
    screen.dataCenter->Broadcast(message);
    QVERIFY(!screen.view->isLocked());
    QVERIFY(screen.grid->isEditing()); // the grid's own flag hears of every dataset
}

// After the focused row is deleted the focus stays at the same position.
void tst_Grid::focusStaysAfterDelete() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.show();
    screen.tree()->setCurrentIndex(screen.view->model().index(1, 0));
    screen.broadcast(messages::DSM_BEFOREDELETE);
    screen.dataSet->rowCache().remove(); // the row goes without the dataset's own messages
    screen.dataSet->followCurrentRow();
    screen.broadcast(messages::DSM_DELETE);
    QCOMPARE(screen.tree()->currentIndex().row(), 1);
    QCOMPARE(screen.view->model().index(1, 0).data().toString(), u"C3"_s);
}

// "Next" while a record is edited does not move the grid; in browse it does.
void tst_Grid::nextWhileEditingDoesNotMove() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.show();
    screen.broadcast(messages::DSM_EDIT);
    screen.broadcast(messages::DSM_NEXT);
    QCOMPARE(screen.tree()->currentIndex().row(), 0);
    screen.broadcast(messages::DSM_BROWSE);
    screen.broadcast(messages::DSM_NEXT);
    QCOMPARE(screen.tree()->currentIndex().row(), 1);
    QCOMPARE(screen.currentCode(), u"B2"_s);
    screen.broadcast(messages::DSM_PRIOR);
    QCOMPARE(screen.currentCode(), u"A1"_s);
}

// A required column's header is marked at open, and the required check names its caption.
void tst_Grid::requiredColumns() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.dataSet->setFieldTag(u"sLinkName"_s, 2);
    screen.broadcast(messages::DSM_OPEN);
    const GridDataModel& model = screen.view->model();
    QVERIFY(model.headerData(1, Qt::Horizontal, Qt::ForegroundRole).isValid());
    QVERIFY(!model.headerData(2, Qt::Horizontal, Qt::ForegroundRole).isValid());
    QCOMPARE(data::captionOfBoundControl(screen.form.get(), u"SLINKNAME"_s), u"名称"_s);
}

// While a record is edited the grid keeps its level.
void tst_Grid::levelsLockWhileEditing() {
    GridScreen screen(db());
    auto* second = new TgwxGridTableView(screen.form.get());
    screen.grid->addLevel(second, u"第二"_s);
    screen.dataSet->Open();
    screen.show();
    auto* tabs = screen.grid->findChild<QTabBar*>();
    QVERIFY(tabs->isVisible());
    screen.broadcast(messages::DSM_EDIT);
    tabs->setCurrentIndex(1);
    QCOMPARE(screen.grid->activeLevelIndex(), 0);
    screen.broadcast(messages::DSM_CANCEL);
    tabs->setCurrentIndex(1);
    QCOMPARE(screen.grid->activeView(), second);
}

void tst_Grid::formFileGrid() {
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    test::ServedHost served(&mainForm);
    forms::TMainBaseForm form;
    vcl::FormReader(&form).read(R"(<form class="TMainBaseForm" name="FrmGrid">
  <object class="TgwxDataCenter" name="dcMain">
    <object class="TgwxDataSet" name="dsLinks">
      <property name="oSQLOptions"><property name="SQL"><item>SELECT * FROM smLinkAddress ORDER BY sLinkCode</item></property></property>
    </object>
  </object>
  <object class="TDataSource" name="dtsLinks"><property name="DataSet" ref="dsLinks"/></object>
  <object class="TgwxGrid" name="grdLinks">
    <property name="Width">400</property>
    <object class="TgwxGridDBTableView" name="tvLinks">
      <property name="DataController"><property name="DataSource" ref="dtsLinks"/></property>
      <property name="OptionsView"><property name="Footer">True</property></property>
      <object class="TgwxGridDBColumn" name="colCode">
        <property name="Caption">代码</property>
        <property name="DataBinding"><property name="FieldName">sLinkCode</property></property>
        <property name="Width">90</property>
        <property name="Summary"><property name="FooterKind">skCount</property><property name="FooterFormat">共0条</property></property>
      </object>
    </object>
    <object class="TgwxGridLevel" name="lvLinks">
      <property name="GridView" ref="tvLinks"/>
      <property name="Caption">链接</property>
    </object>
  </object>
  <property name="FormControl"><property name="DataCenter" ref="dcMain"/></property>
</form>)",
                                u"grid.xml"_s);
    auto* grid = form.findChild<TgwxGrid*>(u"grdLinks"_s);
    QVERIFY(grid);
    QCOMPARE(grid->levels().size(), 1);
    auto* view = qobject_cast<TgwxGridDBTableView*>(grid->activeView());
    QVERIFY(view);
    QCOMPARE(view->columns().size(), 1);
    QCOMPARE(view->columns().at(0)->width(), 90);
    form.findChild<data::TgwxDataCenter*>(u"dcMain"_s)->SetConnection(&db());
    form.findChild<data::TgwxDataSet*>(u"dsLinks"_s)->Open();
    QCOMPARE(view->model().rowCount(), 4);
    QCOMPARE(view->model().footerText(0), u"共4条"_s);
    QCOMPARE(view->site()->header()->sectionSize(0), 90);
}

void tst_Grid::exportPermission_data() {
    QTest::addColumn<bool>("property");
    QTest::addColumn<int>("usable");
    QTest::addColumn<int>("allow");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("usable, allowed") << true << 1 << 1 << true;
    QTest::newRow("usable, not allowed") << true << 1 << 0 << false;
    QTest::newRow("not usable") << true << 0 << 1 << false;
    QTest::newRow("property off") << false << 1 << 1 << false;
}

void tst_Grid::exportPermission() {
    QFETCH(bool, property);
    QFETCH(int, usable);
    QFETCH(int, allow);
    QFETCH(bool, allowed);
    db().execute(u"UPDATE smUser SET bUsable = :u, bAllowExport = :a WHERE sUserID = 'admin'"_s,
                 {{u"u"_s, usable}, {u"a"_s, allow}});
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    mainForm.control->user.userId = u"admin"_s;
    test::ServedHost served(&mainForm);
    GridScreen screen(db());
    screen.form->formControl()->finishLoading();
    screen.grid->InitControl();
    screen.grid->setAllowExport(property);
    QCOMPARE(screen.grid->allowExport(), allowed);
    mainForm.control->user.userId = u"nobody"_s;
    QVERIFY(!screen.grid->allowExport());
}

void tst_Grid::batchTemplateOffered_data() {
    QTest::addColumn<bool>("multiSelect");
    QTest::addColumn<bool>("inBatch");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("offered");
    QTest::newRow("offered") << true << true << true << 2 << true;
    QTest::newRow("one row selected") << true << true << true << 1 << false;
    QTest::newRow("single selection") << false << true << true << 2 << false;
    QTest::newRow("not in batch") << true << false << true << 2 << false;
    QTest::newRow("editing not allowed") << true << true << false << 2 << false;
}

void tst_Grid::batchTemplateOffered() {
    QFETCH(bool, multiSelect);
    QFETCH(bool, inBatch);
    QFETCH(bool, editing);
    QFETCH(int, selected);
    QFETCH(bool, offered);
    GridScreen screen(db());
    screen.view->setMultiSelect(multiSelect);
    screen.view->optionsData()->Editing = editing;
    screen.dataSet->Open();
    screen.dataSet->setInBatch(inBatch);
    QAbstractItemView* rows = screen.tree();
    for (int row = 0; row < selected; ++row)
        rows->selectionModel()->select(screen.view->model().index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(screen.view->offersBatchModify(), offered);
}

// The chosen column's field and the fields its binding names are copied from the focused row
// into every selected row; the information text names what was chosen.
void tst_Grid::batchTemplateCopiesChosenFields() {
    GridScreen screen(db());
    screen.view->setMultiSelect(true);
    screen.column(1)->dataBinding()->BatchFieldNames = u"iOrderNo, sNoSuchField"_s;
    screen.dataSet->Open();
    screen.dataSet->setInBatch(true);
    QStringList infos;
    connect(screen.view, &TgwxGridDBTableView::OnShowBatchModifyInfo, this,
            [&infos](QObject*, const QString& info) { infos << info; });
    const auto chooser = BatchTemplate::setFieldChooser(
        [](const QStringList& captions, QList<bool> ticked) -> std::optional<QList<bool>> {
            ticked[captions.indexOf(u"名称"_s)] = true;
            return ticked;
        });
    const auto restore = qScopeGuard([&chooser] { BatchTemplate::setFieldChooser(chooser); });
    screen.dataSet->Next(); // B2 乙, order 1
    QAbstractItemView* rows = screen.tree();
    for (int row : {0, 1, 2})
        rows->selectionModel()->select(screen.view->model().index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(screen.view->offersBatchModify());
    QVERIFY(!screen.view->batchTemplateReady());
    QVERIFY(screen.view->selectBatchTemplate());
    QCOMPARE(infos, (QStringList{QString(), u"名称 = 乙"_s}));
    QVERIFY(screen.view->batchTemplateReady());
    using Fields = QList<QPair<QString, QVariant>>;
    const Fields& fields = screen.view->batchTemplate().fields();
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields[0].first, u"sLinkName"_s);
    QCOMPARE(fields[1].first, u"iOrderNo"_s);
    screen.view->applyBatchTemplate();
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
    QCOMPARE(screen.shownCodes(), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s, u"D4"_s}));
    for (int row : {0, 1, 2}) {
        QCOMPARE(screen.view->model().index(row, 1).data().toString(), u"乙"_s);
        QCOMPARE(screen.view->model().index(row, 2).data().toInt(), 1);
    }
    QCOMPARE(screen.view->model().index(3, 1).data().toString(), u"丙"_s);
}

// A save that fails ends the run; the rows saved before it keep the template's values.
void tst_Grid::batchTemplateStopsAtFailingSave() {
    GridScreen screen(db());
    screen.view->setMultiSelect(true);
    screen.dataSet->Open();
    screen.dataSet->setInBatch(true);
    screen.dataSet->BeforePost = [](data::TgwxDataSet& set, bool& accept) {
        accept = set.fieldValue(u"sLinkCode"_s).toString() != u"C3"_s;
    };
    const auto chooser = BatchTemplate::setFieldChooser(
        [](const QStringList& captions, QList<bool> ticked) -> std::optional<QList<bool>> {
            ticked[captions.indexOf(u"顺序"_s)] = true;
            return ticked;
        });
    const auto restore = qScopeGuard([&chooser] { BatchTemplate::setFieldChooser(chooser); });
    screen.dataSet->Next(); // B2, order 1
    QAbstractItemView* rows = screen.tree();
    for (int row : {0, 2, 3}) // A1, C3, D4
        rows->selectionModel()->select(screen.view->model().index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(screen.view->selectBatchTemplate());
    QVERIFY_THROWS_EXCEPTION(std::exception, screen.view->applyBatchTemplate());
    screen.dataSet->Cancel();
    QCOMPARE(screen.view->model().index(0, 2).data().toInt(), 1); // A1 saved
    QCOMPARE(screen.view->model().index(2, 2).data().toInt(), 2); // C3 refused
    QCOMPARE(screen.view->model().index(3, 2).data().toInt(), 5); // D4 not reached
}

// Frozen columns are shown by an overlay that shares the rows' selection and scrolling; grouped
// rows have none.
void tst_Grid::frozenColumnsStayInPlace() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.show();
    GridTableSite* site = screen.view->site();
    site->setFrozenColumns(1);
    QTableView* overlay = site->findChild<FrozenColumns*>()->overlay();
    QVERIFY(overlay && overlay->isVisible());
    QCOMPARE(overlay->selectionModel(), site->tableView()->selectionModel());
    QVERIFY(!overlay->isColumnHidden(0));
    QVERIFY(overlay->isColumnHidden(1) && overlay->isColumnHidden(2));
    QCOMPARE(overlay->width(), site->tableView()->columnWidth(0) + 1);
    screen.dataSet->Next();
    QCOMPARE(overlay->currentIndex().row(), 1);
    screen.column(1)->setGroupIndex(0);
    QVERIFY(!overlay->isVisible());
    screen.column(1)->setGroupIndex(-1);
    QVERIFY(overlay->isVisible());
    site->setFrozenColumns(0);
    QVERIFY(!site->findChild<FrozenColumns*>()->overlay());
}

// A column header dropped into the group-by box groups the rows by it; other drops are refused.
void tst_Grid::headerDroppedOnGroupByBox() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.show();
    QWidget* box = screen.view->site()->groupByBox();
    QVERIFY(box->isVisible() && box->acceptDrops());
    const auto drop = [box](const QByteArray& format, const QByteArray& data) {
        QMimeData mime;
        mime.setData(QString::fromLatin1(format), data);
        QDragEnterEvent enter(box->rect().center(), Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent dropped(box->rect().center(), Qt::MoveAction, &mime, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(box, &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    };
    QVERIFY(!drop("text/plain", "1"));
    QCOMPARE(screen.column(1)->groupIndex(), -1);
    QVERIFY(drop("application/x-qzsm-grid-column", "1"));
    QCOMPARE(screen.column(1)->groupIndex(), 0);
    QVERIFY(screen.view->model().isGrouped());
    QVERIFY(drop("application/x-qzsm-grid-column", "0"));
    QCOMPARE(screen.column(0)->groupIndex(), 1);
}

void tst_Grid::styleSheetColoursTheRows_data() {
    QTest::addColumn<bool>("gridTakesStyles");
    QTest::addColumn<bool>("formTakesStyles");
    QTest::newRow("styled") << true << true;
    QTest::newRow("grid keeps its look") << false << true;
    QTest::newRow("form keeps its look") << true << false;
}

// The default style set colours the even rows of a table view light blue.
void tst_Grid::styleSheetColoursTheRows() {
    QFETCH(bool, gridTakesStyles);
    QFETCH(bool, formTakesStyles);
    GridScreen screen(db(), false);
    screen.grid->EnableStyleController = gridTakesStyles;
    screen.form->formControl()->EnableStyleController = formTakesStyles;
    screen.grid->InitControl();
    screen.dataSet->Open();
    const GridDataModel& model = screen.view->model();
    const bool styled = gridTakesStyles && formTakesStyles;
    const QVariant even = model.index(0, 0).data(Qt::BackgroundRole);
    QCOMPARE(even.isValid() && even.value<QColor>() == QColor(197, 220, 245), styled);
    QVERIFY(!model.index(1, 0).data(Qt::BackgroundRole).isValid());
}

QTEST_MAIN(tst_Grid)
#include "tst_grid.moc"
