#include "HostStandIn.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "platform/vcl/TForm.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/TgwxFormControl.h"

#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace qz;
using namespace Qt::StringLiterals;
using runtime::TgwxFormControl;

// Minimal form whose class name is the key the control works from: the form-file tests write
// formFilePath("TFrmX"), and the host dictionary entry is FORM.TFRMX.
class TFrmX : public vcl::TForm {
    Q_OBJECT

public:
    // Q_INVOKABLE makes this constructor callable through QMetaObject::newInstance.
    Q_INVOKABLE explicit TFrmX(QObject* owner = nullptr)
        : vcl::TForm(owner) {}
};

class tst_FormControl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void activationRunsInOrder();
    void activationRunsOncePerChange();
    void activationWithoutDataCenter();
    void activationStopsAtFailures_data();
    void activationStopsAtFailures();
    void formName_data();
    void formName();
    void userMessageInfoMerges_data();
    void userMessageInfoMerges();
    void registersWithHost();
    void hostWithoutPropertyLeavesUnregistered();
    void hostGoingAwayIsForgotten();
    void actionsWaitUntilLoaded();
    void styleXmlHandedOver();

private:
    // Records the events and the messages reaching the data center, in order.
    void record(TgwxFormControl& control, data::TgwxDataCenter* dataCenter);

    // Temporary folder used as the program folder for the whole test case; it is deleted with the
    // test object.
    QTemporaryDir m_folder;
    // Shared by every test; record clears it, so it only holds the current test's entries.
    QStringList m_log;
};

void tst_FormControl::initTestCase() {
    // Fails the whole case before any path is set if no temporary folder could be made.
    QVERIFY(m_folder.isValid());
    runtime::ConfigurationPaths::setProgramFolder(m_folder.path() + u'/');
    // mkpath also succeeds if the folder already exists. QFile::open creates no directories, so
    // form files written beneath it need the folder first.
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("SpecialXMLForForm")));
}

void tst_FormControl::cleanupTestCase() {
    // Clears the program folder so nothing keeps pointing at the temporary directory once it is
    // removed.
    runtime::ConfigurationPaths::setProgramFolder({});
}

void tst_FormControl::record(TgwxFormControl& control, data::TgwxDataCenter* dataCenter) {
    // Each call starts a fresh log. The lambdas use this object as context, so their connections
    // end when the control or data center is deleted.
    m_log.clear();
    connect(&control, &TgwxFormControl::OnBeforeDataCenterActive, this,
            [this](QObject* sender) { m_log << u"before:"_s + sender->objectName(); });
    connect(&control, &TgwxFormControl::OnAfterDataCenterActive, this,
            [this](QObject* sender) { m_log << u"after:"_s + sender->objectName(); });
    // With no data center, only the control's two events can appear in the log.
    if (dataCenter)
        connect(dataCenter, &data::TgwxDataCenter::OnMsgSending, this,
                [this](QObject*, messages::TgwxMessage& message, bool&) {
                    // Only the message number is logged; the sender and the bool argument are
                    // ignored.
                    m_log << QString::number(message.number);
                });
}

void tst_FormControl::activationRunsInOrder() {
    TFrmX form;
    form.setObjectName(u"FrmX"_s);
    // The data center and control are children of the stack form, so destroying the form at scope
    // end deletes both.
    auto* dataCenter = new data::TgwxDataCenter(&form);
    auto* control = new TgwxFormControl(&form);
    control->setObjectName(u"fc"_s);
    control->setDataCenter(dataCenter);
    record(*control, dataCenter);

    control->SetActive(true);

    // The data center's two messages fall between the before and after events, which shows
    // activation sends them between the two.
    QCOMPARE(m_log, (QStringList{u"before:fc"_s, u"20032"_s, u"20008"_s, u"after:fc"_s}));
    // After activation the data center reports the control's form as its own.
    QCOMPARE(dataCenter->form(), &form);
}

