// The editor layer on a real screen: looks by state, the caption label, the field binding on a
// dataset, default values, required marks and checks, Enter navigation.
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "controls/ControlClasses.h"
#include "controls/editors/EditMask.h"
#include "controls/editors/NumberEditKind.h"
#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDBMaskEdit.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxDateEdit.h"
#include "controls/editors/TgwxMemo.h"
#include "controls/editors/TgwxSpinEdit.h"
#include "controls/editors/TgwxTextEdit.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/RequiredFieldError.h"
#include "forms/TMainBaseForm.h"
#include "platform/db/RowCache.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/rtti/PropertyError.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/styles/TgwxEditStyles.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;

namespace {

// Key of the first of the two rows that init() writes before every test; the second key below
// belongs to the row whose code is B2, and several tests expect A1 to be the current row right
// after Open.
const QString firstKey = u"{00000000-0000-0000-0000-000000000001}"_s;
const QString secondKey = u"{00000000-0000-0000-0000-000000000002}"_s;

// A screen with one dataset on smLinkAddress behind a data source, and editors on it.
struct Screen : qz::test::ControlScreen {
    // Every screen in this file works on the smLinkAddress table, so the table name is fixed here
    // and only the connection of the current backend is passed in.
    explicit Screen(db::Connection& connection)
        : ControlScreen(connection, u"smLinkAddress"_s) {}
    // Creates, binds and places a text editor in one call; editors that need their own properties
    // set before loading go through bind() instead.
    TgwxDBTextEdit* editor(const QString& field, const QString& caption) {
        return place<TgwxDBTextEdit>(field, caption);
    }
    // Binds an editor made beforehand (its own properties already set) and loads it.
    template <class Editor>
    Editor* bind(Editor* edit, const QString& field, const QString& caption) {
        // The object name is "ed" plus the field, e.g. edsLinkName, so two editors on one field
        // get the same name.
        edit->setObjectName(u"ed"_s + field);
        // Binding goes through the editor's data binding object, so the source and field must both
        // be set before InitControl() below loads the value.
        edit->dataBinding()->setDataSource(source);
        edit->dataBinding()->setDataField(field);
        // Editors with a separate caption label take the caption there; a check box has no edit
        // label (checkBoxTogglesOnInputMethodKey asserts this), so its caption goes on the control
        // itself.
        if (edit->editLabel())
            edit->editLabel()->setCaption(caption);
        else
            edit->setCaption(caption);
        // The top edge grows by 30 pixels for each child already on the base panel, the new editor
        // included, so editors bound one after another stack downwards instead of overlapping.
        edit->setBounds(QRect(100, 10 + 30 * int(form->basePanel()->children().size()), 150, 21));
        // Called last so the control loads with its binding, caption and bounds already in place.
        edit->InitControl();
        return edit;
    }
};

} // namespace

class tst_Editors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each backend row makes the whole test case run once per database backend the fixture offers.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void looksFollowFocusAndReadOnly();
    void reportFormDrawsOnlyTheBottomLine();
    void shownValueFollowsTheRow();
    void typingEditsTheField();
    void defaultValueFillsOnlyEmptyFields_data();
    void defaultValueFillsOnlyEmptyFields();
    void requiredMarkAfterOpen();
    void requiredCheckNamesTheLabel();
    void enterMovesOn_data();
    void enterMovesOn();
    void labelPlacement_data();
    void labelPlacement();
    void inputCleanUp_data();
    void inputCleanUp();
    void valueEditorsShowAndWrite_data();
    void valueEditorsShowAndWrite();
    void dateDefaultsAfterTheEarliestDay_data();
    void dateDefaultsAfterTheEarliestDay();
    void memoEnter_data();
    void memoEnter();
    void droppedDownComboKeepsEnter();
    void lockedComboRefusesInput();
    void checkBoxTogglesOnInputMethodKey_data();
    void checkBoxTogglesOnInputMethodKey();
    void editMaskTranslation_data();
    void editMaskTranslation();
    void calculatorArithmetic_data();
    void calculatorArithmetic();
    void defaultValueShortcutSavesTheShownValue();
    void emptyRequiredFieldReportedByEveryEditorOfIt();
    void everyEditorIsRegistered_data();
    void everyEditorIsRegistered();

private:
    // The connection of the backend row now running; every Screen and every direct SQL call in the
    // tests goes through it.
    db::Connection& db() { return m_fixture.current(); }
    DatabaseFixture m_fixture;
};

void tst_Editors::initTestCase() {
    // Must run before any test that creates controls by class name, above all
    // everyEditorIsRegistered, which looks each editor up in the registry.
    controls::registerControlClasses();
    // Puts a fresh SQL log in place once for the whole run, before any screen opens a dataset.
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

void tst_Editors::init() {
    // Clears the table and writes the same two rows before each test, so every test starts from
    // codes A1 and B2 with names 名称A1 and 名称B2, whatever an earlier test posted.
    db().execute(u"DELETE FROM smLinkAddress"_s);
    // The name column gets 名称 plus the code; the memo and combo cases expect 名称A1 as the text
    // shown for the first row.
    for (const auto& [key, code] : {std::pair{firstKey, u"A1"_s}, std::pair{secondKey, u"B2"_s}})
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) "
                     "VALUES (:g, :c, :n)"_s,
                     {{u"g"_s, key}, {u"c"_s, code}, {u"n"_s, QVariant(u"名称"_s + code)}});
}

