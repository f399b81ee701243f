/*
 * Checks the base form classes and the controls on them: loading form files, control codes, the
 * root form, what closing does in each window mode, window messages through windowProc and through
 * host events, the designer window, hot keys passed to the data center, and the title bar with its
 * mini buttons. TFrmScreen is the minimal main-form subclass most tests build on. Tests that set
 * the global SQL log or the static designer opener restore them at the end so later tests start
 * clean. test::StandInMainForm and test::ServedHost from HostStandIn provide the dictionary, hot
 * keys and shown messages that screens read from the main form.
 */
#include "HostStandIn.h"
#include "controls/panels/TgwxMiniButton.h"
#include "controls/panels/TgwxTitleBar.h"
#include "data/DataClasses.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/sqllog/SqlLog.h"
#include "forms/BaseFormClasses.h"
#include "forms/TMainBaseForm.h"
#include "forms/TNormalBaseForm.h"
#include "hostapi/HostMessageEvent.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/FormReader.h"

#include <QLabel>
#include <QtTest>
#include <stdexcept>

using namespace qz;
using namespace Qt::StringLiterals;
using forms::TgwxForm;
using forms::TMainBaseForm;
using forms::TNormalBaseForm;
using messages::TgwxMessage;

class TFrmScreen : public TMainBaseForm {
    Q_OBJECT

public:
    // Q_INVOKABLE makes this constructor reachable through Qt's meta-object system.
    Q_INVOKABLE explicit TFrmScreen(QObject* owner = nullptr)
        : TMainBaseForm(owner) {}
};

class tst_BaseForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Registration runs once before any test, so form files can name these classes.
    void initTestCase() {
        forms::registerBaseFormClasses();
        data::registerDataClasses();
    }
    void formFileLeavesFormHiddenAndLogsIt();
    void screenFileWiresFormControl();
    void controlCodes();
    void rootIsOutermostBaseForm();
    void screenClosing_data();
    void screenClosing();
    void closeEventMayKeepScreenOpen();
    void dialogClosingOnlyHides();
    void closeRequestConcernsOnlyItsForm();
    void dictionaryMessageReappliesTexts();
    void designerMessageOpensOneDesigner();
    void designerGoesWithItsFormControl();
    void hotKeySendsToDataCenter_data();
    void hotKeySendsToDataCenter();
    void hostMessagesReachHandlers();
    void failingHandlerStaysInTheForm();
    void postedHostMessageReachesHandler();
    void hostCloseRequest_data();
    void hostCloseRequest();
    void dialogTakesOnlyCloseRequests();
    void titleBarFollowsCaptionAndAbilities();
    void titleBarFollowsCaptionAndEmbedding();
    void titleBarStaysSixteenHigh();
    void miniButtonSwapsPictures_data();
    void miniButtonSwapsPictures();
    void miniButtonKeepsItsPress();
    void titleDoubleClickMaximisesOnce();
    void minimisingTheMainFormLeavesHiddenWindows();

private:
    static bool freedAfterEvents(QPointer<QWidget>& form);
};

// Delivers pending deferred deletes, so a form closed with deleteLater is gone and its QPointer
// reads null.
bool tst_BaseForms::freedAfterEvents(QPointer<QWidget>& form) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
}

// The form file asks for a visible form, yet reading it leaves the form hidden and logs a banner
// with the class name.
void tst_BaseForms::formFileLeavesFormHiddenAndLogsIt() {
    auto memoryLog = std::make_unique<data::clSqlLog>(QString());
    const data::clSqlLog* log = memoryLog.get();
    auto previous = data::replaceSqlLog(std::move(memoryLog));
    {
        TFrmScreen form;
        vcl::FormReader(&form).read(
            R"(<form class="TFrmScreen" name="FrmScreen">
                 <property name="Visible">True</property>
               </form>)",
            u"FrmScreen.xml"_s);
        QVERIFY(!form.isVisible());
        QVERIFY(log->lines().last().endsWith(
            u"=-------------------- TFrmScreen --------------------"_s));
    }
    data::replaceSqlLog(std::move(previous));
}

