// The editor layer on a real screen: looks by state, the caption label, the field binding on a
// dataset, default values, required marks and checks, Enter navigation.
#include "DatabaseFixture.h"
#include "controls/ControlClasses.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxTextEdit.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/RequiredFieldError.h"
#include "forms/TMainBaseForm.h"
#include "runtime/styles/TgwxEditStyles.h"

#include <QLineEdit>
#include <QtTest>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;

namespace {

const QString firstKey = u"{00000000-0000-0000-0000-000000000001}"_s;
const QString secondKey = u"{00000000-0000-0000-0000-000000000002}"_s;

// A screen with one dataset on smLinkAddress behind a data source, and editors on it.
struct Screen {
    explicit Screen(db::Connection& connection) {
        form = std::make_unique<forms::TMainBaseForm>();
        dataCenter = new data::TgwxDataCenter(form.get());
        dataSet = new data::TgwxDataSet(dataCenter);
        source = new data::TDataSource(form.get());
        source->setDataSet(dataSet);
        dataSet->setRelationDataSource(source);
        dataSet->oSQLOptions.setSql({u"SELECT * FROM smLinkAddress ORDER BY uGUID"_s});
        dataSet->oSQLOptions.setTableName(u"smLinkAddress"_s);
        form->formControl()->setDataCenter(dataCenter);
        dataCenter->SetConnection(&connection);
    }
    TgwxDBTextEdit* editor(const QString& field, const QString& caption) {
        auto* edit = new TgwxDBTextEdit(form->basePanel());
        edit->setObjectName(u"ed"_s + field);
        edit->dataBinding()->setDataSource(source);
        edit->dataBinding()->setDataField(field);
        edit->editLabel()->setCaption(caption);
        edit->setBounds(QRect(100, 10 + 30 * form->basePanel()->children().size(), 120, 21));
        edit->InitControl();
        return edit;
    }
    void show() {
        form->resize(400, 300);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    std::unique_ptr<forms::TMainBaseForm> form;
    data::TgwxDataCenter* dataCenter;
    data::TgwxDataSet* dataSet;
    data::TDataSource* source;
};

} // namespace

class tst_Editors : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

private:
    db::Connection& db() { return m_fixture.current(); }
    DatabaseFixture m_fixture;
};

void tst_Editors::initTestCase() {
    controls::registerControlClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

void tst_Editors::init() {
    db().execute(u"DELETE FROM smLinkAddress"_s);
    for (const auto& [key, code] : {std::pair{firstKey, u"A1"_s}, std::pair{secondKey, u"B2"_s}})
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) "
                     "VALUES (:g, :c, :n)"_s,
                     {{u"g"_s, key}, {u"c"_s, code}, {u"n"_s, QVariant(u"名称"_s + code)}});
}

void tst_Editors::looksFollowFocusAndReadOnly() {
    Screen screen(db());
    TgwxDBTextEdit* code = screen.editor(u"sLinkCode"_s, u"代码"_s);
    TgwxDBTextEdit* name = screen.editor(u"sLinkName"_s, u"名称"_s);
    auto* fixed = new TgwxTextEdit(screen.form->basePanel());
    fixed->setReadOnly(true);
    fixed->InitControl();
    screen.dataSet->Open();
    QCOMPARE(code->lookState(), u"Edit"_s);
    QCOMPARE(fixed->lookState(), u"ReadOnly"_s);
    QCOMPARE(code->lineEdit()->palette().color(QPalette::Base), QColor(Qt::white));
    screen.show();

    code->lineEdit()->setFocus();
    QCOMPARE(code->lookState(), u"Editting"_s);
    QCOMPARE(code->lineEdit()->palette().color(QPalette::Base), QColor(207, 234, 172));
    name->lineEdit()->setFocus();
    QCOMPARE(code->lookState(), u"Edit"_s);
    QCOMPARE(name->lookState(), u"Editting"_s);
    fixed->setFocus();
    QCOMPARE(fixed->lookState(), u"ReadOnly"_s);
}