// Checks the look names: Edit for a bound editor at rest, Editting while it has the focus,
// ReadOnly for a read-only editor even when focused.
void tst_Editors::looksFollowFocusAndReadOnly() {
    Screen screen(db());
    TgwxDBTextEdit* code = screen.editor(u"sLinkCode"_s, u"代码"_s);
    TgwxDBTextEdit* name = screen.editor(u"sLinkName"_s, u"名称"_s);
    // An unbound plain editor set read-only, used to show that focus does not switch a read-only
    // editor to the editing look.
    auto* fixed = new TgwxTextEdit(screen.form->basePanel());
    fixed->setReadOnly(true);
    fixed->InitControl();
    screen.dataSet->Open();
    QCOMPARE(code->lookState(), u"Edit"_s);
    QCOMPARE(fixed->lookState(), u"ReadOnly"_s);
    // At rest the inner line edit paints a white background.
    QCOMPARE(code->lineEdit()->palette().color(QPalette::Base), QColor(Qt::white));
    // Focus changes need a shown window, so the screen is shown only after the resting looks are
    // checked.
    screen.show();

    code->lineEdit()->setFocus();
    // Focus moves the editor to the Editting look, which paints the base in RGB 207, 234, 172.
    QCOMPARE(code->lookState(), u"Editting"_s);
    QCOMPARE(code->lineEdit()->palette().color(QPalette::Base), QColor(207, 234, 172));
    name->lineEdit()->setFocus();
    // Moving focus to the second editor returns the first to Edit, so only one editor has the
    // editing look at a time.
    QCOMPARE(code->lookState(), u"Edit"_s);
    QCOMPARE(name->lookState(), u"Editting"_s);
    fixed->setFocus();
    QCOMPARE(fixed->lookState(), u"ReadOnly"_s);
}

void tst_Editors::reportFormDrawsOnlyTheBottomLine() {
    Screen screen(db());
    // The form style is switched to report before the editor is created, so the editor takes its
    // report look when it is placed.
    screen.form->formControl()->FormStype = runtime::TgwxFormControl::fdsReport;
    TgwxDBTextEdit* code = screen.editor(u"sLinkCode"_s, u"代码"_s);
    // Under the report style the inner line edit sits at the origin, 150 wide and 20 high, and the
    // border is black.
    QCOMPARE(code->lineEdit()->geometry(), QRect(0, 0, 150, 20));
    QCOMPARE(code->currentStyle()->borderColor, QColor(Qt::black));
}

void tst_Editors::shownValueFollowsTheRow() {
    Screen screen(db());
    TgwxDBTextEdit* code = screen.editor(u"sLinkCode"_s, u"代码"_s);
    // Before Open there is no row, so the editor shows an empty text.
    QCOMPARE(code->text(), QString());
    screen.dataSet->Open();
    QCOMPARE(code->text(), u"A1"_s);
    screen.dataSet->Next();
    QCOMPARE(code->text(), u"B2"_s);
    // Writing the field on the dataset updates the editor at once, without any focus or key event.
    screen.dataSet->setFieldValue(u"sLinkCode"_s, u"B3"_s);
    QCOMPARE(code->text(), u"B3"_s);
    // Cancel drops the unposted B3, so the editor shows the stored B2 again.
    screen.dataSet->Cancel();
    QCOMPARE(code->text(), u"B2"_s);
    // A new row starts with an empty code; cancelling it returns to the row that was current
    // before, B2.
    screen.dataSet->Append();
    QCOMPARE(code->text(), QString());
    screen.dataSet->Cancel();
    QCOMPARE(code->text(), u"B2"_s);
    // Refresh goes back to the first row, A1, and Close empties the editor again.
    screen.dataSet->Refresh();
    QCOMPARE(code->text(), u"A1"_s);
    screen.dataSet->Close();
    QCOMPARE(code->text(), QString());
}

void tst_Editors::typingEditsTheField() {
    Screen screen(db());
    TgwxDBTextEdit* name = screen.editor(u"sLinkName"_s, u"名称"_s);
    screen.dataSet->Open();
    screen.show();
    name->lineEdit()->setFocus();
    // Selecting everything first makes the typed text replace A1's name instead of adding to it.
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), u" new name "_s);
    // The first key press puts the dataset into edit state.
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    // Cleaned on a framework form: no surrounding blanks reach the field.
    QCOMPARE(screen.dataSet->fieldValue(u"sLinkName"_s).toString(), u"new name"_s);
    QCOMPARE(name->text(), u" new name "_s); // the user's text stays as typed
    // Post writes the cleaned value; the SELECT reads it back from the table to show it reached
    // the database.
    screen.dataSet->Post();
    QCOMPARE(
        db().scalar(u"SELECT sLinkName FROM smLinkAddress WHERE sLinkCode = 'A1'"_s).toString(),
        u"new name"_s);

    // A read-only dataset refuses: the editor shows the field's value again.
    screen.dataSet->LockTypeEx = data::TgwxDataSet::ltReadOnlyEx;
    // With the dataset locked read-only, typing x is refused and the editor falls back to the
    // field's value, new name without the blanks the user typed.
    QTest::keyClicks(name->lineEdit(), u"x"_s);
    QCOMPARE(name->text(), u"new name"_s);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
}