// A screen's form file reaches its form control through the published FormControl.
void tst_BaseForms::screenFileWiresFormControl() {
    TFrmScreen screen;
    vcl::FormReader(&screen).read(
        R"(<form class="TFrmScreen" name="FrmScreen">
             <object class="TgwxDataCenter" name="dcMain"/>
             <property name="FormControl">
               <property name="DataCenter" ref="dcMain"/>
               <property name="FormName">Users</property>
             </property>
           </form>)",
        u"FrmScreen.xml"_s);
    auto* dataCenter = screen.findChild<data::TgwxDataCenter*>(u"dcMain"_s);
    QCOMPARE(screen.formControl()->dataCenter(), dataCenter);

    // InitForm activates the form control and links the data center back to the screen.
    screen.InitForm();

    QVERIFY(screen.formControl()->isActive());
    QCOMPARE(screen.formControl()->FormName(), u"Users"_s);
    QCOMPARE(dataCenter->form(), &screen);
}

// A screen's code is its object name until ControlCode is set; a dialog inside it reports the
// screen's code and shares its form control, and a dialog without one reports its own name.
void tst_BaseForms::controlCodes() {
    TFrmScreen screen;
    screen.setObjectName(u"FrmScreen"_s);
    TNormalBaseForm dialog(&screen);
    dialog.setObjectName(u"DlgX"_s);
    QCOMPARE(screen.GetControlCode(), u"FrmScreen"_s);
    QCOMPARE(dialog.GetControlCode(), u"FrmScreen"_s);
    screen.ControlCode = u"smUser"_s;
    QCOMPARE(dialog.GetControlCode(), u"smUser"_s);
    QCOMPARE(dialog.formControl(), screen.formControl());

    TNormalBaseForm alone;
    alone.setObjectName(u"DlgAlone"_s);
    QCOMPARE(alone.GetControlCode(), u"DlgAlone"_s);
}

// The outermost form has no root; every form nested below it, at any depth, reports the outermost
// one.
void tst_BaseForms::rootIsOutermostBaseForm() {
    TFrmScreen outer;
    auto* middle = new TFrmScreen(&outer);
    auto* inner = new TFrmScreen(middle);
    QCOMPARE(outer.rootBaseForm(), nullptr);
    QCOMPARE(middle->rootBaseForm(), &outer);
    QCOMPARE(inner->rootBaseForm(), &outer);
}

void tst_BaseForms::screenClosing_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withDataCenter");
    QTest::addColumn<bool>("freed");
    // Local numbers for the three window modes that screenClosing switches on.
    const int modal = 1, modeless = 2, mdiChild = 3;
    // Only a modal screen with a data center is hidden instead of freed.
    QTest::newRow("modal, allowed: hidden") << modal << true << false;
    QTest::newRow("modeless, allowed: freed") << modeless << true << true;
    QTest::newRow("MDI child, allowed: freed") << mdiChild << true << true;
    QTest::newRow("modal without data center: freed") << modal << false << true;
}

void tst_BaseForms::screenClosing() {
    QFETCH(int, mode);
    QFETCH(bool, withDataCenter);
    QFETCH(bool, freed);
    auto* screen = new TFrmScreen;
    QPointer<QWidget> watch(screen);
    if (withDataCenter)
        screen->formControl()->setDataCenter(new data::TgwxDataCenter(screen));
    if (mode == 1)
        screen->setWindowModality(Qt::ApplicationModal);
    if (mode == 3)
        screen->setFormStyle(vcl::fsMDIChild);
    screen->show();

    QVERIFY(screen->close());

    QCOMPARE(freedAfterEvents(watch), freed);
    // A screen that survived must at least be hidden, and is deleted here so it does not outlive
    // the test.
    if (watch) {
        QVERIFY(!watch->isVisible());
        delete watch.data();
    }
}

void tst_BaseForms::closeEventMayKeepScreenOpen() {
    TFrmScreen screen;
    // Setting the action to caNone vetoes the close, so close returns false and the screen stays
    // shown.
    connect(&screen, &TgwxForm::OnClose, this,
            [](QObject*, TgwxForm::TCloseAction& action) { action = TgwxForm::caNone; });
    screen.show();
    QVERIFY(!screen.close());
    QVERIFY(screen.isVisible());
}

