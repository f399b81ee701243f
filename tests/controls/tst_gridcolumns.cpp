// The editor kinds of grid columns: what a cell shows of a value for each kind, that every kind
// names a registered in-place editor, and editing in the grid itself on a real screen: Enter into
// the cell's editor and out of it, Esc putting the old value back, rows appended in the grid with
// their column defaults, and an empty required column named by its caption.
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "controls/ControlClasses.h"
#include "controls/columns/ColumnKinds.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/IColumnKind.h"
#include "controls/grid/IgwxColumnProperties.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridBand.h"
#include "controls/grid/TgwxGridDBBandedTableView.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "data/DataClasses.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/RequiredFieldError.h"
#include "platform/rtti/ClassRegistry.h"

#include <QLineEdit>
#include <QMetaProperty>
#include <QtTest>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;

namespace {

// A screen on smLinkAddress with a grid whose data-aware view edits in place; a banded view has
// both columns in one band.
struct EditingScreen : qz::test::ControlScreen {
    // Each screen reads the two rows that fillRows leaves in smLinkAddress, and every test builds
    // a fresh screen after calling fillRows.
    explicit EditingScreen(db::Connection& connection, bool banded = false)
        : ControlScreen(connection, u"smLinkAddress"_s) {
        // ORDER BY sLinkCode puts A1 (甲) first and B2 (乙) second. The tests rely on this: the
        // first editor shows 甲, and Key_Down lands on B2.
        dataSet->oSQLOptions.setSql({u"SELECT * FROM smLinkAddress ORDER BY sLinkCode"_s});
        grid = new TgwxGrid(form->basePanel());
        grid->setBounds(QRect(0, 0, 480, 300));
        // The view is made with the form as its parent, not the grid; the grid only takes it over
        // at adoptComponent below.
        view = banded ? new TgwxGridDBBandedTableView(form.get())
                      : new TgwxGridDBTableView(form.get());
        // Only a view that returns bands gets one, so the plain table view skips this step. The
        // band exists before any column is created.
        if (TgwxGridBands* bands = view->bands())
            bands->add();
        // vetGrid lets cells open in-place editors. listViewsDoNotEdit switches this to vetEdit
        // before load to check the opposite.
        view->ViewEditType = vetGrid;
        grid->adoptComponent(view);
        // The view reads its rows through `source`, the data source the screen inherits from
        // ControlScreen.
        view->dataController()->setDataSource(source);
        // Columns are created in this order, so column 0 is sLinkCode (代码) and column 1 is
        // sLinkName (名称). openEditor(1), columns().at(1) and the caption expected in
        // emptyRequiredColumnIsNamed all rely on this order.
        for (const auto& [field, caption] :
             {std::pair{u"sLinkCode"_s, u"代码"_s}, std::pair{u"sLinkName"_s, u"名称"_s}}) {
            TgwxGridColumn* column = view->createColumn();
            column->dataBinding()->setFieldName(field);
            column->setCaption(caption);
        }
    }
    // The grid is initialised before the data set opens, and the row view takes focus only after
    // the screen is shown, so later key clicks sent to rows() reach a visible, focused view.
    void load() {
        grid->InitControl();
        dataSet->Open();
        show();
        rows()->setFocus();
    }
    // The site's item view carries the current index and receives every key the tests send.
    QAbstractItemView* rows() { return view->site()->rowView(); }
    // Moves to `column` of the current row and presses Enter there.
    QWidget* openEditor(int column) {
        // siblingAtColumn keeps the current row and changes only the column.
        rows()->setCurrentIndex(rows()->currentIndex().siblingAtColumn(column));
        QTest::keyClick(rows(), Qt::Key_Return);
        // Gives the widget set on the current cell, or null when Enter opened no editor;
        // listViewsDoNotEdit relies on the null.
        return rows()->indexWidget(rows()->currentIndex());
    }
    // The field's value is read as text, so a null value compares as an empty string.
    QString field(const QString& name) { return dataSet->fieldValue(name).toString(); }

    // Set in the constructor; the screen never deletes grid or view itself.
    TgwxGrid* grid;
    TgwxGridDBTableView* view;
};

// The widget of `editor` that takes the keys.
QWidget* keysOf(QWidget* editor) {
    // A composite editor hands its focus to an inner widget, so keys must go to that widget. A
    // null editor gives null.
    return editor && editor->focusProxy() ? editor->focusProxy() : editor;
}

} // namespace