// Each row gives the value the field already holds after the insert (null for none), the editor's
// default, and the value expected after the append message.
void tst_Editors::defaultValueFillsOnlyEmptyFields_data() {
    QTest::addColumn<QString>("present");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QString>("expected");
    // Both the null string and the empty string count as empty, so both take the default 上海; a
    // present 北京 stays.
    QTest::newRow("empty field takes the default") << QString() << QVariant(u"上海"_s) << u"上海"_s;
    QTest::newRow("empty string counts as empty") << u""_s << QVariant(u"上海"_s) << u"上海"_s;
    QTest::newRow("a value stays") << u"北京"_s << QVariant(u"上海"_s) << u"北京"_s;
    // With no default, the empty field stays empty.
    QTest::newRow("no default") << QString() << QVariant() << QString();
}

void tst_Editors::defaultValueFillsOnlyEmptyFields() {
    QFETCH(QString, present);
    QFETCH(QVariant, defaultValue);
    QFETCH(QString, expected);
    Screen screen(db());
    TgwxDBTextEdit* address = screen.editor(u"sLinkAddress"_s, u"地址"_s);
    // The default is set on the editor, not on the dataset, so the editor is what fills the field
    // when the append message arrives.
    address->DefaultValue = defaultValue;
    int appends = 0;
    // Counts OnAppend signals and checks that the dataset passed along is the screen's own.
    connect(address, &TgwxDBEditor::OnAppend, this, [&](QObject* dataSet, messages::TgwxMessage&) {
        QCOMPARE(dataSet, screen.dataSet);
        ++appends;
    });
    screen.dataSet->Open();
    // A value put in before the message (a master's key) must survive it.
    connect(screen.dataSet, &data::TgwxDataSetEvents::AfterInsert, this, [&] {
        if (!present.isNull())
            screen.dataSet->setFieldValue(u"sLinkAddress"_s, present);
    });
    screen.dataSet->Append();
    // The append message carries the screen's data source as its object parameter and is sent to
    // every control through the data center.
    screen.dataCenter->Broadcast(*std::make_unique<messages::TgwxMessage>(messages::TgwxMessage{
        messages::DSM_APPEND, 0, messages::TgwxMessage::objectParam(screen.source), 0}));
    QCOMPARE(screen.dataSet->fieldValue(u"sLinkAddress"_s).toString(), expected);
    QCOMPARE(address->text(), expected);
    // The test asks for at least one OnAppend, not exactly one.
    QVERIFY(appends >= 1);
}