void tst_Editors::reportFormDrawsOnlyTheBottomLine() {
    Screen screen(db());
    screen.form->formControl()->FormStype = runtime::TgwxFormControl::fdsReport;
    TgwxDBTextEdit* code = screen.editor(u"sLinkCode"_s, u"代码"_s);
    QCOMPARE(code->lineEdit()->geometry(), QRect(0, 0, 120, 20));
    QCOMPARE(code->currentStyle()->borderColor, QColor(Qt::black));
}

void tst_Editors::shownValueFollowsTheRow() {
    Screen screen(db());
    TgwxDBTextEdit* code = screen.editor(u"sLinkCode"_s, u"代码"_s);
    QCOMPARE(code->text(), QString());
    screen.dataSet->Open();
    QCOMPARE(code->text(), u"A1"_s);
    screen.dataSet->Next();
    QCOMPARE(code->text(), u"B2"_s);
    screen.dataSet->setFieldValue(u"sLinkCode"_s, u"B3"_s);
    QCOMPARE(code->text(), u"B3"_s);
    screen.dataSet->Cancel();
    QCOMPARE(code->text(), u"B2"_s);
    screen.dataSet->Append();
    QCOMPARE(code->text(), QString());
    screen.dataSet->Cancel();
    QCOMPARE(code->text(), u"B2"_s);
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
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), u" new name "_s);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    // Cleaned on a framework form: no surrounding blanks reach the field.
    QCOMPARE(screen.dataSet->fieldValue(u"sLinkName"_s).toString(), u"new name"_s);
    QCOMPARE(name->text(), u" new name "_s); // the user's text stays as typed
    screen.dataSet->Post();
    QCOMPARE(
        db().scalar(u"SELECT sLinkName FROM smLinkAddress WHERE sLinkCode = 'A1'"_s).toString(),
        u"new name"_s);

    // A read-only dataset refuses: the editor shows the field's value again.
    screen.dataSet->LockTypeEx = data::TgwxDataSet::ltReadOnlyEx;
    QTest::keyClicks(name->lineEdit(), u"x"_s);
    QCOMPARE(name->text(), u"new name"_s);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
}

void tst_Editors::defaultValueFillsOnlyEmptyFields_data() {
    QTest::addColumn<QString>("present");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty field takes the default") << QString() << QVariant(u"上海"_s) << u"上海"_s;
    QTest::newRow("empty string counts as empty") << u""_s << QVariant(u"上海"_s) << u"上海"_s;
    QTest::newRow("a value stays") << u"北京"_s << QVariant(u"上海"_s) << u"北京"_s;
    QTest::newRow("no default") << QString() << QVariant() << QString();
}

void tst_Editors::defaultValueFillsOnlyEmptyFields() {
    QFETCH(QString, present);
    QFETCH(QVariant, defaultValue);
    QFETCH(QString, expected);
    Screen screen(db());
    TgwxDBTextEdit* address = screen.editor(u"sLinkAddress"_s, u"地址"_s);
    address->DefaultValue = defaultValue;
    int appends = 0;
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
    screen.dataCenter->Broadcast(*std::make_unique<messages::TgwxMessage>(messages::TgwxMessage{
        messages::DSM_APPEND, 0, messages::TgwxMessage::objectParam(screen.source), 0}));
    QCOMPARE(screen.dataSet->fieldValue(u"sLinkAddress"_s).toString(), expected);
    QCOMPARE(address->text(), expected);
    QVERIFY(appends >= 1);
}

