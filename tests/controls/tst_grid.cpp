// The grid on a real screen: rows read from the dataset in place, sorting, grouping and summaries,
// the current row kept with the dataset's, the data-state reactions of the views, levels and
// their lock, form files, and the export permission of the user.
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "controls/ControlClasses.h"
#include "controls/grid/BatchTemplate.h"
#include "controls/grid/FrozenColumns.h"
#include "controls/grid/GridBandHeader.h"
#include "controls/grid/GridBandLayout.h"
#include "controls/grid/GridBandedSite.h"
#include "controls/grid/GridCardSite.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/SummaryFormat.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridBand.h"
#include "controls/grid/TgwxGridBandedTableView.h"
#include "controls/grid/TgwxGridCardView.h"
#include "controls/grid/TgwxGridDBBandedTableView.h"
#include "controls/grid/TgwxGridDBCardView.h"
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
#include <QListView>
#include <QMimeData>
#include <QTabBar>
#include <QtTest>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;

namespace {

// The data-aware views: the table view and those that share its data-state reactions.
enum ViewKind { TableView, BandedView, CardView };

TgwxGridDBTableView* makeView(ViewKind kind, QObject* owner) {
    switch (kind) {
    case BandedView:
        return new TgwxGridDBBandedTableView(owner);
    case CardView:
        return new TgwxGridDBCardView(owner);
    case TableView:
        break;
    }
    return new TgwxGridDBTableView(owner);
}

const char* kindName(ViewKind kind) {
    return kind == BandedView ? "banded" : kind == CardView ? "card" : "table";
}

void addKindColumn() {
    QTest::addColumn<int>("kind");
}

// A screen on smLinkAddress (ordered by code) with a grid of one data-aware view on it. A banded
// view has the code and the name in the band "链接", the order on the line below.
struct GridScreen : qz::test::ControlScreen {
    // `load`: the grid is loaded at once.
    explicit GridScreen(db::Connection& connection, ViewKind kind = TableView, bool load = true)
        : ControlScreen(connection, u"smLinkAddress"_s) {
        // The query orders the rows by code, so the dataset's own order is A1, B2, C3, D4. Every
        // expected row index below is counted from that order, unless a test sorts or groups the
        // grid.
        dataSet->oSQLOptions.setSql({u"SELECT * FROM smLinkAddress ORDER BY sLinkCode"_s});
        grid = new TgwxGrid(form->basePanel());
        grid->setBounds(QRect(0, 0, 480, 300));
        // The form owns the view, not the grid. The grid only takes the view in through
        // adoptComponent. Because every kind converts to TgwxGridDBTableView*, the fixture drives
        // banded and card views through the table view's interface.
        view = makeView(kind, form.get());
        grid->adoptComponent(view);
        view->dataController()->setDataSource(source);
        // The band is added only when bands() yields a pointer. As the tests use it, that happens
        // for the banded view. That view's code and name columns then sit under a single band
        // captioned "链接".
        if (TgwxGridBands* bands = view->bands())
            bands->add()->setCaption(u"链接"_s);
        // The columns are created in this order. So column(0) is the code, column(1) the name and
        // column(2) the order number, and tests address them by these indices.
        for (const auto& [field, caption] :
             {std::pair{u"sLinkCode"_s, u"代码"_s}, std::pair{u"sLinkName"_s, u"名称"_s},
              std::pair{u"iOrderNo"_s, u"顺序"_s}}) {
            TgwxGridColumn* column = view->createColumn();
            column->dataBinding()->setFieldName(field);
            column->setCaption(caption);
        }
        // RowIndex is set by property name, and it is set on the position object. With the value 1
        // the order column goes to the second line of a banded row. bandedRows and
        // bandedGroupsAndSums rely on this. Table and card views are also given the value.
        column(2)->position()->setProperty("RowIndex", 1);
        // Passing false lets a test change style flags before the grid initialises.
        // styleSheetColoursTheRows does this before it calls InitControl itself.
        if (load)
            grid->InitControl();
    }
    // rowView() is the widget that currently shows the rows. As the tests check, it is the tree
    // view once a banded view is grouped and the list of cards for a card view. Selections and key
    // presses go to this widget.
    QAbstractItemView* tree() { return view->site()->rowView(); }
    TgwxGridColumn* column(int i) { return view->columns().at(i); }
    QString currentCode() { return dataSet->fieldValue(u"sLinkCode"_s).toString(); }
    // shownCodes reads column 0 of the top-level model rows in the grid's display order, not the
    // dataset's. Once the grid is grouped, those rows are group rows, so the result only lists
    // codes while the grid is ungrouped.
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
    // Each backend row added here runs the whole test case again. m_fixture.current() then hands
    // out that backend's connection.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();

    void summaryFormats_data();
    void summaryFormats();
    void sortingGroupingAndSummaries();
    void rowsFollowTheDataSet_data();
    void rowsFollowTheDataSet();
    void userMovesTheDataSet_data();
    void userMovesTheDataSet();
    void keyboardMovesTheRecord_data();
    void keyboardMovesTheRecord();
    void reactions_data();
    void reactions();
    void otherDataSourcesAreIgnored();
    void focusStaysAfterDelete();
    void nextWhileEditingDoesNotMove();
    void requiredColumns_data();
    void requiredColumns();
    void bandArrangement_data();
    void bandArrangement();
    void bandedRows();
    void bandedGroupsAndSums();
    void cardsShowTheVisibleColumns();
    void levelsLockWhileEditing();
    void formFileGrid();
    void formFileBandsAndCards();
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
    // The demo contents supply the smUser table, whose admin row exportPermission updates.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::SchemaAndDemo};
};

// The control and data classes are registered once, before any test. FormReader needs them to
// build objects such as TgwxGrid and TgwxGridDBColumn from the class names in the form XML.
void tst_Grid::initTestCase() {
    controls::registerControlClasses();
    data::registerDataClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

// Each test function starts from the same four rows. Their names are 甲, 乙, 甲, 丙 and their orders
// are 3, 1, 2, 5. This gives a sum of 11, a minimum of 1, a maximum of 5, an average of 2.75, two
// rows sharing a name, and four distinct order values.
void tst_Grid::init() {
    db().execute(u"DELETE FROM smLinkAddress"_s);
    const QList<std::tuple<QString, QString, int>> rows = {
        {u"A1"_s, u"甲"_s, 3}, {u"B2"_s, u"乙"_s, 1}, {u"C3"_s, u"甲"_s, 2}, {u"D4"_s, u"丙"_s, 5}};
    // The GUID appends each code to the same fixed text, so the four keys differ only in their
    // last characters and cannot collide.
    for (const auto& [code, name, order] : rows)
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, iOrderNo) "
                     "VALUES (:g, :c, :n, :o)"_s,
                     {{u"g"_s, u"{00000000-0000-0000-0000-0000000000%1}"_s.arg(code)},
                      {u"c"_s, code},
                      {u"n"_s, name},
                      {u"o"_s, order}});
}