void tst_BaseForms::dialogClosingOnlyHides() {
    TFrmScreen screen;
    screen.formControl()->setDataCenter(new data::TgwxDataCenter(&screen));
    // A dialog inside a screen that has a data center is only hidden on close, not freed.
    QPointer<QWidget> dialog(new TNormalBaseForm(&screen));
    dialog->show();

    QVERIFY(dialog->close());

    QVERIFY(!freedAfterEvents(dialog));
    QVERIFY(!dialog->isVisible());
}

void tst_BaseForms::closeRequestConcernsOnlyItsForm() {
    TFrmScreen other;
    auto* screen = new TFrmScreen;
    QPointer<QWidget> watch(screen);
    screen->show();

    // The message names another form, so this screen ignores it.
    TgwxMessage elsewhere{messages::QZM_CLOSEFORM, TgwxMessage::objectParam(&other)};
    screen->windowProc(elsewhere);
    QVERIFY(screen->isVisible());

    TgwxMessage here{messages::QZM_CLOSEFORM, TgwxMessage::objectParam(screen)};
    screen->windowProc(here);
    QVERIFY(freedAfterEvents(watch));
}

void tst_BaseForms::dictionaryMessageReappliesTexts() {
    // The dictionary is read from the main form's control, keyed by FORM. and the upper-case class
    // name.
    test::StandInMainForm mainForm;
    test::ServedHost served(&mainForm);
    TFrmScreen screen;
    screen.InitForm();
    QCOMPARE(screen.windowTitle(), u"MainBaseForm"_s);
    mainForm.control->dictionary = QStringList{u"FORM.TFRMSCREEN=用户"_s};

    TgwxMessage message{messages::QZM_APPLYDICTIONARY};
    screen.windowProc(message);

    QCOMPARE(screen.windowTitle(), u"用户"_s);
}

void tst_BaseForms::designerMessageOpensOneDesigner() {
    int opened = 0;
    // The opener is static and shared by all forms; each test that sets it sets it back to empty
    // at the end.
    runtime::TgwxFormControl::setDesignerOpener([&opened](runtime::TgwxFormControl&, QObject*) {
        ++opened;
        return new QWidget;
    });
    TFrmScreen screen;
    TgwxMessage message{messages::QZM_OPENDESIGNER};
    screen.windowProc(message);
    // A second request while the designer window exists opens nothing.
    screen.windowProc(message);
    QCOMPARE(opened, 1);

    // Once the window is deleted, the next request opens a new one.
    delete screen.formControl()->designerWindow();
    screen.windowProc(message);
    QCOMPARE(opened, 2);
    runtime::TgwxFormControl::setDesignerOpener({});
}

void tst_BaseForms::designerGoesWithItsFormControl() {
    runtime::TgwxFormControl::setDesignerOpener(
        [](runtime::TgwxFormControl&, QObject*) { return new QWidget; });
    auto screen = std::make_unique<TFrmScreen>();
    TgwxMessage message{messages::QZM_OPENDESIGNER};
    screen->windowProc(message);
    QPointer<QWidget> designer(screen->formControl()->designerWindow());
    QVERIFY(designer);

    // Destroying the screen also destroys its designer window.
    screen.reset();

    QVERIFY(!designer);
    runtime::TgwxFormControl::setDesignerOpener({});
}

// The key's position in the main form's hot-key list picks the message sent to the data center; a
// key not in the list sends nothing.
void tst_BaseForms::hotKeySendsToDataCenter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected"); // 0: nothing sent
    QTest::newRow("first") << 11 << int(messages::QZM_HOTKEY_20030);
    QTest::newRow("second") << 12 << int(messages::DSM_NEXT);
    QTest::newRow("third") << 13 << int(messages::DSM_PRIOR);
    QTest::newRow("fourth") << 14 << int(messages::QZM_HOTKEY_20015);
    QTest::newRow("none") << 99 << 0;
}