void tst_Editors::requiredMarkAfterOpen() {
    Screen screen(db());
    // sLinkName is made required before any editor exists; the label picks this up only when the
    // dataset opens.
    screen.dataSet->oFieldsOptions.setNotNullFields({u"sLinkName"_s});
    TgwxDBTextEdit* name = screen.editor(u"sLinkName"_s, u"名称"_s);
    TgwxDBTextEdit* remark = screen.editor(u"sRemark"_s, u"备注"_s);
    // Before Open the label still reports that the field may be null.
    QVERIFY(name->editLabel()->canNull());
    screen.dataSet->Open();
    QVERIFY(!name->editLabel()->canNull());
    QVERIFY(remark->editLabel()->canNull());
    // After Open the required field's label takes the NotNullLabel style and blue text; the
    // optional sRemark label keeps NullLabel.
    QCOMPARE(name->editLabel()->currentStyle()->name(), u"NotNullLabel"_s);
    QCOMPARE(name->editLabel()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(remark->editLabel()->currentStyle()->name(), u"NullLabel"_s);
}

void tst_Editors::requiredCheckNamesTheLabel() {
    Screen screen(db());
    screen.dataSet->oFieldsOptions.setNotNullFields({u"sLinkName"_s});
    // The caption starts with a blank; the error must name the label as “名称”, with no blank inside
    // the quotes.
    screen.editor(u"sLinkName"_s, u" 名称"_s);
    screen.dataSet->Open();
    screen.dataSet->Append();
    // Key and code are filled so that only the required name is empty when Post runs.
    screen.dataSet->setFieldValue(u"uGUID"_s, u"{00000000-0000-0000-0000-000000000003}"_s);
    screen.dataSet->setFieldValue(u"sLinkCode"_s, u"C3"_s);
    // The first Post only checks the exception type; the second is made to read the message text.
    QVERIFY_THROWS_EXCEPTION(data::RequiredFieldError, screen.dataSet->Post());
    try {
        screen.dataSet->Post();
    } catch (const data::RequiredFieldError& error) {
        // what() gives UTF-8 bytes, so the message is converted with fromUtf8 before searching for
        // the quoted caption.
        QVERIFY(QString::fromUtf8(error.what()).contains(u"“名称”"_s));
    }
}

void tst_Editors::enterMovesOn_data() {
    // Rows vary whether the first editor is the last edit, whether it has a data source and
    // whether Enter handling is on; the last two columns give where the focus lands and how many
    // DSM_ENTERONLAST messages go out.
    QTest::addColumn<bool>("lastEdit");
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<bool>("enableKeyPress");
    QTest::addColumn<QString>("focusAfter"); // the editor that has the focus after Enter
    QTest::addColumn<int>("enterOnLast");    // DSM_ENTERONLAST messages sent
    QTest::newRow("next control") << false << true << true << u"second"_s << 0;
    // A last edit with a data source sends DSM_ENTERONLAST once and keeps the focus on itself.
    QTest::newRow("last edit sends the message") << true << true << true << u"first"_s << 1;
    // Without a data source the last edit has nowhere to send the message, so Enter moves on like
    // any other editor.
    QTest::newRow("last edit without data source moves on")
        << true << false << true << u"second"_s << 0;
    // With EnableKeyPress off, Enter does nothing: focus stays and no message is sent.
    QTest::newRow("key press off") << false << true << false << u"first"_s << 0;
}

void tst_Editors::enterMovesOn() {
    QFETCH(bool, lastEdit);
    QFETCH(bool, withSource);
    QFETCH(bool, enableKeyPress);
    QFETCH(QString, focusAfter);
    QFETCH(int, enterOnLast);
    Screen screen(db());
    TgwxDBTextEdit* first = screen.editor(u"sLinkCode"_s, u"代码"_s);
    TgwxDBTextEdit* second = screen.editor(u"sLinkName"_s, u"名称"_s);
    first->LastEdit = lastEdit;
    first->EnableKeyPress = enableKeyPress;
    if (!withSource)
        first->dataBinding()->setDataSource(nullptr);
    int sent = 0;
    connect(screen.dataCenter, &data::TgwxDataCenter::OnMsgSending, this,
            [&](QObject*, messages::TgwxMessage& message, bool&) {
                // Counts only DSM_ENTERONLAST; the bool comparison adds 1 or 0 to the count.
                sent += message.number == messages::DSM_ENTERONLAST;
            });
    screen.dataSet->Open();
    screen.show();
    first->lineEdit()->setFocus();
    QTest::keyClick(first->lineEdit(), Qt::Key_Return);
    // The focus is compared with the inner line edits, since they, not the editor wrappers, hold
    // the focus.
    QWidget* expected = focusAfter == u"first"_s ? first->lineEdit() : second->lineEdit();
    QCOMPARE(QApplication::focusWidget(), expected);
    QCOMPARE(sent, enterOnLast);
}

void tst_Editors::labelPlacement_data() {
    QTest::addColumn<TLabelPosition>("position");
    QTest::addColumn<QPoint>("labelAt");
    // Editor at (100, 50), 120 x 21; label 76 x 20; spacing 4.
    QTest::newRow("left, centred") << lpLeft << QPoint(100 - 76 - 4, 50);
    // For right, x = 100 + 120 + 4 = 224; above gives y = 50 - 20 - 4 = 26; below gives y = 50 +
    // 21 + 4 = 75.
    QTest::newRow("right") << lpRight << QPoint(100 + 120 + 4, 50);
    QTest::newRow("above") << lpAbove << QPoint(100, 50 - 20 - 4);
    QTest::newRow("below") << lpBelow << QPoint(100, 50 + 21 + 4);
}

void tst_Editors::labelPlacement() {
    QFETCH(TLabelPosition, position);
    QFETCH(QPoint, labelAt);
    // A plain parent widget; the test checks the label is created on this parent, beside the
    // editor rather than inside it.
    QWidget parent;
    auto* edit = new TgwxTextEdit(&parent);
    edit->setLabelSpacing(4);
    edit->setLabelPosition(position);
    edit->setBounds(QRect(100, 50, 120, 21));
    QCOMPARE(edit->editLabel()->parentWidget(), &parent);
    QCOMPARE(edit->editLabel()->pos(), labelAt);
    QCOMPARE(edit->labelPosition(), position);
    // Moving the editor 10 pixels right moves the label by the same 10 pixels in every position.
    edit->setBounds(QRect(110, 50, 120, 21)); // the label follows
    QCOMPARE(edit->editLabel()->pos(), labelAt + QPoint(10, 0));
    edit->setLabelWidth(30); // a narrower label on the left moves up to the editor
    // Only the left label moves when narrowed: its right edge stays 4 pixels from the editor, so x
    // goes from 30 to 30 + 46 = 76, i.e. 110 - 30 - 4.
    const int narrower = position == lpLeft ? 76 - 30 : 0;
    QCOMPARE(edit->editLabel()->pos(), labelAt + QPoint(10 + narrower, 0));
    // Disabling the editor disables its label too.
    edit->setEnabled(false);
    QVERIFY(!edit->editLabel()->isEnabled());
}

void tst_Editors::inputCleanUp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("blanks") << u"  a b  "_s << u"a b"_s;
    // Each line break character inside becomes one blank: \r\n gives two blanks between a and b,
    // the lone \n one blank between b and c.
    QTest::newRow("line breaks inside") << u"a\r\nb\nc"_s << u"a  b c"_s;
    // Tabs and other control characters at both ends are dropped, along with blanks.
    QTest::newRow("control characters at the ends") << u"\t\u0001a\u0007"_s << u"a"_s;
    // Text made only of blanks and line breaks cleans to a null string.
    QTest::newRow("only blanks") << u" \r\n "_s << QString();
}

void tst_Editors::inputCleanUp() {
    QFETCH(QString, typed);
    QFETCH(QString, cleaned);
    QCOMPARE(TgwxCustomEditor::cleanInput(typed), cleaned);
}

// One case of a value editor: how it is made and bound, what the user does, and the value the
// field then holds.
struct ValueEditorCase {
    // Builds and binds the editor on a given screen, so each case can set its own properties
    // before binding.
    std::function<TgwxDBEditor*(Screen&)> make;
    // Acts as the user on the editor after it has the focus; the test then reads the field to see
    // what was written.
    std::function<void(TgwxDBEditor*)> userAction;
};
// Lets the case travel through QTest's data columns as a QVariant.
Q_DECLARE_METATYPE(ValueEditorCase)