// The formats follow the usual number-pattern rules. '0' is a required digit, '#' an optional
// digit, ',' groups thousands, ';' separates the positive, negative and zero sections, and quotes
// make a literal.
void tst_Grid::summaryFormats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << "0.00" << 3.14159 << "3.14";
    QTest::newRow("thousands and text") << "合计=#,##0.00" << 1234567.891 << "合计=1,234,567.89";
    QTest::newRow("optional decimals") << "0.##" << 2.5 << "2.5";
    // 999.6 rounds up to 1000 with no decimal places, and the thousands separator then applies,
    // giving "1,000".
    QTest::newRow("no decimals rounds") << "#,##0" << 999.6 << "1,000";
    // -2.25 becomes -2.3, so the half is rounded away from zero and the sign is kept.
    QTest::newRow("negative") << "0.0" << -2.25 << "-2.3";
    // With a negative section, the sign is not printed. The section's own parentheses mark the
    // value instead.
    QTest::newRow("negative section") << "0.0;(0.0)" << -2.25 << "(2.3)";
    // A zero value picks the third section, which holds only text, so no digits appear.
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
    // The footer sums column 2 and prints the sum through "合计=0". With the four orders, 3+1+2+5 =
    // 11, so the footer reads 合计=11.
    screen.column(2)->summary()->FooterKind = skSum;
    screen.column(2)->summary()->FooterFormat = u"合计=0"_s;
    // This group summary is not used until the grid is grouped. It then appends the count of each
    // group's rows, formatted "0个", to the group row's text.
    screen.column(0)->summary()->GroupKind = skCount;
    screen.column(0)->summary()->GroupFormat = u"0个"_s;
    // Sorting by order descending shows D4 (5), A1 (3), C3 (2), B2 (1). These are the codes
    // compared next.
    screen.column(2)->setSortOrder(soDescending);
    QCOMPARE(screen.shownCodes(), (QStringList{u"D4"_s, u"A1"_s, u"C3"_s, u"B2"_s}));
    QCOMPARE(screen.view->model().footerText(2), u"合计=11"_s);
    const GridDataModel& model = screen.view->model();
    // Each summary kind is taken over the order field of the four rows. Min is 1 and max is 5.
    // Count is 4. Average is 11/4 = 2.75. Count distinct is 4 because no two orders match.
    for (const auto& [kind, expected] :
         {std::pair{skMin, 1.0}, std::pair{skMax, 5.0}, std::pair{skCount, 4.0},
          std::pair{skAverage, 2.75}, std::pair{skCountDistinct, 4.0}})
        QCOMPARE(model.summaryValue(kind, model.columns()[2].field, 0, 4), expected);

    screen.column(1)->setGroupIndex(0); // by name, ascending; rows inside by order, descending
    QVERIFY(model.isGrouped());
    // Grouping by name leaves three top-level rows, one per distinct name among 甲, 乙 and 丙. The
    // code point order is 丙 (U+4E19), 乙 (U+4E59), 甲 (U+7532), so 甲 comes last.
    QCOMPARE(model.rowCount(), 3);
    QStringList groups;
    for (int row = 0; row < model.rowCount(); ++row)
        groups << model.index(row, 0).data().toString();
    // Texts in code point order, without regard to case.
    QCOMPARE(groups,
             (QStringList{u"名称 : 丙 (1个)"_s, u"名称 : 乙 (1个)"_s, u"名称 : 甲 (2个)"_s}));
    // The 甲 group holds A1 (order 3) and C3 (order 2). The descending sort on order still applies
    // inside the group, so A1 comes before C3.
    const QModelIndex jia = model.index(2, 0);
    QCOMPARE(model.rowCount(jia), 2);
    QCOMPARE(model.index(0, 0, jia).data().toString(), u"A1"_s);
    QCOMPARE(model.index(1, 0, jia).data().toString(), u"C3"_s);
    // A column that the rows are grouped by is hidden from the row view. Its value already appears
    // in the group row's text.
    QVERIFY(screen.view->site()->isColumnHidden(1));
    // The dataset's own order is untouched.
    screen.dataSet->First();
    QCOMPARE(screen.currentCode(), u"A1"_s);
}

void tst_Grid::rowsFollowTheDataSet_data() {
    addKindColumn();
    for (const ViewKind kind : {TableView, BandedView, CardView})
        QTest::newRow(kindName(kind)) << int(kind);
}

void tst_Grid::rowsFollowTheDataSet() {
    QFETCH(int, kind);
    GridScreen screen(db(), ViewKind(kind));
    // Before Open the model has no rows, even though the grid was initialised. The rows come from
    // the open dataset.
    QCOMPARE(screen.view->model().rowCount(), 0);
    screen.dataSet->Open();
    QCOMPARE(screen.shownCodes(), (QStringList{u"A1"_s, u"B2"_s, u"C3"_s, u"D4"_s}));
    screen.dataSet->Next();
    // Moving the dataset with Next moves the view's focused row from 0 to 1 without any user
    // action.
    QCOMPARE(screen.view->focusedRow(), 1);
    screen.dataSet->setFieldValue(u"sLinkName"_s, u"改"_s);
    // The changed name shows in the model before Post. The grid reads the row in place rather than
    // only saved data.
    QCOMPARE(screen.view->model().index(1, 1).data().toString(), u"改"_s);
    screen.dataSet->Post();
    // The appended record shows as a fifth row. The focused row follows it, so the row at
    // focusedRow carries the code E5 typed into it.
    screen.dataSet->Append();
    screen.dataSet->setFieldValue(u"sLinkCode"_s, u"E5"_s);
    QCOMPARE(screen.view->model().rowCount(), 5);
    QCOMPARE(screen.view->model().index(screen.view->focusedRow(), 0).data().toString(), u"E5"_s);
    // Cancel drops the appended record, and the model goes back to four rows. Close then empties
    // the model.
    screen.dataSet->Cancel();
    QCOMPARE(screen.view->model().rowCount(), 4);
    screen.dataSet->Close();
    QCOMPARE(screen.view->model().rowCount(), 0);
}