void tst_BaseForms::hotKeySendsToDataCenter() {
    QFETCH(int, key);
    QFETCH(int, expected);
    test::StandInMainForm mainForm;
    mainForm.control->hotKeys = {11, 12, 13, 14};
    test::ServedHost served(&mainForm);
    TFrmScreen screen;
    auto* dataCenter = new data::TgwxDataCenter(&screen);
    screen.formControl()->setDataCenter(dataCenter);
    screen.InitForm();
    QList<quint32> received;
    connect(dataCenter, &data::TgwxDataCenter::OnMsgSending, this,
            [&received](QObject*, TgwxMessage& message, bool&) { received << message.number; });

    // The key number sits in bits 16 and up of the message's third field.
    TgwxMessage hotKey{TMainBaseForm::WM_HOTKEY, 0, qintptr(key) << 16};
    screen.windowProc(hotKey);

    QCOMPARE(received, expected ? QList<quint32>{quint32(expected)} : QList<quint32>{});
}

// The host's window messages arrive as events; each reaches the screen's handler and is reported
// as taken, a message the screen does not handle is not.
void tst_BaseForms::hostMessagesReachHandlers() {
    test::StandInMainForm mainForm;
    mainForm.control->hotKeys = {11, 12, 13, 14};
    test::ServedHost served(&mainForm);
    int designers = 0;
    runtime::TgwxFormControl::setDesignerOpener([&designers](runtime::TgwxFormControl&, QObject*) {
        ++designers;
        return new QWidget;
    });
    TFrmScreen screen;
    auto* dataCenter = new data::TgwxDataCenter(&screen);
    screen.formControl()->setDataCenter(dataCenter);
    screen.InitForm();
    QList<quint32> received;
    connect(dataCenter, &data::TgwxDataCenter::OnMsgSending, this,
            [&received](QObject*, TgwxMessage& message, bool&) { received << message.number; });
    mainForm.control->dictionary = QStringList{u"FORM.TFRMSCREEN=用户"_s};

    QVERIFY(host::sendHostMessage(&screen, messages::QZM_APPLYDICTIONARY));
    QCOMPARE(screen.windowTitle(), u"用户"_s);
    QVERIFY(host::sendHostMessage(&screen, messages::QZM_OPENDESIGNER));
    QVERIFY(host::sendHostMessage(&screen, messages::QZM_OPENDESIGNER));
    QCOMPARE(designers, 1);
    // Taken, and translated to the second hot key's message.
    QVERIFY(host::sendHostMessage(&screen, host::WM_HOTKEY_MESSAGE, 1, qintptr(12) << 16));
    QCOMPARE(received, QList<quint32>{messages::DSM_NEXT});
    // Not handled, so the event is reported as not taken.
    QVERIFY(!host::sendHostMessage(&screen, messages::DSM_APPLYSETTINGS));

    runtime::TgwxFormControl::setDesignerOpener({});
}

// A handler that throws must not unwind through Qt's event delivery: the host shows the failure.
void tst_BaseForms::failingHandlerStaysInTheForm() {
    test::StandInMainForm mainForm;
    mainForm.control->hotKeys = {11, 12, 13, 14};
    test::ServedHost served(&mainForm);
    TFrmScreen screen;
    auto* dataCenter = new data::TgwxDataCenter(&screen);
    screen.formControl()->setDataCenter(dataCenter);
    screen.InitForm();
    connect(dataCenter, &data::TgwxDataCenter::OnMsgSending, this,
            [](QObject*, TgwxMessage&, bool&) { throw std::runtime_error("no next record"); });

    // The handler's exception must end in the main form's shown messages, and the event still
    // counts as taken.
    bool taken = false;
    try {
        taken = host::sendHostMessage(&screen, host::WM_HOTKEY_MESSAGE, 1, qintptr(12) << 16);
    } catch (const std::exception&) {
        QFAIL("the failure left the event handler");
    }

    QVERIFY(taken);
    QCOMPARE(mainForm.control->shownMessages, QStringList{u"no next record"_s});
}

void tst_BaseForms::postedHostMessageReachesHandler() {
    test::StandInMainForm mainForm;
    test::ServedHost served(&mainForm);
    TFrmScreen screen;
    screen.InitForm();
    mainForm.control->dictionary = QStringList{u"FORM.TFRMSCREEN=角色"_s};

    // A posted event changes nothing until it is delivered.
    QCoreApplication::postEvent(&screen, new host::HostMessageEvent(messages::QZM_APPLYDICTIONARY));
    QCOMPARE(screen.windowTitle(), u"MainBaseForm"_s);
    // Delivering only posted events of this type is enough for the title to follow the dictionary.
    QCoreApplication::sendPostedEvents(&screen, host::HostMessageEvent::EventType);

    QCOMPARE(screen.windowTitle(), u"角色"_s);
}