void tst_FormControl::activationRunsOncePerChange() {
    TFrmX form;
    TgwxFormControl control(&form);
    record(control, nullptr);

    control.SetActive(true);
    // Setting the same value again emits nothing, so the after event still appears only once.
    control.SetActive(true);
    QCOMPARE(m_log.count(u"after:"_s), 1);
    control.SetActive(false);
    // Deactivation adds no event: the log still holds the single before and after pair.
    QCOMPARE(m_log.size(), 2);
    QVERIFY(!control.isActive());
    control.SetActive(true);
    // Going from false back to true runs the whole activation again.
    QCOMPARE(m_log.count(u"after:"_s), 2);
}

// Without a data center both events still come and the form's file, with its search panels, is
// still read.
void tst_FormControl::activationWithoutDataCenter() {
    // The path is built from the form's class name, TFrmX, not from its object name.
    const QString path = runtime::ConfigurationPaths::formFilePath(u"TFrmX"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One search panel, Main, with one field, sName.
    file.write("<Root><SearchPanelList><P Value=\"Main\"><FieldList><F Value=\"sName\"/>"
               "</FieldList></P></SearchPanelList></Root>");
    file.close();
    TFrmX form;
    TgwxFormControl control(&form);
    record(control, nullptr);

    control.SetActive(true);

    // The control has no object name here, so the sender part of each entry is empty.
    QCOMPARE(m_log, (QStringList{u"before:"_s, u"after:"_s}));
    QCOMPARE(control.configManage().formXmlRoot().tagName(), u"Root"_s);
    // The panel read from the file is found by its Value attribute and keeps its single field.
    QCOMPARE(control.SearchPanels().FindItem(u"Main"_s)->SearchFieldItems().count(), 1);
    // Removed so the next test finds no form file unless it writes one.
    QFile::remove(path);
}

void tst_FormControl::activationStopsAtFailures_data() {
    QTest::addColumn<bool>("badFile");
    QTest::addColumn<QStringList>("expected");
    // A malformed file fails after the before event has fired but before any message is sent, so
    // the after event never comes.
    QTest::newRow("form file not well-formed") << true << QStringList{u"before:"_s};
    // The throwing handler runs before record's handler, so nothing at all is logged.
    QTest::newRow("event handler throws") << false << QStringList{};
}

// Errors reach the caller of SetActive and the later steps do not run.
void tst_FormControl::activationStopsAtFailures() {
    QFETCH(bool, badFile);
    QFETCH(QStringList, expected);
    const QString path = runtime::ConfigurationPaths::formFilePath(u"TFrmX"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The well-formed file in the throwing row makes sure only the handler fails.
    file.write(badFile ? "<Root><Unclosed></Root>" : "<Root/>");
    file.close();
    TFrmX form;
    auto* dataCenter = new data::TgwxDataCenter(&form);
    TgwxFormControl control(&form);
    control.setDataCenter(dataCenter);
    // Qt calls slots in connection order, so this handler runs before the one record connects and
    // stops the signal first.
    if (!badFile)
        connect(&control, &TgwxFormControl::OnBeforeDataCenterActive, this,
                [](QObject*) { throw std::runtime_error("refused"); });
    record(control, dataCenter);

    bool thrown = false;
    try {
        control.SetActive(true);
    } catch (const std::exception&) {
        thrown = true;
    }

    QVERIFY(thrown);
    QCOMPARE(m_log, expected);
    QFile::remove(path);
}

void tst_FormControl::formName_data() {
    QTest::addColumn<QString>("componentName");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("readBeforeActivation");
    QTest::addColumn<QString>("expected");
    // Before activation, with no stored name, FormName gives the class name without its leading T:
    // TFrmX becomes FrmX.
    QTest::newRow("class name before activation") << u"FrmX_3"_s << QString() << true << u"FrmX"_s;
    // The component name would give FrmY, yet FrmX is still expected after activation: a blank
    // stored name is treated as empty, and the name read before activation is the one that stays.
    QTest::newRow("blank counts as empty") << u"FrmY_3"_s << u"  "_s << true << u"FrmX"_s;
    // FrmUser_2 loses its trailing underscore and digits.
    QTest::newRow("trailing number cut") << u"FrmUser_2"_s << QString() << false << u"FrmUser"_s;
    QTest::newRow("digits without underscore")
        << u"FrmUser2"_s << QString() << false << u"FrmUser2"_s;
    // An underscore followed by letters is left in place.
    QTest::newRow("underscore inside") << u"Frm_User"_s << QString() << false << u"Frm_User"_s;
    // A lone trailing underscore is also removed.
    QTest::newRow("trailing underscore") << u"FrmUser_"_s << QString() << false << u"FrmUser"_s;
    // A non-blank stored name wins over the component name.
    QTest::newRow("stored name kept") << u"FrmUser_2"_s << u"Mine"_s << false << u"Mine"_s;
}

void tst_FormControl::formName() {
    QFETCH(QString, componentName);
    QFETCH(QString, stored);
    QFETCH(bool, readBeforeActivation);
    QFETCH(QString, expected);
    TFrmX form;
    form.setObjectName(componentName);
    TgwxFormControl control(&form);
    // Most rows store a null string, which counts as no stored name.
    control.setFormName(stored);

    if (readBeforeActivation)
        QCOMPARE(control.FormName(), expected);
    control.SetActive(true);

    // Read through the property system, so FormName must be a readable Qt property under that
    // name.
    QCOMPARE(control.property("FormName").toString(), expected);
}

void tst_FormControl::userMessageInfoMerges_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("assigned");
    QTest::addColumn<QStringList>("expected");
    // Entries are name=value lines; assigning replaces the line with the same name, keeps the
    // others in place and appends new names.
    QTest::newRow("replaces same key, keeps others")
        << QStringList{u"SaveSucceed=a"_s, u"DeleteSucceed=b"_s} << QStringList{u"SaveSucceed=c"_s}
        << QStringList{u"SaveSucceed=c"_s, u"DeleteSucceed=b"_s};
    QTest::newRow("new key appended")
        << QStringList{u"A=1"_s} << QStringList{u"B=2"_s} << QStringList{u"A=1"_s, u"B=2"_s};
    // A line without an equals sign has no name to match, so it is appended even when an identical
    // line is already there.
    QTest::newRow("line without equals always appended")
        << QStringList{u"plain"_s} << QStringList{u"plain"_s}
        << QStringList{u"plain"_s, u"plain"_s};
    // The name is K because it ends at the first equals sign, so K=z replaces K=x=y.
    QTest::newRow("name ends at first equals")
        << QStringList{u"K=x=y"_s} << QStringList{u"K=z"_s} << QStringList{u"K=z"_s};
    QTest::newRow("empty assignment removes nothing")
        << QStringList{u"A=1"_s} << QStringList{} << QStringList{u"A=1"_s};
}

void tst_FormControl::userMessageInfoMerges() {
    QFETCH(QStringList, present);
    QFETCH(QStringList, assigned);
    QFETCH(QStringList, expected);
    TgwxFormControl control;
    // The first assignment goes onto an empty list and fills it; the second one is merged into it.
    control.setProperty("UserMessageInfo", present);

    control.setProperty("UserMessageInfo", assigned);

    QCOMPARE(control.userMessageInfo(), expected);
}

void tst_FormControl::registersWithHost() {
    test::StandInMainForm mainForm;
    test::ServedHost served(&mainForm);
    test::StandInMainFormControl& host = *mainForm.control;
    // Dictionary entries are KEY=text; the key is FORM. plus the upper-cased class name.
    host.dictionary = QStringList{u"FORM.TFRMX=标题"_s};
    // Held by unique_ptr so the form can be destroyed partway through the test.
    auto form = std::make_unique<TFrmX>();
    auto* control = new TgwxFormControl(form.get());
    int languageChanged = 0;
    connect(control, &TgwxFormControl::OnLanguageChanged, this, [&] { ++languageChanged; });

    control->beginLoading();
    // Registration happens in finishLoading: the host gains the control, the title comes from the
    // dictionary, and OnLanguageChanged fires once.
    control->finishLoading();

    QCOMPARE(host.formControls, QList<QObject*>{control});
    QCOMPARE(control->mainFormControl(), &host);
    QCOMPARE(form->windowTitle(), u"标题"_s);
    QCOMPARE(languageChanged, 1);

    // The address is kept only for comparison, since the form is gone after reset.
    QObject* const formAddress = form.get();
    form.reset();
    // Destroying the form reports it closed to the host and removes its control from the host's
    // list.
    QCOMPARE(host.closedForms, QList<QObject*>{formAddress});
    QVERIFY(host.formControls.isEmpty());
}

void tst_FormControl::hostWithoutPropertyLeavesUnregistered() {
    test::MainFormWithoutControl mainForm;
    test::ServedHost served(&mainForm);
    TFrmX form;
    auto* control = new TgwxFormControl(&form);
    control->beginLoading();
    control->finishLoading();

    // A main form without the control property leaves the control with no host and no connection.
    QVERIFY(!control->mainFormControl());
    QVERIFY(!control->connection());
    // With no host to supply a text, the message key itself comes back.
    QCOMPARE(control->GetUserMessage(u"SaveSucceed"_s), u"SaveSucceed"_s);
}

// The form's components load before its form control: what they need of the host waits until
// the form control has taken it, and is dropped with a component that went meanwhile.
void tst_FormControl::actionsWaitUntilLoaded() {
    test::StandInMainForm mainForm;
    test::ServedHost served(&mainForm);
    TFrmX form;
    auto* control = new TgwxFormControl(&form);
    QStringList ran;
    // Destroyed before loading finishes, so the action queued for it must never run.
    auto gone = std::make_unique<QObject>();
    QObject kept;
    control->beginLoading();
    control->whenLoaded(&kept,
                        [&] { ran << (control->mainFormControl() ? u"host"_s : u"none"_s); });
    control->whenLoaded(gone.get(), [&] { ran << u"gone"_s; });
    gone.reset();
    // Nothing runs between beginLoading and finishLoading.
    QVERIFY(ran.isEmpty());

    control->finishLoading();
    // Only the action of the surviving object ran, and it already saw the host.
    QCOMPARE(ran, QStringList{u"host"_s});
    // Once loading is finished, whenLoaded runs the action at once.
    control->whenLoaded(&kept, [&] { ran << u"at once"_s; });
    QCOMPARE(ran, (QStringList{u"host"_s, u"at once"_s}));
}

void tst_FormControl::hostGoingAwayIsForgotten() {
    test::StandInMainForm mainForm;
    test::ServedHost served(&mainForm);
    TFrmX form;
    auto* control = new TgwxFormControl(&form);
    control->beginLoading();
    control->finishLoading();
    QVERIFY(control->mainFormControl());

    // Destroying the host's control must also clear the form control's reference to it.
    mainForm.control.reset();

    QVERIFY(!control->mainFormControl());
}

// The host's style node reaches the form control at registration; SetStyleXML replaces it.
void tst_FormControl::styleXmlHandedOver() {
    QDomDocument document;
    QVERIFY(document.setContent(u"<Styles><Editor/><Grid/></Styles>"_s));
    test::StandInMainForm mainForm;
    mainForm.control->styleXml = document.documentElement();
    test::ServedHost served(&mainForm);
    TFrmX form;
    auto* control = new TgwxFormControl(&form);
    // Before registration there is no style node.
    QVERIFY(control->GetStyleXML().isNull());

    control->beginLoading();
    control->finishLoading();
    // Registration hands over the host's own style element.
    QCOMPARE(control->GetStyleXML(), document.documentElement());

    const QDomElement grid = document.documentElement().firstChildElement(u"Grid"_s);
    control->SetStyleXML(grid);
    QCOMPARE(control->GetStyleXML(), QDomNode(grid));
    // An empty node clears the style again.
    control->SetStyleXML({});
    QVERIFY(control->GetStyleXML().isNull());
}

QTEST_MAIN(tst_FormControl)
#include "tst_formcontrol.moc"