void tst_Grid::userMovesTheDataSet_data() {
    // The same three kinds are used as in rowsFollowTheDataSet.
    rowsFollowTheDataSet_data();
}

// Picking a row (or card) in the grid moves the dataset there, sorted or not.
void tst_Grid::userMovesTheDataSet() {
    QFETCH(int, kind);
    GridScreen screen(db(), ViewKind(kind));
    screen.dataSet->Open();
    screen.show();
    // Making row 2 current in the widget moves the dataset to C3. The model row and the dataset
    // row match while the grid is unsorted.
    screen.tree()->setCurrentIndex(screen.view->model().index(2, 0));
    QCOMPARE(screen.currentCode(), u"C3"_s);
    screen.column(2)->setSortOrder(soAscending); // B2 C3 A1 D4
    QCOMPARE(screen.view->focusedRow(), 2);
    // After sorting by order ascending, row 0 of the display is B2, not A1. Picking it moves the
    // dataset to B2, so display rows are mapped back through the sort.
    screen.tree()->setCurrentIndex(screen.view->model().index(0, 0));
    QCOMPARE(screen.currentCode(), u"B2"_s);
}

void tst_Grid::keyboardMovesTheRecord_data() {
    addKindColumn();
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("code");
    // The banded view is left out of these key tests. The table and card views share the same
    // expectations for the five keys.
    for (const ViewKind kind : {TableView, CardView}) {
        QTest::addRow("%s down", kindName(kind)) << int(kind) << int(Qt::Key_Down) << 0 << "C3";
        QTest::addRow("%s up", kindName(kind)) << int(kind) << int(Qt::Key_Up) << 0 << "A1";
        QTest::addRow("%s page down", kindName(kind))
            << int(kind) << int(Qt::Key_PageDown) << 0 << "D4";
        QTest::addRow("%s ctrl+home", kindName(kind))
            << int(kind) << int(Qt::Key_Home) << int(Qt::ControlModifier) << "A1";
        QTest::addRow("%s ctrl+end", kindName(kind))
            << int(kind) << int(Qt::Key_End) << int(Qt::ControlModifier) << "D4";
    }
    // Cards stand in columns of as many as fit one above the other; all four fit here, so moving a
    // column or a page stops at the first or last card.
    QTest::newRow("card right") << int(CardView) << int(Qt::Key_Right) << 0 << "D4";
    QTest::newRow("card left") << int(CardView) << int(Qt::Key_Left) << 0 << "A1";
}

void tst_Grid::keyboardMovesTheRecord() {
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, code);
    GridScreen screen(db(), ViewKind(kind));
    screen.dataSet->Open();
    // With B2 current (row 1), Down gives C3, Up gives A1, and PageDown or Ctrl+End gives the last
    // row, D4, because all four rows fit in one page.
    screen.dataSet->Next(); // B2
    screen.show();
    // The key click goes to the row widget, which must hold the focus for the view to react to the
    // keys.
    screen.tree()->setFocus();
    QTest::keyClick(screen.tree(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(screen.currentCode(), code);
}

void tst_Grid::reactions_data() {
    addKindColumn();
    QTest::addColumn<int>("editType");
    QTest::addColumn<bool>("lockAtEdit");
    QTest::addColumn<quint32>("message");
    QTest::addColumn<bool>("locked");
    using namespace messages;
    // DSM_OPEN locks in neither edit type. With vetGrid, only a related edit locks the view. With
    // vetEdit, append, copy, edit and related edit all lock it.
    const QList<std::tuple<const char*, quint32, bool, bool>> rows = {
        // name, message, vetEdit locks, vetGrid locks
        {"append", DSM_APPEND, true, false}, {"copy", DSM_COPY, true, false},
        {"edit", DSM_EDIT, true, false},     {"related edit", DSM_RELATEDEDIT, true, true},
        {"open", DSM_OPEN, false, false},
    };
    // Each message is tried three ways for each kind: with vetEdit, with vetGrid, and with vetEdit
    // while LockAtEdit is off. The last way never locks.
    for (const ViewKind kind : {TableView, BandedView, CardView}) {
        const char* view = kindName(kind);
        for (const auto& [name, message, editLocks, gridLocks] : rows) {
            QTest::addRow("%s vetEdit %s", view, name)
                << int(kind) << int(vetEdit) << true << message << editLocks;
            QTest::addRow("%s vetGrid %s", view, name)
                << int(kind) << int(vetGrid) << true << message << gridLocks;
            QTest::addRow("%s no lock at edit %s", view, name)
                << int(kind) << int(vetEdit) << false << message << false;
        }
    }
}

// Locking disables the view's display area; browse, save, cancel and no-record unlock it.
void tst_Grid::reactions() {
    QFETCH(int, kind);
    QFETCH(int, editType);
    QFETCH(bool, lockAtEdit);
    QFETCH(quint32, message);
    QFETCH(bool, locked);
    GridScreen screen(db(), ViewKind(kind));
    // ViewEditType and LockAtEdit are set before Open. Together they decide whether a broadcast
    // message locks the view.
    screen.view->ViewEditType = TgwxViewEditType(editType);
    screen.view->LockAtEdit = lockAtEdit;
    screen.dataSet->Open();
    screen.broadcast(message);
    QCOMPARE(screen.view->isLocked(), locked);
    // DSM_BROWSE unlocks the view whatever message locked it, including when nothing was locked.
    screen.broadcast(messages::DSM_BROWSE);
    QVERIFY(!screen.view->isLocked());
    // The loop repeats the original message before each unlocking message. Each of save, cancel,
    // no-record and delete is then checked from the state the message leaves, locked or not.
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
    // The message names another data source as its object parameter. The view only reacts to
    // messages about its own source, so it stays unlocked.
    messages::TgwxMessage message{messages::DSM_EDIT, 0, messages::TgwxMessage::objectParam(&other),
                                  0};
    screen.dataCenter->Broadcast(message);
    QVERIFY(!screen.view->isLocked());
    // The grid-level editing flag is set by the same message that the view ignored. The two flags
    // can therefore disagree.
    QVERIFY(screen.grid->isEditing()); // the grid's own flag hears of every dataset
}

// After the focused row is deleted the focus stays at the same position.
void tst_Grid::focusStaysAfterDelete() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.show();
    screen.tree()->setCurrentIndex(screen.view->model().index(1, 0));
    // DSM_BEFOREDELETE is sent first, in the order a real delete would produce it, before the row
    // leaves the cache.
    screen.broadcast(messages::DSM_BEFOREDELETE);
    screen.dataSet->rowCache().remove(); // the row goes without the dataset's own messages
    // followCurrentRow brings the dataset's current record in line with the changed cache, because
    // removing the row from the cache sent no dataset messages.
    screen.dataSet->followCurrentRow();
    screen.broadcast(messages::DSM_DELETE);
    // The widget's current index stays at row 1 after the delete. Row 1 now holds C3, the row that
    // followed the deleted B2.
    QCOMPARE(screen.tree()->currentIndex().row(), 1);
    QCOMPARE(screen.view->model().index(1, 0).data().toString(), u"C3"_s);
}