void tst_Editors::valueEditorsShowAndWrite_data() {
    QTest::addColumn<ValueEditorCase>("editorCase");
    QTest::addColumn<QString>("field");
    // An empty shown value skips the display check, as for the check box and the mask cases.
    QTest::addColumn<QString>("shown");    // the editor's text for the stored value
    QTest::addColumn<QVariant>("written"); // the field after the user's action
    QTest::newRow("memo") << ValueEditorCase{
                                 [](Screen& s) {
                                     return s.bind(new TgwxDBMemo(s.form->basePanel()),
                                                   u"sLinkName"_s, u"名称"_s);
                                 },
                                 [](TgwxDBEditor* e) {
                                     auto* memo = static_cast<TgwxDBMemo*>(e)->memo();
                                     memo->selectAll();
                                     QTest::keyClicks(memo, u"ab"_s);
                                     // In a data-aware memo, Enter inserts a line break, so the
                                     // field ends up holding ab, a new line and c.
                                     QTest::keyClick(
                                         memo, Qt::Key_Return); // a new line, not the next control
                                     QTest::keyClicks(memo, u"c"_s);
                                 }}
                          << u"sLinkName"_s << u"名称A1"_s << QVariant(u"ab\nc"_s);
    QTest::newRow("combo box, fixed list")
        << ValueEditorCase{[](Screen& s) {
                               auto* combo = new TgwxDBComboBox(s.form->basePanel());
                               // A fixed list holding the first row's name and one other; Down
                               // from 名称A1 selects 名称B9.
                               combo->setItems({u"名称A1"_s, u"名称B9"_s});
                               combo->setDropDownListStyle(lsFixedList);
                               return s.bind(combo, u"sLinkName"_s, u"名称"_s);
                           },
                           [](TgwxDBEditor* e) {
                               QTest::keyClick(static_cast<TgwxDBComboBox*>(e)->comboBox(),
                                               Qt::Key_Down);
                           }}
        << u"sLinkName"_s << u"名称A1"_s << QVariant(u"名称B9"_s);
    QTest::newRow("check box with its own values")
        << ValueEditorCase{[](Screen& s) {
                               auto* box = new TgwxDBCheckBox(s.form->basePanel());
                               // The check box stores Y and N instead of a boolean; one Space
                               // checks it, so the field gets Y.
                               box->ValueChecked = u"Y"_s;
                               box->ValueUnchecked = u"N"_s;
                               return s.bind(box, u"sRemark"_s, u"启用"_s);
                           },
                           [](TgwxDBEditor* e) {
                               QTest::keyClick(static_cast<TgwxDBCheckBox*>(e)->checkBox(),
                                               Qt::Key_Space);
                           }}
        << u"sRemark"_s << QString() << QVariant(u"Y"_s);
    // The spin shows the 7 written by the UPDATE in the test body; one Up gives 8.
    QTest::newRow("spin") << ValueEditorCase{
                                 [](Screen& s) {
                                     return s.bind(new TgwxDBSpinEdit(s.form->basePanel()),
                                                   u"iOrderNo"_s, u"序号"_s);
                                 },
                                 [](TgwxDBEditor* e) {
                                     QTest::keyClick(static_cast<TgwxDBSpinEdit*>(e)->spinBox(),
                                                     Qt::Key_Up);
                                 }}
                          << u"iOrderNo"_s << u"7"_s << QVariant(8);
    // The date shows only the day part of the stored 2008-01-05 10:00:00; setting a date writes a
    // date-time whose day is compared.
    QTest::newRow("date") << ValueEditorCase{
                                 [](Screen& s) {
                                     return s.bind(new TgwxDBDateEdit(s.form->basePanel()),
                                                   u"tUpdateTime"_s, u"日期"_s);
                                 },
                                 [](TgwxDBEditor* e) {
                                     static_cast<TgwxDBDateEdit*>(e)->dateEdit()->setDate(
                                         QDate(2026, 12, 31));
                                 }}
                          << u"tUpdateTime"_s << u"2008-01-05"_s << QVariant(QDate(2026, 12, 31));
    QTest::newRow("mask without literals")
        << ValueEditorCase{[](Screen& s) {
                               auto* mask = new TgwxDBMaskEdit(s.form->basePanel());
                               // Mask 00-00 with literal flag 0, so the dash is not stored and
                               // typing 1234 writes 1234.
                               mask->setEditMask(u"00-00;0;_"_s);
                               return s.bind(mask, u"sLinkCode"_s, u"代码"_s);
                           },
                           [](TgwxDBEditor* e) {
                               auto* edit = static_cast<TgwxDBMaskEdit*>(e)->lineEdit();
                               edit->selectAll();
                               QTest::keyClicks(edit, u"1234"_s);
                           }}
        << u"sLinkCode"_s << QString() << QVariant(u"1234"_s);
}

void tst_Editors::valueEditorsShowAndWrite() {
    QFETCH(ValueEditorCase, editorCase);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QVariant, written);
    // Gives both rows a known number and time, so the spin and date cases have a value to show
    // before the user acts.
    db().execute(u"UPDATE smLinkAddress SET iOrderNo = 7, tUpdateTime = '2008-01-05 10:00:00'"_s);
    Screen screen(db());
    TgwxDBEditor* editor = editorCase.make(screen);
    screen.dataSet->Open();
    screen.show();
    if (!shown.isEmpty())
        QCOMPARE(editor->displayText(), shown);
    // The wrapper receives the focus; each user action then addresses its inner widget directly.
    editor->setFocus();
    editorCase.userAction(editor);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    const QVariant value = screen.dataSet->fieldValue(field);
    // A date field comes back as a date-time, so only its day is compared; every other value is
    // compared as text.
    if (written.typeId() == QMetaType::QDate)
        QCOMPARE(value.toDateTime().date(), written.toDate());
    else
        QCOMPARE(value.toString(), written.toString());
}