// initTestCase_data adds one global row per backend, so QtTest runs every test function once for
// each backend.
class tst_GridColumns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();

    void cellTexts_data();
    void cellTexts();
    void everyKindHasItsEditor();

    void editInPlace_data();
    void editInPlace();
    void escapePutsTheValueBack_data();
    void escapePutsTheValueBack();
    void listViewsDoNotEdit();
    void appendInGridWithDefaults();
    void emptyRequiredColumnIsNamed();

private:
    // This is the connection of the backend whose global row is running now.
    db::Connection& db() { return m_fixture.current(); }
    void fillRows();
    DatabaseFixture m_fixture{DatabaseFixture::Contents::SchemaAndDemo};
};

// Registration lets the class names used by setPropertiesClassName and columnKindRepository be
// found in the class registry.
void tst_GridColumns::initTestCase() {
    controls::registerControlClasses();
    data::registerDataClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

// Resets the table to exactly two rows, A1/甲 and B2/乙, so no test sees rows left by another. The
// code fills the GUID's last digits: A1 gives {00000000-0000-0000-0000-0000000000A1}.
void tst_GridColumns::fillRows() {
    db().execute(u"DELETE FROM smLinkAddress"_s);
    for (const auto& [code, name] : {std::pair{u"A1"_s, u"甲"_s}, std::pair{u"B2"_s, u"乙"_s}})
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, iOrderNo) "
                     "VALUES (:g, :c, :n, 1)"_s,
                     {{u"g"_s, u"{00000000-0000-0000-0000-0000000000%1}"_s.arg(code)},
                      {u"c"_s, code},
                      {u"n"_s, name}});
}

void tst_GridColumns::cellTexts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("shown"); // invalid: the value as it is
    // text is shorthand for Qt::DisplayRole in the rows below.
    const int text = Qt::DisplayRole;
    // Items and values pair by index: "0" shows 否 and "1" shows 是.
    const QStringList items{u"否"_s, u"是"_s};
    const QStringList values{u"0"_s, u"1"_s};
    QTest::newRow("text as it is")
        << "TgwxTextEditProperties" << QVariantMap() << QVariant(u"a"_s) << text << QVariant();
    // Plain text gives no alignment of its own (an invalid result), unlike the currency kind
    // below.
    QTest::newRow("text aligned") << "TgwxTextEditProperties" << QVariantMap() << QVariant(1)
                                  << int(Qt::TextAlignmentRole) << QVariant();
    // Each line break, CRLF counted as one, becomes a single space: "a\r\nb\nc" shows as "a b c".
    QTest::newRow("memo on one line") << "TgwxMemoProperties" << QVariantMap()
                                      << QVariant(u"a\r\nb\nc"_s) << text << QVariant(u"a b c"_s);
    // 12.5 with DecimalPlaces 2 shows as "12.50".
    QTest::newRow("currency decimals")
        << "TgwxCurrencyEditProperties" << QVariantMap{{u"DecimalPlaces"_s, 2}} << QVariant(12.5)
        << text << QVariant(u"12.50"_s);
    // The text "3.6" is read as a number and rounded to 0 decimals, giving "4".
    QTest::newRow("currency text number")
        << "TgwxCurrencyEditProperties" << QVariantMap{{u"DecimalPlaces"_s, 0}}
        << QVariant(u"3.6"_s) << text << QVariant(u"4"_s);
    QTest::newRow("currency right")
        << "TgwxCurrencyEditProperties" << QVariantMap() << QVariant(1)
        << int(Qt::TextAlignmentRole) << QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    // Only the date part of the text is kept: "2026-12-01 13:04:05" shows as "2026-12-01".
    QTest::newRow("date of a text")
        << "TgwxDateEditProperties" << QVariantMap() << QVariant(u"2026-12-01 13:04:05"_s) << text
        << QVariant(u"2026-12-01"_s);
    QTest::newRow("date of a date-time")
        << "TgwxDateEditProperties" << QVariantMap()
        << QVariant(QDateTime(QDate(2026, 2, 3), QTime(4, 5))) << text << QVariant(u"2026-02-03"_s);
    // The ISO form with a T separator still yields its time part, "13:04:05".
    QTest::newRow("time of a text")
        << "TgwxTimeEditProperties" << QVariantMap() << QVariant(u"2026-12-01T13:04:05"_s) << text
        << QVariant(u"13:04:05"_s);
    // ValueChecked "Y" matches the value "y", so case is ignored in the comparison.
    QTest::newRow("check box ticked")
        << "TgwxCheckBoxProperties" << QVariantMap{{u"ValueChecked"_s, u"Y"_s}} << QVariant(u"y"_s)
        << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked));
    QTest::newRow("check box of a number")
        << "TgwxCheckBoxProperties" << QVariantMap() << QVariant(0) << int(Qt::CheckStateRole)
        << QVariant(int(Qt::Unchecked));
    // A null value counts as unchecked, not as partly checked.
    QTest::newRow("check box null") << "TgwxCheckBoxProperties" << QVariantMap() << QVariant()
                                    << int(Qt::CheckStateRole) << QVariant(int(Qt::Unchecked));
    // The number 1 matches the text "1" in Values, so it shows Items[1], 是.
    QTest::newRow("radio group item")
        << "TgwxRadioGroupProperties" << QVariantMap{{u"Items"_s, items}, {u"Values"_s, values}}
        << QVariant(1) << text << QVariant(u"是"_s);
    // A value missing from Values gives no cell data at all.
    QTest::newRow("radio group unknown value")
        << "TgwxRadioGroupProperties" << QVariantMap{{u"Items"_s, items}, {u"Values"_s, values}}
        << QVariant(7) << text << QVariant();
    QTest::newRow("image combo item")
        << "TgwxImageComboBoxProperties" << QVariantMap{{u"Items"_s, items}, {u"Values"_s, values}}
        << QVariant(u"0"_s) << text << QVariant(u"否"_s);
    QTest::newRow("single lookup item")
        << "TgwxSingleLookupEditProperties"
        << QVariantMap{{u"KeyValues"_s, values}, {u"Items"_s, items}} << QVariant(u"1"_s) << text
        << QVariant(u"是"_s);
    // With no matching key the raw value "9" is shown.
    QTest::newRow("single lookup no key")
        << "TgwxSingleLookupEditProperties"
        << QVariantMap{{u"KeyValues"_s, values}, {u"Items"_s, items}} << QVariant(u"9"_s) << text
        << QVariant(u"9"_s);
    // With CheckBits "[1]", the value 3 shows only the second item, 审核.
    QTest::newRow("bit combo bits") << "TgwxBitComboBoxProperties"
                                    << QVariantMap{{u"CheckBits"_s, u"[1]"_s},
                                                   {u"KeyValues"_s, values},
                                                   {u"Items"_s, QStringList{u"无"_s, u"审核"_s}}}
                                    << QVariant(3) << text << QVariant(u"审核"_s);
    // Any bytes show as the fixed text "(BLOB)".
    QTest::newRow("blob bytes") << "TgwxBlobEditProperties" << QVariantMap()
                                << QVariant(QByteArray("\x01\x02")) << text
                                << QVariant(u"(BLOB)"_s);
    // 0x0000FF shows as red, so the low byte of the number is the red part.
    QTest::newRow("colour swatch")
        << "TgwxColorComboBoxProperties" << QVariantMap() << QVariant(0x0000FF)
        << int(Qt::DecorationRole) << QVariant(QColor(Qt::red));
}