// "Next" while a record is edited does not move the grid; in browse it does.
void tst_Grid::nextWhileEditingDoesNotMove() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.show();
    // The view enters editing from the broadcast alone, and the dataset does not change. DSM_NEXT
    // is then ignored and row 0 stays current.
    screen.broadcast(messages::DSM_EDIT);
    screen.broadcast(messages::DSM_NEXT);
    QCOMPARE(screen.tree()->currentIndex().row(), 0);
    screen.broadcast(messages::DSM_BROWSE);
    screen.broadcast(messages::DSM_NEXT);
    QCOMPARE(screen.tree()->currentIndex().row(), 1);
    QCOMPARE(screen.currentCode(), u"B2"_s);
    // DSM_PRIOR moves back from B2 to A1, in browse as well.
    screen.broadcast(messages::DSM_PRIOR);
    QCOMPARE(screen.currentCode(), u"A1"_s);
}

void tst_Grid::requiredColumns_data() {
    addKindColumn();
    QTest::addColumn<bool>("marked");
    QTest::newRow("table") << int(TableView) << true;
    QTest::newRow("banded") << int(BandedView) << true;
    QTest::newRow("cards have no headers") << int(CardView) << false;
}

// A required column's header is marked at open, and the required check names its caption.
void tst_Grid::requiredColumns() {
    QFETCH(int, kind);
    QFETCH(bool, marked);
    GridScreen screen(db(), ViewKind(kind));
    screen.dataSet->Open();
    // The field tag is changed after Open. DSM_OPEN is then broadcast again so the view reads the
    // field's tag anew and marks the name column's header.
    screen.dataSet->setFieldTag(u"sLinkName"_s, 2);
    screen.broadcast(messages::DSM_OPEN);
    const GridDataModel& model = screen.view->model();
    // Only the name column's header gets a foreground colour. The order column (2) has none. Card
    // views show no headers and mark nothing.
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ForegroundRole).isValid(), marked);
    QVERIFY(!model.headerData(2, Qt::Horizontal, Qt::ForegroundRole).isValid());
    // The field name is passed in capitals, yet the bound column is found. The lookup therefore
    // ignores case, and it returns the column's caption 名称.
    QCOMPARE(data::captionOfBoundControl(screen.form.get(), u"SLINKNAME"_s), u"名称"_s);
}

void tst_Grid::bandArrangement_data() {
    // A band: parent, ColIndex, visible. A column: band, ColIndex, RowIndex, LineCount, visible.
    QTest::addColumn<QList<QList<int>>>("bands");
    QTest::addColumn<QList<QList<int>>>("columns");
    QTest::addColumn<QList<int>>("sections");
    QTest::addColumn<int>("captionRows");
    QTest::addColumn<int>("lines");
    using Rows = QList<QList<int>>;
    QTest::newRow("one band, two lines")
        << Rows{{-1, 0, 1}} << Rows{{0, 0, 0, 1, 1}, {0, 1, 0, 1, 1}, {0, 0, 1, 1, 1}}
        << QList<int>{0, 1} << 1 << 2;
    // Band 1 (ColIndex 0) is placed before band 0 (ColIndex 1). So the column in band 1 gets the
    // first section, giving sections {1, 0}.
    QTest::newRow("bands by their ColIndex")
        << Rows{{-1, 1, 1}, {-1, 0, 1}} << Rows{{0, 0, 0, 1, 1}, {1, 0, 0, 1, 1}}
        << QList<int>{1, 0} << 1 << 1;
    // Bands 1 and 2 are children of band 0 with ColIndex 0 and 1. The column in band 1 comes
    // first. The parent and child levels make two caption rows.
    QTest::newRow("child bands under their parent")
        << Rows{{-1, 0, 1}, {0, 0, 1}, {0, 1, 1}} << Rows{{2, 0, 0, 1, 1}, {1, 0, 0, 1, 1}}
        << QList<int>{1, 0} << 2 << 1;
    // Band 0 is hidden and band 1 is its child. Both columns disappear, no sections remain, and no
    // caption rows are left.
    QTest::newRow("a hidden band hides its children's columns")
        << Rows{{-1, 0, 0}, {0, 0, 1}} << Rows{{1, 0, 0, 1, 1}, {0, 0, 0, 1, 1}} << QList<int>{}
        << 0 << 1;
    // BandIndex 5 names no band, so that column is dropped. Only column 1, in band 0, gets a
    // section.
    QTest::newRow("a column in no band is not shown")
        << Rows{{-1, 0, 1}} << Rows{{5, 0, 0, 1, 1}, {0, 0, 0, 1, 1}} << QList<int>{1} << 1 << 1;
    QTest::newRow("RowIndex values close up; ColIndex orders a line")
        << Rows{{-1, 0, 1}} << Rows{{0, 1, 3, 1, 1}, {0, 0, 3, 1, 1}, {0, 0, 7, 1, 1}}
        << QList<int>{1, 0} << 1 << 2;
    QTest::newRow("hidden column")
        << Rows{{-1, 0, 1}} << Rows{{0, 0, 0, 1, 0}, {0, 1, 0, 1, 1}} << QList<int>{1} << 1 << 1;
    // LineCount 3 makes column 0 three lines tall. The column on RowIndex 1 gets no section, and
    // the row needs three lines.
    QTest::newRow("a tall column")
        << Rows{{-1, 0, 1}} << Rows{{0, 0, 0, 3, 1}, {0, 1, 0, 1, 1}, {0, 0, 1, 1, 1}}
        << QList<int>{0, 1} << 1 << 3;
    // With no bands at all, the columns still lay out under a single band with no caption row. The
    // RowIndex 1 column adds a second line.
    QTest::newRow("no bands: one band without caption")
        << Rows{} << Rows{{0, 0, 0, 1, 1}, {0, 0, 1, 1, 1}} << QList<int>{0} << 0 << 2;
    // Bands 0 and 1 name each other as parent. The layout still ends and shows both columns, with
    // two caption rows.
    QTest::newRow("parents going round")
        << Rows{{1, 0, 1}, {0, 0, 1}} << Rows{{0, 0, 0, 1, 1}, {1, 0, 0, 1, 1}} << QList<int>{1, 0}
        << 2 << 1;
}