void tst_Editors::dateDefaultsAfterTheEarliestDay_data() {
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QDate>("written");
    // Per these rows, day number 45000 writes 2023-03-15 and a date text is read as it stands, the
    // leap day included.
    QTest::newRow("a day number") << QVariant(45000) << QDate(2023, 3, 15);
    QTest::newRow("a date text") << QVariant(u"2024-02-29"_s) << QDate(2024, 2, 29);
    // Day -600000 and anything earlier are not written; the field stays empty, read as an invalid
    // date.
    QTest::newRow("day -600000 is not written") << QVariant(-600000) << QDate();
    QTest::newRow("before it neither") << QVariant(-700000.5) << QDate();
}

void tst_Editors::dateDefaultsAfterTheEarliestDay() {
    QFETCH(QVariant, defaultValue);
    QFETCH(QDate, written);
    Screen screen(db());
    // A field that a new row leaves empty (the update time is stamped on every new row).
    auto* date = screen.bind(new TgwxDBDateEdit(screen.form->basePanel()), u"sRemark"_s, u"日期"_s);
    date->DefaultValue = defaultValue;
    screen.dataSet->Open();
    screen.dataSet->Append();
    messages::TgwxMessage append{messages::DSM_APPEND, 0,
                                 messages::TgwxMessage::objectParam(screen.source), 0};
    // Same append broadcast as in defaultValueFillsOnlyEmptyFields, here kept in a named message.
    screen.dataCenter->Broadcast(append);
    const QVariant value = screen.dataSet->fieldValue(u"sRemark"_s);
    QCOMPARE(value.toDateTime().date(), written);
    // The editor's date must match the field, an invalid date included when nothing was written.
    QCOMPARE(date->date(), written);
}

void tst_Editors::memoEnter_data() {
    // Rows cross a data-aware memo with a plain one and plain Enter with Ctrl+Enter; the expected
    // text and focus are given per row.
    QTest::addColumn<bool>("dataAware");
    QTest::addColumn<bool>("withControl");
    QTest::addColumn<bool>("movesOn");
    QTest::addColumn<QString>("text");
    // A data-aware memo turns plain Enter into a new line and Ctrl+Enter into moving on; the plain
    // memo does the opposite: Enter moves on, Ctrl+Enter does nothing.
    QTest::newRow("data-aware, Enter: new line") << true << false << false << u"a\n"_s;
    QTest::newRow("data-aware, Ctrl+Enter: next control") << true << true << true << u"a"_s;
    QTest::newRow("plain, Enter: next control") << false << false << true << u"a"_s;
    QTest::newRow("plain, Ctrl+Enter: dropped") << false << true << false << u"a"_s;
}

void tst_Editors::memoEnter() {
    QFETCH(bool, dataAware);
    QFETCH(bool, withControl);
    QFETCH(bool, movesOn);
    QFETCH(QString, text);
    Screen screen(db());
    QPlainTextEdit* memo = nullptr;
    if (dataAware) {
        memo =
            screen.bind(new TgwxDBMemo(screen.form->basePanel()), u"sRemark"_s, u"备注"_s)->memo();
    } else {
        // The plain memo has no binding, so it is initialised directly without going through
        // bind().
        auto* plain = new TgwxMemo(screen.form->basePanel());
        plain->InitControl();
        memo = plain->memo();
    }
    TgwxDBTextEdit* next = screen.editor(u"sLinkName"_s, u"名称"_s);
    screen.dataSet->Open();
    screen.show();
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, u"a"_s);
    QTest::keyClick(memo, Qt::Key_Return, withControl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(memo->toPlainText(), text);
    // Moving on means the focus reached the editor created right after the memo.
    QCOMPARE(QApplication::focusWidget() == next->lineEdit(), movesOn);
}

void tst_Editors::droppedDownComboKeepsEnter() {
    Screen screen(db());
    auto* combo =
        screen.bind(new TgwxDBComboBox(screen.form->basePanel()), u"sLinkName"_s, u"名称"_s);
    combo->setItems({u"甲"_s, u"乙"_s});
    TgwxDBTextEdit* next = screen.editor(u"sRemark"_s, u"备注"_s);
    screen.dataSet->Open();
    screen.show();
    combo->comboBox()->setFocus();
    // The popup is opened and waited for, so the Enter below arrives while the list is dropped
    // down.
    combo->comboBox()->showPopup();
    QTRY_VERIFY(combo->comboBox()->view()->isVisible());
    QTest::keyClick(combo->comboBox(), Qt::Key_Return);
    // With the list open, Enter stays with the combo box and does not move to the next editor.
    QVERIFY(QApplication::focusWidget() != next->lineEdit());
    combo->comboBox()->hidePopup();
    combo->comboBox()->setFocus();
    // With the list closed again, Enter moves on as in any editor.
    QTest::keyClick(combo->comboBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), next->lineEdit());
}