void tst_GridColumns::cellTexts() {
    QFETCH(QString, kind);
    QFETCH(QVariantMap, settings);
    QFETCH(QVariant, value);
    QFETCH(int, role);
    QFETCH(QVariant, shown);
    // A bare column, with no view or grid, is enough to make the properties and ask them for cell
    // data.
    TgwxGridColumn column;
    column.setPropertiesClassName(kind);
    QVERIFY(column.properties());
    // QObject::setProperty returns false for a name the class does not declare, so a misspelled
    // setting fails here with its key printed.
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting)
        QVERIFY2(column.properties()->setProperty(setting.key().toLatin1(), setting.value()),
                 qPrintable(setting.key()));
    const auto* shownBy = qobject_cast<IColumnKind*>(column.properties());
    QVERIFY(shownBy);
    const QVariant cell = shownBy->cellData(value, role);
    // Validity is compared first, so an invalid expectation requires cellData to return an invalid
    // QVariant.
    QCOMPARE(cell.isValid(), shown.isValid());
    // Colours are compared as QColor. Other valid expectations are compared as text, so an int
    // alignment or check state matches whatever type cellData returns.
    if (shown.typeId() == QMetaType::QColor)
        QCOMPARE(cell.value<QColor>(), shown.value<QColor>());
    else if (shown.isValid())
        QCOMPARE(cell.toString(), shown.toString());
}