// Which columns get sections, in which order, and how many caption rows and lines there are.
void tst_Grid::bandArrangement() {
    QFETCH(QList<QList<int>>, bands);
    QFETCH(QList<QList<int>>, columns);
    QFETCH(QList<int>, sections);
    QFETCH(int, captionRows);
    QFETCH(int, lines);
    // owner parents every band and column built below, so they are deleted when the test returns.
    QObject owner;
    QList<TgwxGridBand*> bandList;
    for (const QList<int>& place : bands) {
        auto* band = new TgwxGridBand(&owner);
        // A band's BandIndex holds its parent band's index, and -1 marks a top-level band.
        band->position()->BandIndex = place[0];
        band->position()->ColIndex = place[1];
        band->setVisible(place[2] != 0);
        bandList << band;
    }
    QList<TgwxGridColumn*> columnList;
    for (const QList<int>& place : columns) {
        auto* column = new TgwxGridColumn(&owner);
        TgwxGridColumnPosition* position = column->position();
        position->BandIndex = place[0];
        position->ColIndex = place[1];
        position->RowIndex = place[2];
        position->LineCount = place[3];
        column->setVisible(place[4] != 0);
        columnList << column;
    }
    // arrange works on the bands and columns alone, without a view or header widget, so every data
    // row runs with no screen.
    const GridBandLayout layout = GridBandLayout::arrange(bandList, columnList);
    QCOMPARE(layout.sections(), sections);
    QCOMPARE(layout.captionRows(), captionRows);
    QCOMPARE(layout.lines(), lines);
}

// The band caption over its columns, the order on the line under code and name across the band,
// rows two lines high; resizing a column moves the line below with it.
void tst_Grid::bandedRows() {
    GridScreen screen(db(), BandedView);
    screen.dataSet->Open();
    screen.show();
    auto* site = qobject_cast<GridBandedSite*>(screen.view->site());
    QVERIFY(site);
    auto* header = qobject_cast<GridBandHeader*>(site->header());
    QVERIFY(header);
    // Heights are checked in lines. The header has one caption row plus two data lines, 3 × line,
    // and each data row is two lines high.
    const int line = site->lineHeight();
    QCOMPARE(header->sizeHint().height(), 3 * line);
    QCOMPARE(header->height(), 3 * line);
    QCOMPARE(site->tableView()->rowHeight(0), 2 * line);
    QVERIFY(!header->isSectionHidden(0));
    QVERIFY(!header->isSectionHidden(1));
    // The order column has no header section of its own, because it sits on the second line of the
    // band.
    QVERIFY(header->isSectionHidden(2));
    // placedOrder looks up where the order column (index 2) is drawn on the second line. It
    // returns an empty placement if no entry has that index.
    auto placedOrder = [&] {
        for (const auto& placed : site->bandLayout().placeColumns(*header))
            if (placed.column == 2)
                return placed;
        return GridBandLayout::PlacedColumn{};
    };
    QCOMPARE(placedOrder().line, 1);
    // The order column spans from the left edge of section 0 to the right edge of section 1, the
    // whole width of the line above.
    QCOMPARE(placedOrder().left, header->sectionViewportPosition(0));
    QCOMPARE(placedOrder().right, header->sectionViewportPosition(1) + header->sectionSize(1));
    const QList<GridBandLayout::PlacedBand> bands = site->bandLayout().placeBands(*header);
    QCOMPARE(bands.size(), 1);
    QCOMPARE(bands[0].caption, u"链接"_s);
    QCOMPARE(bands[0].right - bands[0].left, 128);
    // Both widths here are derived. After section 0 is resized to 100, the order column spans 164,
    // so column 1 is 164 − 100 = 64 wide. The band's earlier 128 was then two columns of 64.
    header->resizeSection(0, 100);
    QCOMPARE(screen.column(0)->width(), 100);
    QCOMPARE(placedOrder().right - placedOrder().left, 164);
    // Hiding the only band hides its sections, and the header shrinks from three lines to one.
    screen.view->bands()->at(0)->setVisible(false);
    QVERIFY(header->isSectionHidden(0));
    QCOMPARE(header->sizeHint().height(), line);
}