void tst_Editors::requiredMarkAfterOpen() {
    Screen screen(db());
    screen.dataSet->oFieldsOptions.setNotNullFields({u"sLinkName"_s});
    TgwxDBTextEdit* name = screen.editor(u"sLinkName"_s, u"名称"_s);
    TgwxDBTextEdit* remark = screen.editor(u"sRemark"_s, u"备注"_s);
    QVERIFY(name->editLabel()->canNull());
    screen.dataSet->Open();
    QVERIFY(!name->editLabel()->canNull());
    QVERIFY(remark->editLabel()->canNull());
    QCOMPARE(name->editLabel()->currentStyle()->name(), u"NotNullLabel"_s);
    QCOMPARE(name->editLabel()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(remark->editLabel()->currentStyle()->name(), u"NullLabel"_s);
}

void tst_Editors::requiredCheckNamesTheLabel() {
    Screen screen(db());
    screen.dataSet->oFieldsOptions.setNotNullFields({u"sLinkName"_s});
    screen.editor(u"sLinkName"_s, u" 名称"_s);
    screen.dataSet->Open();
    screen.dataSet->Append();
    screen.dataSet->setFieldValue(u"uGUID"_s, u"{00000000-0000-0000-0000-000000000003}"_s);
    screen.dataSet->setFieldValue(u"sLinkCode"_s, u"C3"_s);
    QVERIFY_THROWS_EXCEPTION(data::RequiredFieldError, screen.dataSet->Post());
    try {
        screen.dataSet->Post();
    } catch (const data::RequiredFieldError& error) {
        QVERIFY(QString::fromUtf8(error.what()).contains(u"“名称”"_s));
    }
}

void tst_Editors::enterMovesOn_data() {
    QTest::addColumn<bool>("lastEdit");
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<bool>("enableKeyPress");
    QTest::addColumn<QString>("focusAfter"); // the editor that has the focus after Enter
    QTest::addColumn<int>("enterOnLast");    // DSM_ENTERONLAST messages sent
    QTest::newRow("next control") << false << true << true << u"second"_s << 0;
    QTest::newRow("last edit sends the message") << true << true << true << u"first"_s << 1;
    QTest::newRow("last edit without data source moves on")
        << true << false << true << u"second"_s << 0;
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
                sent += message.number == messages::DSM_ENTERONLAST;
            });
    screen.dataSet->Open();
    screen.show();
    first->lineEdit()->setFocus();
    QTest::keyClick(first->lineEdit(), Qt::Key_Return);
    QWidget* expected = focusAfter == u"first"_s ? first->lineEdit() : second->lineEdit();
    QCOMPARE(QApplication::focusWidget(), expected);
    QCOMPARE(sent, enterOnLast);
}

void tst_Editors::labelPlacement_data() {
    QTest::addColumn<TLabelPosition>("position");
    QTest::addColumn<QPoint>("labelAt");
    // Editor at (100, 50), 120 x 21; label 76 x 20; spacing 4.
    QTest::newRow("left, centred") << lpLeft << QPoint(100 - 76 - 4, 50);
    QTest::newRow("right") << lpRight << QPoint(100 + 120 + 4, 50);
    QTest::newRow("above") << lpAbove << QPoint(100, 50 - 20 - 4);
    QTest::newRow("below") << lpBelow << QPoint(100, 50 + 21 + 4);
}

void tst_Editors::labelPlacement() {
    QFETCH(TLabelPosition, position);
    QFETCH(QPoint, labelAt);
    QWidget parent;
    auto* edit = new TgwxTextEdit(&parent);
    edit->setLabelSpacing(4);
    edit->setLabelPosition(position);
    edit->setBounds(QRect(100, 50, 120, 21));
    QCOMPARE(edit->editLabel()->parentWidget(), &parent);
    QCOMPARE(edit->editLabel()->pos(), labelAt);
    QCOMPARE(edit->labelPosition(), position);
    edit->setBounds(QRect(110, 50, 120, 21)); // the label follows
    QCOMPARE(edit->editLabel()->pos(), labelAt + QPoint(10, 0));
    edit->setEnabled(false);
    QVERIFY(!edit->editLabel()->isEnabled());
}

void tst_Editors::inputCleanUp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("blanks") << u"  a b  "_s << u"a b"_s;
    QTest::newRow("line breaks inside") << u"a\r\nb\nc"_s << u"a  b c"_s;
    QTest::newRow("control characters at the ends") << u"\t\u0001a\u0007"_s << u"a"_s;
    QTest::newRow("only blanks") << u" \r\n "_s << QString();
}

void tst_Editors::inputCleanUp() {
    QFETCH(QString, typed);
    QFETCH(QString, cleaned);
    QCOMPARE(TgwxCustomEditor::cleanInput(typed), cleaned);
}

QTEST_MAIN(tst_Editors)
#include "tst_editors.moc"