void tst_Editors::lockedComboRefusesInput() {
    Screen screen(db());
    auto* combo = new TgwxDBComboBox(screen.form->basePanel());
    combo->setItems({u"名称A1"_s, u"名称B9"_s});
    combo->setDropDownListStyle(lsFixedList);
    screen.bind(combo, u"sLinkName"_s, u"名称"_s);
    // The lock is set before Open; Down then neither changes the shown item nor puts the dataset
    // into edit state.
    screen.dataSet->LockTypeEx = data::TgwxDataSet::ltReadOnlyEx;
    screen.dataSet->Open();
    screen.show();
    combo->comboBox()->setFocus();
    QTest::keyClick(combo->comboBox(), Qt::Key_Down);
    QCOMPARE(combo->text(), u"名称A1"_s);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
}

void tst_Editors::checkBoxTogglesOnInputMethodKey_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("checked");
    // A box that can be modified toggles to checked on this key; a read-only one stays unchecked.
    QTest::newRow("can modify: toggles") << false << true;
    QTest::newRow("read only: stays") << true << false;
}

void tst_Editors::checkBoxTogglesOnInputMethodKey() {
    QFETCH(bool, readOnly);
    QFETCH(bool, checked);
    QWidget parent;
    auto* box = new TgwxCheckBox(&parent);
    box->setReadOnly(readOnly);
    box->InitControl();
    // The key code 229 is sent straight to the inner check box with sendEvent, so no window or
    // focus is needed.
    QKeyEvent imeKey(QEvent::KeyPress, 229, Qt::NoModifier);
    QCoreApplication::sendEvent(box->checkBox(), &imeKey);
    QCOMPARE(box->checked(), checked);
    QVERIFY(!box->editLabel()); // its caption is its own
}

void tst_Editors::editMaskTranslation_data() {
    // Each row gives a mask, the Qt input mask it should become (empty when refused), a shown text
    // and the text that would be stored.
    QTest::addColumn<QString>("editMask");
    QTest::addColumn<QString>("inputMask"); // empty: refused
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("date, literals kept")
        << u"!9999/99/99;1;_"_s << u"0000/00/00;_"_s << u"2008/01/05"_s << u"2008/01/05"_s;
    QTest::newRow("literals not stored")
        << u"000-0000;0;*"_s << u"999-9999;*"_s << u"021-5555"_s << u"0215555"_s;
    QTest::newRow("letters, case, escapes")
        << u">LL\\H<l"_s << u">AA\\H<a;_"_s << u"ABHc"_s << u"ABHc"_s;
    QTest::newRow("Qt mask letters are literals")
        << u"00h"_s << u"99\\h;_"_s << u"12h"_s << u"12h"_s;
    // Refused masks: more than three sections, a literal flag other than 0 or 1, a blank of more
    // than one character, a backslash with nothing after it.
    QTest::newRow("four sections") << u"00;1;_;x"_s << QString() << QString() << QString();
    QTest::newRow("bad literal flag") << u"00;2;_"_s << QString() << QString() << QString();
    QTest::newRow("long blank") << u"00;1;__"_s << QString() << QString() << QString();
    QTest::newRow("trailing escape") << u"00\\"_s << QString() << QString() << QString();
}

void tst_Editors::editMaskTranslation() {
    QFETCH(QString, editMask);
    QFETCH(QString, inputMask);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    const auto mask = EditMask::translate(editMask);
    // translate() returns nothing for a refused mask, and the rows with an empty input mask are
    // exactly those.
    QCOMPARE(bool(mask), !inputMask.isEmpty());
    if (!mask) {
        // Setting a refused mask on an editor throws a PropertyError that names both the editor
        // and the mask.
        TgwxDBMaskEdit edit;
        edit.setObjectName(u"edCode"_s);
        try {
            edit.setEditMask(editMask);
            QFAIL("an unreadable mask was taken");
        } catch (const rtti::PropertyError& error) {
            QVERIFY(error.message().contains(u"edCode"_s));
            QVERIFY(error.message().contains(editMask));
        }
        return;
    }
    QCOMPARE(mask->inputMask, inputMask);
    QCOMPARE(mask->storedText(shown), stored);
}

void tst_Editors::calculatorArithmetic_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("result"); // invalid: refused
    // Multiplication binds first, 12*3+4 = 40, and a leading minus applies to the whole bracket:
    // -(4)/2 = -2.
    QTest::newRow("precedence") << u"12*3+4"_s << QVariant(40.0);
    QTest::newRow("parentheses and sign") << u"-(1.5+2.5)/2"_s << QVariant(-2.0);
    // Blanks around numbers and operators are skipped: 7 - 6 = 1.
    QTest::newRow("blanks") << u" 7 - 2 * 3 "_s << QVariant(1.0);
    // Division by zero, an unclosed bracket, text after the expression and an empty expression all
    // give no value.
    QTest::newRow("division by zero") << u"1/0"_s << QVariant();
    QTest::newRow("not closed") << u"(1+2"_s << QVariant();
    QTest::newRow("trailing text") << u"3+4x"_s << QVariant();
    QTest::newRow("empty") << u""_s << QVariant();
}

void tst_Editors::calculatorArithmetic() {
    QFETCH(QString, expression);
    QFETCH(QVariant, result);
    const auto value = evaluateArithmetic(expression);
    QCOMPARE(bool(value), result.isValid());
    if (value)
        QCOMPARE(*value, result.toDouble());
}