// A banded view sorts, groups (its tree under band headers too) and sums as a table view does.
void tst_Grid::bandedGroupsAndSums() {
    GridScreen screen(db(), BandedView);
    screen.dataSet->Open();
    screen.show();
    // The count footer over four rows, formatted "0", reads 4.
    screen.column(0)->summary()->FooterKind = skCount;
    screen.column(0)->summary()->FooterFormat = u"0"_s;
    screen.column(2)->setSortOrder(soDescending);
    QCOMPARE(screen.shownCodes(), (QStringList{u"D4"_s, u"A1"_s, u"C3"_s, u"B2"_s}));
    QCOMPARE(screen.view->model().footerText(0), u"4"_s);
    // Grouping a banded view switches the row widget to the tree view. The tree still uses the
    // band header, so the caption row and both lines stay at 3 × lineHeight.
    screen.column(1)->setGroupIndex(0);
    GridTableSite* site = screen.view->site();
    QCOMPARE(site->rowView(), site->treeView());
    auto* header = qobject_cast<GridBandHeader*>(site->treeView()->header());
    QVERIFY(header);
    QVERIFY(!header->isSectionHidden(0));
    QVERIFY(header->isSectionHidden(1)); // grouped
    QVERIFY(header->isSectionHidden(2)); // on the line below
    QCOMPARE(header->sizeHint().height(), 3 * header->lineHeight());
    // Multi-select reaches the tree view while the grid is grouped, as extended selection.
    screen.view->setMultiSelect(true);
    QCOMPARE(site->treeView()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// A card per record with a line per visible column; grouping does not apply to cards.
void tst_Grid::cardsShowTheVisibleColumns() {
    GridScreen screen(db(), CardView);
    screen.dataSet->Open();
    screen.show();
    auto* site = qobject_cast<GridCardSite*>(screen.view->site());
    QVERIFY(site);
    QListView* cards = site->cardView();
    QCOMPARE(site->rowView(), cards);
    QVERIFY(cards->isVisible());
    QVERIFY(!site->tableView()->isVisible());
    QCOMPARE(cards->model()->rowCount(), 4);
    // A card's height comes from its visible columns. Hiding the name column makes every card one
    // line shorter.
    const int threeLines = cards->visualRect(cards->model()->index(0, 0)).height();
    screen.column(1)->setVisible(false);
    const int twoLines = cards->visualRect(cards->model()->index(0, 0)).height();
    QVERIFY(twoLines < threeLines);
    // Setting a group index on a card view changes nothing, and the group-by box and footer stay
    // hidden.
    screen.column(1)->setGroupIndex(0);
    QVERIFY(!screen.view->model().isGrouped());
    QVERIFY(!screen.view->isGrouped());
    QVERIFY(!site->groupByBox()->isVisible());
    QVERIFY(!site->footer()->isVisible());
    QCOMPARE(screen.view->styleSheetName(), u"CardView"_s);
}

// While a record is edited the grid keeps its level.
void tst_Grid::levelsLockWhileEditing() {
    GridScreen screen(db());
    // The second level holds a plain, not data-aware, table view owned by the form. With two
    // levels the grid shows a tab bar.
    auto* second = new TgwxGridTableView(screen.form.get());
    screen.grid->addLevel(second, u"第二"_s);
    screen.dataSet->Open();
    screen.show();
    auto* tabs = screen.grid->findChild<QTabBar*>();
    QVERIFY(tabs->isVisible());
    // While the view edits, a click on the second tab is refused, and level 0 stays active. After
    // DSM_CANCEL the same click switches to the second view.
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
    // The XML gives the view's data source, the footer option, a column of width 90 with a count
    // footer, and a level linking the grid to the view.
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
    // The data center gets the connection only after the form is read, and the dataset is opened
    // after that. The view then fills from the already linked source.
    form.findChild<data::TgwxDataCenter*>(u"dcMain"_s)->SetConnection(&db());
    form.findChild<data::TgwxDataSet*>(u"dsLinks"_s)->Open();
    QCOMPARE(view->model().rowCount(), 4);
    // The count of 4 rows goes through "共0条", which places the number where the 0 stands.
    QCOMPARE(view->model().footerText(0), u"共4条"_s);
    QCOMPARE(view->site()->header()->sectionSize(0), 90);
}

// Bands are components written inside the view, columns name their band and line; the other
// levels show cards and plain banded rows.
void tst_Grid::formFileBandsAndCards() {
    forms::TMainBaseForm form;
    vcl::FormReader(&form).read(R"(<form class="TMainBaseForm" name="FrmBands">
  <object class="TgwxDataCenter" name="dcMain">
    <object class="TgwxDataSet" name="dsLinks">
      <property name="oSQLOptions"><property name="SQL"><item>SELECT * FROM smLinkAddress ORDER BY sLinkCode</item></property></property>
    </object>
  </object>
  <object class="TDataSource" name="dtsLinks"><property name="DataSet" ref="dsLinks"/></object>
  <object class="TgwxGrid" name="grdLinks">
    <object class="TgwxGridDBBandedTableView" name="bvLinks">
      <property name="DataController"><property name="DataSource" ref="dtsLinks"/></property>
      <object class="TgwxGridBand" name="bndLink"><property name="Caption">链接</property></object>
      <object class="TgwxGridBand" name="bndOrder">
        <property name="Caption">排序</property>
        <property name="Width">90</property>
        <property name="Position"><property name="ColIndex">1</property></property>
      </object>
      <object class="TgwxGridDBColumn" name="bcCode">
        <property name="DataBinding"><property name="FieldName">sLinkCode</property></property>
      </object>
      <object class="TgwxGridDBColumn" name="bcName">
        <property name="DataBinding"><property name="FieldName">sLinkName</property></property>
        <property name="Position"><property name="RowIndex">1</property></property>
      </object>
      <object class="TgwxGridDBColumn" name="bcOrder">
        <property name="DataBinding"><property name="FieldName">iOrderNo</property></property>
        <property name="Position"><property name="BandIndex">1</property></property>
      </object>
    </object>
    <object class="TgwxGridDBCardView" name="cvLinks">
      <property name="DataController"><property name="DataSource" ref="dtsLinks"/></property>
      <object class="TgwxGridDBColumn" name="ccCode">
        <property name="DataBinding"><property name="FieldName">sLinkCode</property></property>
      </object>
    </object>
    <object class="TgwxGridBandedTableView" name="bvPlain">
      <object class="TgwxGridBand" name="bndPlain"/>
      <object class="TgwxGridColumn" name="pcName"/>
    </object>
    <object class="TgwxGridCardView" name="cvPlain"/>
    <object class="TgwxGridLevel" name="lvBands"><property name="GridView" ref="bvLinks"/></object>
    <object class="TgwxGridLevel" name="lvCards"><property name="GridView" ref="cvLinks"/></object>
    <object class="TgwxGridLevel" name="lvPlain"><property name="GridView" ref="bvPlain"/></object>
    <object class="TgwxGridLevel" name="lvPlainCards"><property name="GridView" ref="cvPlain"/></object>
  </object>
  <property name="FormControl"><property name="DataCenter" ref="dcMain"/></property>
</form>)",
                                u"bands.xml"_s);
    auto* grid = form.findChild<TgwxGrid*>(u"grdLinks"_s);
    QVERIFY(grid);
    // Levels keep the order in which they were written, so index 0 is the banded view, 1 the data
    // cards, 2 the plain banded view and 3 the plain cards.
    auto* banded = qobject_cast<TgwxGridDBBandedTableView*>(grid->levels().at(0)->gridView());
    QVERIFY(banded);
    QCOMPARE(banded->bands()->count(), 2);
    QCOMPARE(banded->bands()->at(1)->caption(), u"排序"_s);
    QCOMPARE(banded->bands()->at(1)->width(), 90);
    QCOMPARE(banded->columns().size(), 3);
    QCOMPARE(banded->columns().at(1)->position()->RowIndex, 1);
    QCOMPARE(banded->styleSheetName(), u"BandedTableView"_s);
    QVERIFY(qobject_cast<TgwxGridDBCardView*>(grid->levels().at(1)->gridView()));
    // The plain banded view declares one band with no properties, and it still counts as a band.
    auto* plain = qobject_cast<TgwxGridBandedTableView*>(grid->levels().at(2)->gridView());
    QVERIFY(plain);
    QCOMPARE(plain->bands()->count(), 1);
    QCOMPARE(plain->styleSheetName(), u"BandedTableView"_s);
    QVERIFY(qobject_cast<TgwxGridCardView*>(grid->levels().at(3)->gridView()));
    form.findChild<data::TgwxDataCenter*>(u"dcMain"_s)->SetConnection(&db());
    form.findChild<data::TgwxDataSet*>(u"dsLinks"_s)->Open();
    QCOMPARE(banded->model().rowCount(), 4);
    QCOMPARE(grid->levels().at(1)->gridView()->model().rowCount(), 4);
    auto* site = qobject_cast<GridBandedSite*>(banded->site());
    QVERIFY(site);
    QCOMPARE(site->bandLayout().sections(), (QList<int>{0, 2}));
    QCOMPARE(site->bandLayout().lines(), 2);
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
    // finishLoading runs before InitControl. The grid's export check relies on the host's user
    // from that point.
    screen.form->formControl()->finishLoading();
    screen.grid->InitControl();
    // Export needs all three: the property on, the user usable, and the user allowed to export.
    // Each data row turns one of them off.
    screen.grid->setAllowExport(property);
    QCOMPARE(screen.grid->allowExport(), allowed);
    // When the user id matches no row in smUser, export is refused even though the property stays
    // on.
    mainForm.control->user.userId = u"nobody"_s;
    QVERIFY(!screen.grid->allowExport());
}

void tst_Grid::batchTemplateOffered_data() {
    QTest::addColumn<bool>("multiSelect");
    QTest::addColumn<bool>("inBatch");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("offered");
    // The batch modify is offered only with multi-select, batch mode, editing allowed, at least
    // two selected rows, and a non-card view.
    QTest::newRow("offered") << true << true << true << 2 << int(TableView) << true;
    QTest::newRow("banded view") << true << true << true << 2 << int(BandedView) << true;
    QTest::newRow("card view") << true << true << true << 2 << int(CardView) << false;
    QTest::newRow("one row selected") << true << true << true << 1 << int(TableView) << false;
    QTest::newRow("single selection") << false << true << true << 2 << int(TableView) << false;
    QTest::newRow("not in batch") << true << false << true << 2 << int(TableView) << false;
    QTest::newRow("editing not allowed") << true << true << false << 2 << int(TableView) << false;
}

void tst_Grid::batchTemplateOffered() {
    QFETCH(bool, multiSelect);
    QFETCH(bool, inBatch);
    QFETCH(bool, editing);
    QFETCH(int, selected);
    QFETCH(int, kind);
    QFETCH(bool, offered);
    GridScreen screen(db(), ViewKind(kind));
    screen.view->setMultiSelect(multiSelect);
    screen.view->optionsData()->Editing = editing;
    screen.dataSet->Open();
    // setInBatch is called after Open, and the selection is made after that, so the offer is
    // judged on an open dataset.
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
    // The binding names iOrderNo and a field that does not exist. Only iOrderNo joins the
    // template, so the template has two fields, not three.
    screen.column(1)->dataBinding()->BatchFieldNames = u"iOrderNo, sNoSuchField"_s;
    screen.dataSet->Open();
    screen.dataSet->setInBatch(true);
    QStringList infos;
    // Each info text the view reports is collected in order. The first is empty, before a choice,
    // and the second names the chosen caption and value.
    connect(screen.view, &TgwxGridDBTableView::OnShowBatchModifyInfo, this,
            [&infos](QObject*, const QString& info) { infos << info; });
    // setFieldChooser returns the chooser it replaces. The scope guard puts that one back when the
    // test ends, so other tests keep it.
    const auto chooser = BatchTemplate::setFieldChooser(
        [](const QStringList& captions, QList<bool> ticked) -> std::optional<QList<bool>> {
            ticked[captions.indexOf(u"名称"_s)] = true;
            return ticked;
        });
    const auto restore = qScopeGuard([&chooser] { BatchTemplate::setFieldChooser(chooser); });
    screen.dataSet->Next(); // B2 乙, order 1
    QAbstractItemView* rows = screen.tree();
    // Rows 0, 1 and 2 (A1, B2, C3) are selected. B2, the current row, gives the values 乙 and 1.
    for (int row : {0, 1, 2})
        rows->selectionModel()->select(screen.view->model().index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(screen.view->offersBatchModify());
    QVERIFY(!screen.view->batchTemplateReady());
    QVERIFY(screen.view->selectBatchTemplate());
    // The text pairs the chosen caption with the focused row's value, 名称 = 乙.
    QCOMPARE(infos, (QStringList{QString(), u"名称 = 乙"_s}));
    QVERIFY(screen.view->batchTemplateReady());
    using Fields = QList<QPair<QString, QVariant>>;
    const Fields& fields = screen.view->batchTemplate().fields();
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields[0].first, u"sLinkName"_s);
    QCOMPARE(fields[1].first, u"iOrderNo"_s);
    // Applying writes 乙 and 1 into each selected row and leaves the dataset in browse. The display
    // order by code is unchanged, and D4, not selected, keeps 丙.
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
    // BeforePost refuses any save of C3. That save is the one that makes applyBatchTemplate throw.
    screen.dataSet->BeforePost = [](data::TgwxDataSet& set, bool& accept) {
        accept = set.fieldValue(u"sLinkCode"_s).toString() != u"C3"_s;
    };
    const auto chooser = BatchTemplate::setFieldChooser(
        [](const QStringList& captions, QList<bool> ticked) -> std::optional<QList<bool>> {
            // Only the order field is chosen, and B2's order 1 is the value copied.
            ticked[captions.indexOf(u"顺序"_s)] = true;
            return ticked;
        });
    const auto restore = qScopeGuard([&chooser] { BatchTemplate::setFieldChooser(chooser); });
    screen.dataSet->Next(); // B2, order 1
    QAbstractItemView* rows = screen.tree();
    // A1, C3 and D4 are selected, in that row order. A1 is saved with 1, C3 fails, and D4 is never
    // reached.
    for (int row : {0, 2, 3}) // A1, C3, D4
        rows->selectionModel()->select(screen.view->model().index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(screen.view->selectBatchTemplate());
    QVERIFY_THROWS_EXCEPTION(std::exception, screen.view->applyBatchTemplate());
    // Cancel drops C3's unsaved change. Its order shows the stored 2 again, not 1.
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
    // One frozen column makes the overlay show only column 0. The overlay shares the table's
    // selection model, so a selection made in one shows in both.
    site->setFrozenColumns(1);
    QTableView* overlay = site->findChild<FrozenColumns*>()->overlay();
    QVERIFY(overlay && overlay->isVisible());
    QCOMPARE(overlay->selectionModel(), site->tableView()->selectionModel());
    QVERIFY(!overlay->isColumnHidden(0));
    QVERIFY(overlay->isColumnHidden(1) && overlay->isColumnHidden(2));
    // The overlay is one pixel wider than the frozen column's width.
    QCOMPARE(overlay->width(), site->tableView()->columnWidth(0) + 1);
    screen.dataSet->Next();
    // The overlay's current row follows the dataset's Next, from row 0 to row 1.
    QCOMPARE(overlay->currentIndex().row(), 1);
    // Grouping hides the overlay, and a group index of -1 ungroups and shows it again.
    screen.column(1)->setGroupIndex(0);
    QVERIFY(!overlay->isVisible());
    screen.column(1)->setGroupIndex(-1);
    QVERIFY(overlay->isVisible());
    site->setFrozenColumns(0);
    // With zero frozen columns the overlay is removed, not just hidden, so the accessor returns
    // null.
    QVERIFY(!site->findChild<FrozenColumns*>()->overlay());
}

// A column header dropped into the group-by box groups the rows by it; other drops are refused.
void tst_Grid::headerDroppedOnGroupByBox() {
    GridScreen screen(db());
    screen.dataSet->Open();
    screen.show();
    QWidget* box = screen.view->site()->groupByBox();
    QVERIFY(box->isVisible() && box->acceptDrops());
    // drop sends a drag-enter and then a drop carrying the given MIME data to the box's centre. It
    // counts as taken only when both events are accepted.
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
    // Plain text is refused, and the name column stays ungrouped at -1.
    QVERIFY(!drop("text/plain", "1"));
    QCOMPARE(screen.column(1)->groupIndex(), -1);
    // The grid's own column format carries the column index as text. Dropping "1" groups the name
    // column at group level 0.
    QVERIFY(drop("application/x-qzsm-grid-column", "1"));
    QCOMPARE(screen.column(1)->groupIndex(), 0);
    QVERIFY(screen.view->model().isGrouped());
    // A second dropped column is added after the first group, so the code column gets group index
    // 1.
    QVERIFY(drop("application/x-qzsm-grid-column", "0"));
    QCOMPARE(screen.column(0)->groupIndex(), 1);
}

void tst_Grid::styleSheetColoursTheRows_data() {
    addKindColumn();
    QTest::addColumn<bool>("gridTakesStyles");
    QTest::addColumn<bool>("formTakesStyles");
    QTest::newRow("styled") << int(TableView) << true << true;
    QTest::newRow("grid keeps its look") << int(TableView) << false << true;
    QTest::newRow("form keeps its look") << int(TableView) << true << false;
    QTest::newRow("banded styled") << int(BandedView) << true << true;
    QTest::newRow("cards styled") << int(CardView) << true << true;
    QTest::newRow("cards keep their look") << int(CardView) << false << true;
}

// The default style set colours the even rows (or cards) of a view light blue.
void tst_Grid::styleSheetColoursTheRows() {
    QFETCH(int, kind);
    QFETCH(bool, gridTakesStyles);
    QFETCH(bool, formTakesStyles);
    // The grid is not loaded at once, so both style flags can be set before InitControl applies
    // styles.
    GridScreen screen(db(), ViewKind(kind), false);
    screen.grid->EnableStyleController = gridTakesStyles;
    screen.form->formControl()->EnableStyleController = formTakesStyles;
    screen.grid->InitControl();
    screen.dataSet->Open();
    const GridDataModel& model = screen.view->model();
    // Rows are coloured only when both the grid and the form accept the style controller. Turning
    // either one off leaves the default look.
    const bool styled = gridTakesStyles && formTakesStyles;
    const QVariant even = model.index(0, 0).data(Qt::BackgroundRole);
    QCOMPARE(even.isValid() && even.value<QColor>() == QColor(197, 220, 245), styled);
    // Row 1, an odd row, never gets a background, with or without styles.
    QVERIFY(!model.index(1, 0).data(Qt::BackgroundRole).isValid());
}

// QTEST_MAIN creates the application object that the widgets need and runs every slot, once for
// each backend row.
QTEST_MAIN(tst_Grid)
#include "tst_grid.moc"