// Each kind of the repository can be made by its name, takes the form control and the view, and
// names an in-place editor that the grid can make and hand a value to.
void tst_GridColumns::everyKindHasItsEditor() {
    const QList<ColumnKindEntry>& kinds = columnKindRepository();
    // The repository is expected to hold exactly 32 kinds.
    QCOMPARE(kinds.size(), 32);
    QString previous;
    for (const ColumnKindEntry& entry : kinds) {
        QVERIFY2(entry.description.startsWith(u'A'), qPrintable(entry.description));
        // The comparison is strict, so descriptions must rise case-insensitively and a duplicate
        // fails.
        QVERIFY2(previous.compare(entry.description, Qt::CaseInsensitive) < 0,
                 qPrintable(entry.description));
        previous = entry.description;
        const rtti::ClassRegistry::Entry* made =
            rtti::ClassRegistry::instance().find(entry.className);
        QVERIFY2(made, qPrintable(entry.className));
        // The properties object is made without a parent; the unique_ptr deletes it at the end of
        // each iteration.
        std::unique_ptr<QObject> properties(made->create(nullptr));
        QVERIFY2(qobject_cast<IgwxColumnProperties*>(properties.get()),
                 qPrintable(entry.className));
        auto* kind = qobject_cast<IColumnKind*>(properties.get());
        QVERIFY2(kind, qPrintable(entry.className));
        QVERIFY(properties->metaObject()->indexOfProperty("StyleType") >= 0);
        const rtti::ClassRegistry::Entry* editorClass =
            rtti::ClassRegistry::instance().find(kind->inPlaceEditorClassName());
        QVERIFY2(editorClass, qPrintable(kind->inPlaceEditorClassName()));
        // The editor is made with this stack widget as its parent, so each iteration gets a fresh
        // parent.
        QWidget parent;
        QObject* editor = editorClass->create(&parent);
        QVERIFY2(qobject_cast<QWidget*>(editor), qPrintable(kind->inPlaceEditorClassName()));
        // An editor either binds to data itself, in which case it must also declare GridView, or
        // carries its value through a USER property.
        const bool bound = editor->metaObject()->indexOfProperty("DataBinding") >= 0;
        QVERIFY2(bound ? editor->metaObject()->indexOfProperty("GridView") >= 0
                       : editor->metaObject()->userProperty().isValid(),
                 qPrintable(kind->inPlaceEditorClassName()));
        // Nothing is checked after this call beyond its returning normally for every kind.
        kind->prepareInPlaceEditor(*editor);
    }
    // A description holds the editor name and a sentence, separated by '|'.
    QCOMPARE(columnKindDescription(u"TgwxSingleLookupEditProperties"_s),
             u"ASingleLookupEdit|Represents the Single Lookup Edit editor"_s);
}

// Both editing tests run once on the plain table view and once on the banded view.
void tst_GridColumns::editInPlace_data() {
    QTest::addColumn<bool>("banded");
    QTest::newRow("table") << false;
    QTest::newRow("banded") << true;
}

// Enter opens the cell's editor, typed text goes into the field cleaned, Enter closes the
// editor, and moving to the next row saves the record.
void tst_GridColumns::editInPlace() {
    QFETCH(bool, banded);
    fillRows();
    EditingScreen screen(db(), banded);
    screen.load();
    // Column 1 is sLinkName, so the editor starts with the first row's 甲.
    QWidget* editor = screen.openEditor(1);
    QVERIFY(editor);
    QCOMPARE(editor->metaObject()->className(), "qz::controls::TgwxGridTextEdit");
    auto* line = qobject_cast<QLineEdit*>(keysOf(editor));
    QVERIFY(line);
    QCOMPARE(line->text(), u"甲"_s);
    // Everything is selected first so the typed text replaces 甲 instead of adding to it.
    line->selectAll();
    // Typing alone puts the data set into dsEdit, and the field already holds the text without its
    // leading and trailing spaces.
    QTest::keyClicks(line, u"  renamed  "_s);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    QCOMPARE(screen.field(u"sLinkName"_s), u"renamed"_s);
    QTest::keyClick(line, Qt::Key_Return);
    // QTRY_VERIFY waits until the editor is gone, while the record stays in edit.
    QTRY_VERIFY(!screen.rows()->indexWidget(screen.rows()->currentIndex()));
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    QCOMPARE(screen.rows()->currentIndex().data().toString(), u"renamed"_s);
    // Leaving the row posts the record, which the database query below confirms.
    QTest::keyClick(screen.rows(), Qt::Key_Down);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
    QCOMPARE(screen.field(u"sLinkCode"_s), u"B2"_s);
    QCOMPARE(
        db().scalar(u"SELECT sLinkName FROM smLinkAddress WHERE sLinkCode = 'A1'"_s).toString(),
        u"renamed"_s);
}

void tst_GridColumns::escapePutsTheValueBack_data() {
    // Same rows as editInPlace: once on the table view and once on the banded view.
    editInPlace_data();
}