void tst_BaseForms::hostCloseRequest_data() {
    QTest::addColumn<bool>("namesThisForm");
    QTest::newRow("this form closes") << true;
    QTest::newRow("another form's request leaves it open") << false;
}

void tst_BaseForms::hostCloseRequest() {
    QFETCH(bool, namesThisForm);
    TFrmScreen other;
    auto* screen = new TFrmScreen;
    QPointer<QWidget> watch(screen);
    screen->show();
    // Sent to this screen either way; only the form named in the message decides whether it
    // closes.
    QObject* named = namesThisForm ? static_cast<QObject*>(screen) : &other;

    QVERIFY(
        host::sendHostMessage(screen, messages::QZM_CLOSEFORM, TgwxMessage::objectParam(named)));

    QCOMPARE(freedAfterEvents(watch), namesThisForm);
    // Deleting a null pointer does nothing, so this only frees a screen that stayed open.
    delete watch.data();
}

// A dialog takes the close request that names it, takes no dictionary or hot-key messages, and
// here is still visible afterwards.
void tst_BaseForms::dialogTakesOnlyCloseRequests() {
    TFrmScreen screen;
    TNormalBaseForm dialog(&screen);
    dialog.show();

    QVERIFY(
        host::sendHostMessage(&dialog, messages::QZM_CLOSEFORM, TgwxMessage::objectParam(&dialog)));
    QVERIFY(!host::sendHostMessage(&dialog, messages::QZM_APPLYDICTIONARY));
    QVERIFY(!host::sendHostMessage(&dialog, host::WM_HOTKEY_MESSAGE));

    QVERIFY(dialog.isVisible());
}

void tst_BaseForms::titleBarFollowsCaptionAndAbilities() {
    TFrmScreen screen;
    // Without the minimise icon the bar hides its minimise button; the minimum width is the title
    // width plus 90.
    screen.setBorderIcons(vcl::TBorderIcons(vcl::biSystemMenu | vcl::biMaximize));
    screen.setWindowTitle(u"Users"_s);
    screen.show();
    controls::TgwxTitleBar* bar = screen.titleBar();
    QCOMPARE(bar->titleText(), u"Users"_s);
    QVERIFY(!bar->minButtonVisible());
    QVERIFY(bar->maxButtonVisible());
    QVERIFY(bar->closeButtonVisible());
    QCOMPARE(bar->height(), controls::TgwxTitleBar::BarHeight);
    QCOMPARE(screen.minimumTrackWidth(), bar->titleWidth() + 90);
    // The icon at the left, the buttons at their distances from the right edge, the title
    // between: after the bar took the form's width.
    screen.resize(400, 200);
    // Lets the bar take the new width before the button positions are measured.
    QCoreApplication::processEvents();
    const auto buttons = bar->findChildren<controls::TgwxMiniButton*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(buttons.size(), 4);
    // The four buttons are the icon at the origin, then minimise, maximise and close, each 14 by
    // 12 at 47, 34 and 20 pixels from the right edge.
    QCOMPARE(buttons[0]->geometry(), QRect(0, 0, 16, 16));
    QCOMPARE(buttons[1]->geometry(), QRect(bar->width() - 47, 2, 14, 12));
    QCOMPARE(buttons[2]->geometry(), QRect(bar->width() - 34, 2, 14, 12));
    QCOMPARE(buttons[3]->geometry(), QRect(bar->width() - 20, 2, 14, 12));
    QVERIFY(rtti::ClassRegistry::instance().contains(u"TMainBaseForm"_s));
    QVERIFY(rtti::ClassRegistry::instance().contains(u"TgwxFormControl"_s));
}

void tst_BaseForms::titleBarFollowsCaptionAndEmbedding() {
    QWidget container;
    TFrmScreen screen;
    screen.show();
    screen.setWindowTitle(u"Renamed"_s);
    QCOMPARE(screen.titleBar()->titleText(), u"Renamed"_s);

    // Embedded as a child widget the screen hides its own bar; made a window again, it shows the
    // bar.
    screen.setParent(&container, Qt::Widget);
    QVERIFY(screen.titleBar()->isHidden());
    screen.setParent(nullptr, Qt::Window);
    QVERIFY(!screen.titleBar()->isHidden());
}