// The host's shortcut makes the value shown the editor's default, stored in the user's file, from
// which an editor of a new screen takes it when the settings are applied.
void tst_Editors::defaultValueShortcutSavesTheShownValue() {
    QTemporaryDir folder;
    // The program folder points into a temporary folder, and the scope guard resets it however the
    // test ends, so other tests never see it.
    runtime::ConfigurationPaths::setProgramFolder(folder.path());
    const auto back = qScopeGuard([] { runtime::ConfigurationPaths::setProgramFolder({}); });
    // The configuration folder must exist before anything is saved under it.
    QVERIFY(QDir().mkpath(runtime::ConfigurationPaths::configurationFolder()));
    test::StandInMainForm mainForm;
    QDomDocument userFile;
    mainForm.control->user.userId = u"u01"_s;
    mainForm.control->user.document = &userFile;
    mainForm.control->connection = &db();
    mainForm.control->defaultValueShortcut = QKeySequence(Qt::CTRL | Qt::Key_F12);
    test::ServedHost served(&mainForm);

    Screen screen(db());
    // Both screens use the form name FrmLinks; the second screen finds the saved default under the
    // same form and editor.
    screen.form->setObjectName(u"FrmLinks"_s);
    TgwxDBTextEdit* name = screen.editor(u"sLinkName"_s, u"名称"_s);
    // InitForm runs after the editor is placed, so the shortcut handling covers it.
    screen.form->InitForm();
    screen.dataSet->Open();
    screen.show();
    name->lineEdit()->setFocus();
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), u"abc"_s);
    // Ctrl+F12 matches the host's shortcut and makes the shown text abc the editor's default.
    QTest::keyClick(name->lineEdit(), Qt::Key_F12, Qt::ControlModifier);
    QCOMPARE(name->DefaultValue, QVariant(u"abc"_s));
    // A different key combination leaves the default as it was.
    QTest::keyClick(name->lineEdit(), Qt::Key_F11, Qt::ControlModifier); // not the shortcut
    QCOMPARE(name->DefaultValue, QVariant(u"abc"_s));

    Screen next(db());
    next.form->setObjectName(u"FrmLinks"_s);
    TgwxDBTextEdit* fresh = next.editor(u"sLinkName"_s, u"名称"_s);
    next.form->InitForm();
    // A fresh editor has no default until DSM_APPLYSETTINGS is broadcast; the apply reads abc back
    // from the user's settings.
    next.broadcast(messages::DSM_APPLYSETTINGS);
    QCOMPARE(fresh->DefaultValue.toString(), u"abc"_s);
}

// Both editors of the field take the focus in turn and report it, in component order; an editor of
// another field stays silent.
void tst_Editors::emptyRequiredFieldReportedByEveryEditorOfIt() {
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    test::ServedHost served(&mainForm);
    Screen screen(db());
    // The template's %s is replaced by each editor's caption, giving one message per editor of the
    // field.
    screen.form->formControl()->setUserMessageInfo({u"FieldCantNull=字段[%s]不能为空！"_s});
    TgwxDBTextEdit* first = screen.editor(u"sLinkName"_s, u"名称一"_s);
    TgwxDBTextEdit* second = screen.editor(u"sLinkName"_s, u"名称二"_s);
    // An editor of another field, which must add no message.
    screen.editor(u"sRemark"_s, u"备注"_s);
    screen.form->InitForm();
    screen.dataSet->Open();
    screen.show();
    first->lineEdit()->setFocus();
    db::RowCache& cache = screen.dataSet->rowCache();
    // The message carries the address of a Field for sLinkName built on the stack, so it must
    // outlive the Broadcast call below.
    const db::Field field(cache, cache.indexOf(u"sLinkName"_s));
    messages::TgwxMessage message{messages::DSM_FIELDCANTNULL, reinterpret_cast<qintptr>(&field), 0,
                                  0};
    screen.dataCenter->Broadcast(message);
    // Messages come in component order, the first editor's caption then the second's, and the
    // sRemark editor adds none.
    QCOMPARE(mainForm.control->shownMessages,
             QStringList({u"字段[名称一]不能为空！"_s, u"字段[名称二]不能为空！"_s}));
    // Each editor of the field takes the focus in turn, so the last one to report, the second,
    // ends up focused.
    QCOMPARE(QApplication::focusWidget(), second->lineEdit());
}

void tst_Editors::everyEditorIsRegistered_data() {
    QTest::addColumn<QString>("className");
    // Each editor and bound label class gets its own data row, named after the class.
    for (const char* name :
         {"TgwxTextEdit", "TgwxDBTextEdit", "TgwxMemo", "TgwxDBMemo", "TgwxComboBox",
          "TgwxDBComboBox", "TgwxCheckBox", "TgwxDBCheckBox", "TgwxDateEdit", "TgwxDBDateEdit",
          "TgwxDBTimeEdit", "TgwxSpinEdit", "TgwxDBSpinEdit", "TgwxDBCurrencyEdit",
          "TgwxDBCalcEdit", "TgwxDBMaskEdit", "TgwxDBButtonEdit", "TgwxDBHyperLinkEdit",
          "TgwxBoundLabel"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_Editors::everyEditorIsRegistered() {
    QFETCH(QString, className);
    QWidget owner;
    // The registry builds the control from its name with a parent that owns it, so the control is
    // freed when the test ends.
    QObject* made = rtti::ClassRegistry::instance().create(className, &owner);
    QVERIFY(made);
    // The class name read from the created object must equal the name asked for, so no other class
    // is registered under that name.
    QCOMPARE(rtti::className(made->metaObject()), className);
}

QTEST_MAIN(tst_Editors)
#include "tst_editors.moc"