// Esc in the editor puts the value back and leaves the record as it was; Esc outside an editor
// gives up the record's changes.
void tst_GridColumns::escapePutsTheValueBack() {
    QFETCH(bool, banded);
    fillRows();
    EditingScreen screen(db(), banded);
    screen.load();
    QWidget* editor = screen.openEditor(1);
    QVERIFY(editor);
    QTest::keyClicks(keysOf(editor), u"x"_s);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    // When the typed "x" is the record's only change, Esc returns the data set to dsBrowse with 甲.
    QTest::keyClick(keysOf(editor), Qt::Key_Escape);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
    QCOMPARE(screen.field(u"sLinkName"_s), u"甲"_s);

    // This change is made through the data set, not an editor, so a later Esc in an editor must
    // not undo it.
    screen.dataSet->Edit();
    screen.dataSet->setFieldValue(u"sLinkName"_s, u"丁"_s);
    editor = screen.openEditor(0);
    QVERIFY(editor);
    QTest::keyClicks(keysOf(editor), u"9"_s);
    QTest::keyClick(keysOf(editor), Qt::Key_Escape);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit); // the earlier change stays
    QCOMPARE(screen.field(u"sLinkCode"_s), u"A1"_s);
    QCOMPARE(screen.field(u"sLinkName"_s), u"丁"_s);
    // Esc goes to the row view only once the editor has closed.
    QTRY_VERIFY(!screen.rows()->indexWidget(screen.rows()->currentIndex()));
    // With no editor open, Esc cancels the whole record, dropping 丁 as well.
    QTest::keyClick(screen.rows(), Qt::Key_Escape);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
    QCOMPARE(screen.field(u"sLinkName"_s), u"甲"_s);
}

// A list beside separate editors opens no editor in its cells.
void tst_GridColumns::listViewsDoNotEdit() {
    fillRows();
    EditingScreen screen(db());
    // The edit type is changed before load, so the grid initialises with vetEdit.
    screen.view->ViewEditType = vetEdit;
    screen.load();
    QVERIFY(!screen.openEditor(1));
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
}

// Once the grid may append, Insert appends a row with the column defaults; a date default of
// -600000 or less fills nothing.
void tst_GridColumns::appendInGridWithDefaults() {
    fillRows();
    EditingScreen screen(db());
    // Column 1 is given the text kind so it has a DefaultValue property to set.
    screen.view->columns().at(1)->setPropertiesClassName(u"TgwxTextEditProperties"_s);
    screen.view->columns().at(1)->properties()->setProperty("DefaultValue", u"新地址"_s);
    screen.load();
    QTest::keyClick(screen.rows(), Qt::Key_Insert);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse); // not yet allowed
    // After DSM_GRIDEDIT the view appends in the grid, so the next Insert opens a new record.
    screen.broadcast(messages::DSM_GRIDEDIT);
    QVERIFY(screen.view->appendsInGrid());
    QTest::keyClick(screen.rows(), Qt::Key_Insert);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsInsert);
    // The default appears in the field only after DSM_APPEND is broadcast.
    screen.broadcast(messages::DSM_APPEND);
    QCOMPARE(screen.field(u"sLinkName"_s), u"新地址"_s);
    // Cancel drops the new row, and DSM_GRIDBROWSE turns appending off again, so the last Insert
    // is ignored.
    screen.dataSet->Cancel();
    screen.broadcast(messages::DSM_GRIDBROWSE);
    QTest::keyClick(screen.rows(), Qt::Key_Insert);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
}

// A required field edited only in the grid is named by its column's caption when left empty.
void tst_GridColumns::emptyRequiredColumnIsNamed() {
    fillRows();
    EditingScreen screen(db());
    screen.load();
    // The field's tag is set to 2 before appending; this setting is what leads Post to reject an
    // empty sLinkName.
    screen.dataSet->setFieldTag(u"sLinkName"_s, 2);
    screen.dataSet->Append();
    // The GUID and code are filled and sLinkName is left empty.
    screen.dataSet->setFieldValue(u"uGUID"_s, u"{00000000-0000-0000-0000-0000000000C3}"_s);
    screen.dataSet->setFieldValue(u"sLinkCode"_s, u"C3"_s);
    try {
        // Post must throw; if it returns, QFAIL ends the test. An exception of any other type is
        // not caught here.
        screen.dataSet->Post();
        QFAIL("an empty required column was saved");
    } catch (const data::RequiredFieldError& error) {
        // The error names the grid column's caption, 名称, rather than the field name.
        QCOMPARE(error.caption(), u"名称"_s);
    }
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_GridColumns)
#include "tst_gridcolumns.moc"