void tst_BaseForms::titleBarStaysSixteenHigh() {
    controls::TgwxTitleBar bar;
    // The requested height is ignored and the bar stays BarHeight high.
    bar.setHeight(40);
    QCOMPARE(bar.height(), controls::TgwxTitleBar::BarHeight);
}

// With pictures set, entering and leaving swap between them and raise no events; without them, the
// button raises its events.
void tst_BaseForms::miniButtonSwapsPictures_data() {
    QTest::addColumn<bool>("withPictures");
    QTest::newRow("pictures swap") << true;
    QTest::newRow("events without pictures") << false;
}

void tst_BaseForms::miniButtonSwapsPictures() {
    QFETCH(bool, withPictures);
    controls::TgwxMiniButton button;
    QPixmap normal(4, 4), hot(4, 4);
    normal.fill(Qt::white);
    hot.fill(Qt::red);
    if (withPictures) {
        button.setDefPicture(normal);
        button.setHotPicture(hot);
    }
    QStringList events;
    connect(&button, &controls::TgwxMiniButton::OnMouseEnter, this, [&] { events << u"enter"_s; });
    connect(&button, &controls::TgwxMiniButton::OnMouseLeaver, this, [&] { events << u"leave"_s; });

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&button, &enter);
    if (withPictures)
        QCOMPARE(button.picture().toImage(), hot.toImage());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    if (withPictures)
        QCOMPARE(button.picture().toImage(), normal.toImage());

    const QStringList expected = withPictures ? QStringList() : QStringList{u"enter"_s, u"leave"_s};
    QCOMPARE(events, expected);
}

// A press on a bar button is the button's: the bar would start a window move and lose the release.
void tst_BaseForms::miniButtonKeepsItsPress() {
    TFrmScreen screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    controls::TgwxTitleBar* bar = screen.titleBar();
    const QList<controls::TgwxMiniButton*> buttons =
        bar->findChildren<controls::TgwxMiniButton*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(buttons.size(), 4); // icon, minimise, maximise, close
    controls::TgwxMiniButton* maximise = buttons.at(2);
    QSignalSpy clicks(maximise, &controls::TgwxMiniButton::OnClick);

    // Clicking maximise must count one click and no move request on the bar, and leave the screen
    // maximised.
    QTest::mouseClick(maximise, Qt::LeftButton, {}, QPoint(3, 3));

    QCOMPARE(clicks.count(), 1);
    QCOMPARE(bar->moveRequests(), 0);
    QVERIFY(screen.isMaximized());
}

void tst_BaseForms::titleDoubleClickMaximisesOnce() {
    TFrmScreen screen;
    screen.setWindowTitle(u"Users"_s);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The title is the bar's direct QLabel child; each double-click toggles maximised.
    auto* title = screen.titleBar()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(title);

    QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(screen.isMaximized());
    QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!screen.isMaximized());
}

void tst_BaseForms::minimisingTheMainFormLeavesHiddenWindows() {
    test::StandInMainForm mainForm;
    test::ServedHost served(&mainForm);
    // A bar created on the main form reports it as its form.
    auto* bar = new controls::TgwxTitleBar(&mainForm);
    QCOMPARE(bar->barForm(), &mainForm);
    bar->resize(300, controls::TgwxTitleBar::BarHeight);
    QWidget hidden;
    hidden.hide();
    QWidget shown;
    mainForm.show();
    shown.show();
    const QList<controls::TgwxMiniButton*> buttons =
        bar->findChildren<controls::TgwxMiniButton*>(Qt::FindDirectChildrenOnly);

    // The minimise button minimises the main form and every other shown window; a hidden window
    // stays hidden.
    QTest::mouseClick(buttons.at(1), Qt::LeftButton, {}, QPoint(3, 3));

    QVERIFY(mainForm.isMinimized());
    QVERIFY(shown.isMinimized());
    QVERIFY(!hidden.isVisible());
}

// Runs with a full GUI application, since these tests show widgets.
QTEST_MAIN(tst_BaseForms)
#include "tst_baseforms.moc"
