// The buttons: the enabled state a data-state message gives each button type, the hover and
// press animation at its ticks, and a whole data-entry screen driven by its button panel.
#include "BoxAnswerer.h"
#include "BoxRecorder.h"
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "SearchDialogSteps.h"
#include "controls/ControlClasses.h"
#include "controls/buttons/ButtonFade.h"
#include "controls/buttons/DataButtonStates.h"
#include "controls/buttons/TgwxButton.h"
#include "controls/buttons/TgwxButtonPanel.h"
#include "controls/buttons/TgwxDBButton.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/gridexport/GridExportCommand.h"
#include "controls/search/SearchConditionModel.h"
#include "controls/search/TfrmgwxSearchPanel.h"
#include "controls/tabs/TgwxPageControl.h"
#include "data/DataClasses.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/RowCache.h"
#include "platform/messages/TgwxMessage.h"
#include "platform/vcl/FormReader.h"
#include "relations/RelationClasses.h"
#include "relations/TgwxRelationGroup.h"

#include <QApplication>
#include <QDialog>
#include <QDomDocument>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::controls;
using namespace qz::messages;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;

namespace {

// Data buttons of every kind used below on a form over smLinkAddress.
struct ButtonScreen {
    explicit ButtonScreen(db::Connection& connection)
        : screen(connection, u"smLinkAddress"_s) {
        // Commands reach the datasets through the data center's relation group.
        screen.dataCenter->adoptComponent(new relations::TgwxRelationGroup);
        for (const TgwxButtonType type :
             {btAppend, btEdit, btDelete, btSave, btCancel, btFind, btClose, btUpdateBatch}) {
            auto* button = new TgwxDBButton(screen.form->basePanel());
            button->ButtonType = type;
            button->setDataSource(screen.source);
            button->InitControl();
            buttons.insert(type, button);
        }
    }
    TgwxDBButton* operator[](TgwxButtonType type) { return buttons.value(type); }
    // Enabled buttons as a mask in the order the buttons were made.
    QString enabled() {
        QString mask;
        for (const TgwxButtonType type :
             {btAppend, btEdit, btDelete, btSave, btCancel, btFind, btClose, btUpdateBatch})
            mask += buttons.value(type)->isEnabled() ? u'1' : u'0';
        return mask;
    }

    test::ControlScreen screen;
    QHash<int, TgwxDBButton*> buttons;
};

} // namespace

class tst_Buttons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void stateTable_data();
    void stateTable();
    void tickIntervals();
    void hoverRisesAndFalls();
    void pressRisesAndReleases();
    void animationRunsOnTheTimer();
    void dropDownPart_data();
    void dropDownPart();
    void defaultAndCancelKeys();
    void modalResultEndsTheDialog();
    void greyGlyphRule();
    void gradients();
    void dataButtonsFollowTheDataSet();
    void disablingFreezesTheState();
    void withoutAutoSendMessageOnlyClick();
    void closeAsksWhileEditing();
    void findRunsWithAClosedDataSet();
    void buttonPanelMovesItsButtons();
    void glyphsFromTheHost();
    void entryScreenCycle();

private:
    db::Connection& db() { return m_fixture.current(); }
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
};

void tst_Buttons::initTestCase() {
    data::registerDataClasses();
    relations::registerRelationClasses();
    runtime::registerFormControlClass();
    controls::registerControlClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

void tst_Buttons::init() {
    db().execute(u"DELETE FROM smLinkAddress"_s);
    db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) "
                 "VALUES ('{A0000000-0000-0000-0000-000000000001}', 'A1', 'Li')"_s);
}

// One mask per message: a character per button type in declaration order (btAppend ...
// btCustom): 1 enabled, 0 disabled, - left as it was.
void tst_Buttons::stateTable_data() {
    QTest::addColumn<quint32>("message");
    QTest::addColumn<bool>("frameworkDataSet");
    QTest::addColumn<bool>("inBatch");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("autoChangeState");
    QTest::addColumn<QString>("mask");
    //                                                 AEDSCCFPCUCGGEC
    QTest::newRow("edit") << DSM_EDIT << true << false << false << true << true
                          << u"000110001110011"_s;
    QTest::newRow("append") << DSM_APPEND << true << false << false << true << true
                            << u"000110001110011"_s;
    QTest::newRow("copy in batch")
        << DSM_COPY << true << true << false << true << true << u"101111001110011"_s;
    QTest::newRow("browse") << DSM_BROWSE << true << false << false << false << true
                            << u"111001111001111"_s;
    QTest::newRow("save with pending rows")
        << DSM_SAVE << true << false << true << false << true << u"111001111111111"_s;
    QTest::newRow("cancel in batch")
        << DSM_CANCEL << true << true << false << false << true << u"111001111111111"_s;
    QTest::newRow("delete") << DSM_DELETE << true << false << false << false << true
                            << u"111001111001111"_s;
    QTest::newRow("no record") << DSM_NORECORD << true << false << false << false << true
                               << u"100000101001111"_s;
    QTest::newRow("related edit") << DSM_RELATEDEDIT << true << false << true << false << false
                                  << u"000000001000000"_s;
    QTest::newRow("enable") << DSM_ENABLEBUTTONS << true << false << false << false << false
                            << u"111111111111111"_s;
    QTest::newRow("disable") << DSM_DISABLEBUTTONS << true << false << false << false << true
                             << u"000000000000000"_s;
    QTest::newRow("open changes nothing")
        << DSM_OPEN << true << false << false << false << true << u"---------------"_s;
    QTest::newRow("without AutoChangeState only batch buttons")
        << DSM_EDIT << true << false << false << true << false << u"---------11----"_s;
    QTest::newRow("batch buttons need a framework dataset")
        << DSM_BROWSE << false << false << false << false << true << u"111001111--1111"_s;
}

void tst_Buttons::stateTable() {
    QFETCH(quint32, message);
    QFETCH(bool, frameworkDataSet);
    QFETCH(bool, inBatch);
    QFETCH(bool, pending);
    QFETCH(bool, editing);
    QFETCH(bool, autoChangeState);
    QFETCH(QString, mask);
    const DataButtonFacts facts{frameworkDataSet, inBatch, pending, editing};
    QString result;
    for (int type = btAppend; type <= btCustom; ++type) {
        const std::optional<bool> enabled =
            dataButtonEnabled(TgwxButtonType(type), message, facts, autoChangeState);
        result += !enabled ? u'-' : (*enabled ? u'1' : u'0');
    }
    QCOMPARE(result, mask);
}

void tst_Buttons::tickIntervals() {
    QCOMPARE(ButtonFade::tickInterval(fsSlow), 50);
    QCOMPARE(ButtonFade::tickInterval(fsMedium), 25);
    QCOMPARE(ButtonFade::tickInterval(fsFast), 15);
    QCOMPARE(ButtonFade::tickInterval(fsVeryFast), 5);
}

void tst_Buttons::hoverRisesAndFalls() {
    ButtonFade fade;
    QVERIFY(!fade.tick(false, true)); // still: nothing moves
    fade.rise();
    QList<int> hover;
    while (fade.tick(false, true))
        hover << fade.hoverLevel();
    hover << fade.hoverLevel();
    QCOMPARE(hover, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    fade.fall();
    int ticks = 0;
    while (fade.tick(false, false))
        ++ticks;
    QCOMPARE(ticks + 1, 10);
    QCOMPARE(fade.hoverLevel(), 0);
    QCOMPARE(fade.pressLevel(), 0);
}

void tst_Buttons::pressRisesAndReleases() {
    ButtonFade fade;
    fade.rise();
    for (int i = 0; i < 10; ++i)
        fade.tick(false, true);
    fade.rise(); // the left press
    QList<int> press;
    while (fade.tick(true, true))
        press << fade.pressLevel();
    press << fade.pressLevel();
    QCOMPARE(press, (QList<int>{25, 50, 75, 100}));
    fade.rise(); // released over the button
    press.clear();
    while (fade.tick(false, true))
        press << fade.pressLevel();
    press << fade.pressLevel();
    QCOMPARE(press, (QList<int>{75, 50, 25, 0}));
    QCOMPARE(fade.hoverLevel(), 100);

    // Leaving while pressed: both levels fall together.
    fade.rise();
    fade.tick(true, true);
    fade.tick(true, true);
    fade.fall();
    fade.tick(false, false);
    QCOMPARE(fade.pressLevel(), 25);
    QCOMPARE(fade.hoverLevel(), 90);
    while (fade.tick(false, false)) {
    }
    QCOMPARE(fade.pressLevel(), 0);
    QCOMPARE(fade.hoverLevel(), 0);
}

// The timer is driven tick by tick: entering starts the rise at the FadeSpeed interval.
void tst_Buttons::animationRunsOnTheTimer() {
    TgwxButton button;
    button.setFadeSpeed(fsFast);
    QCOMPARE(button.fadeTimer().interval(), 15);
    button.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    QVERIFY(button.fadeTimer().isActive());
    for (int tick = 0; tick < 10; ++tick)
        button.fadeTick();
    QCOMPARE(button.fade().hoverLevel(), 100);
    QVERIFY(!button.fadeTimer().isActive());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    button.fadeTick();
    QCOMPARE(button.fade().hoverLevel(), 90);
}

void tst_Buttons::dropDownPart_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("opens");
    QTest::newRow("standard") << int(cxbkStandard) << QPoint(70, 10) << false;
    QTest::newRow("drop-down anywhere") << int(cxbkDropDown) << QPoint(2, 2) << true;
    QTest::newRow("drop-down area: first pixel")
        << int(cxbkDropDownButton) << QPoint(59, 10) << true;
    QTest::newRow("drop-down area: last pixel")
        << int(cxbkDropDownButton) << QPoint(74, 24) << true;
    QTest::newRow("left of the drop-down area")
        << int(cxbkDropDownButton) << QPoint(58, 10) << false;
    QTest::newRow("outside") << int(cxbkDropDownButton) << QPoint(75, 10) << false;
}

void tst_Buttons::dropDownPart() {
    QFETCH(int, kind);
    QFETCH(QPoint, at);
    QFETCH(bool, opens);
    TgwxButton button;
    QCOMPARE(button.size(), QSize(75, 25));
    button.setKind(TcxButtonKind(kind));
    QCOMPARE(button.opensMenuAt(at), opens);
}

// Enter clicks the Default button from another control of the window, Esc the Cancel button.
void tst_Buttons::defaultAndCancelKeys() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit(&dialog);
    auto* ok = new TgwxButton(&dialog);
    auto* cancel = new TgwxButton(&dialog);
    for (QWidget* widget :
         {static_cast<QWidget*>(edit), static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
        layout->addWidget(widget);
    ok->setDefault(true);
    cancel->setCancel(true);
    int oks = 0;
    int cancels = 0;
    connect(ok, &TgwxCustomButton::OnClick, [&oks] { ++oks; });
    connect(cancel, &TgwxCustomButton::OnClick, [&cancels] { ++cancels; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(oks, 1);
    QTest::keyClick(edit, Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(cancels, 0);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(cancels, 1);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Space);
    QCOMPARE(cancels, 2);
    ok->setCaption(u"查询(&Q)"_s);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(oks, 2);
    ok->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(oks, 2);
}

void tst_Buttons::modalResultEndsTheDialog() {
    QDialog dialog;
    auto* button = new TgwxButton(&dialog);
    button->ModalResult = 7;
    QTimer::singleShot(0, button, [button] { button->Click(); });
    QCOMPARE(dialog.exec(), 7);
}

void tst_Buttons::greyGlyphRule() {
    QImage glyph(2, 1, QImage::Format_ARGB32);
    glyph.setPixel(0, 0, qRgba(30, 60, 90, 200));
    glyph.setPixel(1, 0, qRgba(250, 240, 230, 255));
    const QImage grey = greyGlyph(glyph);
    QCOMPARE(grey.pixel(0, 0), qRgba(124, 124, 124, 200));
    QCOMPARE(grey.pixel(1, 0), qRgba(255, 255, 255, 255));
}

void tst_Buttons::gradients() {
    const QImage picture = verticalGradient(QSize(3, 11), Qt::white, QColor(0, 100, 200));
    QCOMPARE(QColor(picture.pixel(2, 0)), QColor(Qt::white));
    QCOMPARE(QColor(picture.pixel(0, 10)), QColor(0, 100, 200));
    QCOMPARE(QColor(picture.pixel(1, 5)).red(), 128);
}

// Buttons follow the messages of their dataset; a click sends its command.
void tst_Buttons::dataButtonsFollowTheDataSet() {
    ButtonScreen buttons(db());
    int browsed = 0;
    connect(buttons[btSave], &TgwxDBButton::OnBrowse, [&browsed] { ++browsed; });
    buttons.screen.dataSet->Open();
    //                               AEDSCFCU
    QCOMPARE(buttons.enabled(), u"11100110"_s);
    buttons[btAppend]->Click();
    QCOMPARE(buttons.screen.dataSet->state(), data::TgwxDataSet::dsInsert);
    QCOMPARE(buttons.enabled(), u"00011011"_s);
    buttons[btCancel]->Click();
    QCOMPARE(buttons.screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
    QCOMPARE(buttons.enabled(), u"11100110"_s);
    QVERIFY(browsed > 0);
    buttons[btEdit]->Click();
    QCOMPARE(buttons.screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    buttons.screen.dataSet->setFieldValue(u"sLinkName"_s, u"Lee"_s);
    buttons[btSave]->Click();
    QCOMPARE(db().scalar(u"SELECT sLinkName FROM smLinkAddress"_s).toString(), u"Lee"_s);
    QCOMPARE(buttons.enabled(), u"11100110"_s);
}

void tst_Buttons::disablingFreezesTheState() {
    ButtonScreen buttons(db());
    int browsed = 0;
    connect(buttons[btAppend], &TgwxDBButton::OnBrowse, [&browsed] { ++browsed; });
    buttons.screen.broadcast(DSM_DISABLEBUTTONS);
    QCOMPARE(buttons.enabled(), u"00000000"_s);
    buttons.screen.dataSet->Open();
    buttons.screen.broadcast(DSM_BROWSE);
    QCOMPARE(buttons.enabled(), u"00000000"_s);
    QCOMPARE(browsed, 0);
    QVERIFY(!buttons[btAppend]->automaticState());
}

void tst_Buttons::withoutAutoSendMessageOnlyClick() {
    ButtonScreen buttons(db());
    buttons.screen.dataSet->Open();
    TgwxDBButton* remove = buttons[btDelete];
    remove->AutoSendMessage = false;
    int clicks = 0;
    connect(remove, &TgwxCustomButton::OnClick, [&clicks] { ++clicks; });
    remove->Click();
    QCOMPARE(clicks, 1);
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smLinkAddress"_s).toInt(), 1);
}

void tst_Buttons::closeAsksWhileEditing() {
    ButtonScreen buttons(db());
    buttons.screen.show();
    buttons.screen.dataSet->Open();
    buttons[btEdit]->Click();
    {
        test::BoxAnswerer answerer(QMessageBox::No);
        buttons[btClose]->Click();
        QCOMPARE(answerer.seen().text, u"数据未保存，确认要关闭窗口吗？"_s);
        QCOMPARE(answerer.seen().caption, u"提示"_s);
    }
    QVERIFY(buttons.screen.form->isVisible());
    buttons[btCancel]->Click();
    // A screen that is not modal is freed when it closes.
    QPointer<QWidget> form = buttons.screen.form.get();
    buttons[btClose]->Click();
    QTRY_VERIFY(!form);
    (void)buttons.screen.form.release();
}

// The find button runs its panel even while its dataset is closed.
void tst_Buttons::findRunsWithAClosedDataSet() {
    ButtonScreen buttons(db());
    runtime::TgwxSearchPanelItem* panel = buttons.screen.form->formControl()->SearchPanels().Add();
    panel->SearchFieldItems().Add()->FieldName = u"sLinkName"_s;
    bool shown = false;
    auto* waiting = new QTimer(this);
    waiting->setInterval(10);
    connect(waiting, &QTimer::timeout, [waiting, &shown] {
        auto* dialog = qobject_cast<TfrmgwxSearchPanel*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        waiting->stop();
        shown = true;
        dialog->reject();
    });
    waiting->start();
    QVERIFY(!buttons.screen.dataSet->active());
    buttons[btFind]->Click();
    QVERIFY(shown);
    QCOMPARE(panel->dataSource(), buttons.screen.source);
    delete waiting;

    // A template the search cannot use is reported, not thrown out of the click.
    buttons.screen.dataSet->oSQLOptions.setSearchSql({u"SELECT * FROM smLinkAddress"_s});
    auto* accepting = new QTimer(this);
    accepting->setInterval(10);
    connect(accepting, &QTimer::timeout, [accepting] {
        auto* dialog = qobject_cast<TfrmgwxSearchPanel*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        accepting->stop();
        dialog->addCondition(u"sLinkName"_s);
        dialog->acceptQuery();
    });
    accepting->start();
    test::BoxAnswerer answerer(QMessageBox::Ok);
    buttons[btFind]->Click();
    QVERIFY(answerer.seen().text.contains(u"SearchSQL"));
    delete accepting;
}

// Buttons that follow the panel move with it to another dataset and take its state at once; a
// button bound elsewhere stays.
void tst_Buttons::buttonPanelMovesItsButtons() {
    test::ControlScreen screen(db(), u"smLinkAddress"_s);
    auto* empty = new data::TgwxDataSet(screen.dataCenter);
    empty->oSQLOptions.setSql({u"SELECT * FROM smLinkAddress WHERE 1 = 0"_s});
    empty->setConnection(&db());
    auto* emptySource = new data::TDataSource(screen.form.get());
    emptySource->setDataSet(empty);
    auto* panel = new TgwxButtonPanel(screen.form->basePanel());
    QCOMPARE(panel->StyleType, styles::pstButton);
    panel->setDataSource(screen.source);
    QMap<TgwxButtonType, TgwxDBButton*> buttons;
    for (const TgwxButtonType type : {btAppend, btEdit, btSave, btClose}) {
        auto* button = new TgwxDBButton(panel);
        button->ButtonType = type;
        button->InitControl();
        buttons.insert(type, button);
    }
    auto* elsewhere = new TgwxDBButton(panel);
    elsewhere->ButtonType = btEdit;
    elsewhere->setDataSource(emptySource);
    elsewhere->InitControl();
    QCOMPARE(buttons[btAppend]->dataSource(), screen.source);
    QCOMPARE(panel->buttons().size(), 4);

    screen.dataSet->Open();
    empty->Open();
    buttons[btClose]->setEnabled(false);
    panel->setDataSource(emptySource);
    for (TgwxDBButton* button : buttons)
        QCOMPARE(button->dataSource(), emptySource);
    QVERIFY(buttons[btAppend]->isEnabled());
    QVERIFY(!buttons[btEdit]->isEnabled());
    QVERIFY(!buttons[btSave]->isEnabled());
    QVERIFY(!buttons[btClose]->isEnabled()); // not one of the types a move sets

    auto* third = new data::TDataSource(screen.form.get());
    third->setDataSet(screen.dataSet);
    elsewhere->setDataSource(screen.source);
    panel->setDataSource(third);
    QCOMPARE(elsewhere->dataSource(), screen.source);
    QVERIFY(buttons[btEdit]->isEnabled());
    delete buttons[btSave];
    QCOMPARE(panel->buttons().size(), 3);
}

// The last host entry of a button's image type is its glyph; a data button without an image type
// takes its command's; bitCustom keeps the designed glyph.
void tst_Buttons::glyphsFromTheHost() {
    const auto filled = [](Qt::GlobalColor colour) {
        QPixmap picture(16, 16);
        picture.fill(colour);
        return picture;
    };
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    mainForm.control->buttonGlyphs = {{int(bitAppend), filled(Qt::red)},
                                      {int(bitAppend), filled(Qt::blue)},
                                      {int(bitExport), filled(Qt::green)},
                                      {int(bitCustom), filled(Qt::black)}};
    test::ServedHost served(&mainForm);
    ButtonScreen buttons(db());
    auto* exporter = new TgwxDBButton(buttons.screen.form->basePanel());
    exporter->ButtonType = btExport;
    exporter->InitControl();
    auto* custom = new TgwxButton(buttons.screen.form->basePanel());
    custom->ImageType = bitCustom;
    custom->setGlyph(filled(Qt::yellow));
    custom->InitControl();
    buttons.screen.form->formControl()->finishLoading(); // takes the host
    const auto colourOf = [](const TgwxCustomButton* button) {
        return QColor(button->glyph().toImage().pixel(8, 8));
    };
    QCOMPARE(colourOf(buttons[btAppend]), QColor(Qt::blue));
    QCOMPARE(buttons[btAppend]->ImageType, bitAppend);
    QCOMPARE(colourOf(exporter), QColor(Qt::green));
    QCOMPARE(colourOf(custom), QColor(Qt::yellow));
    QVERIFY(buttons[btSave]->glyph().isNull()); // the host has none for it
}

// The screen class the gallery's entry form file names.
class TFrmEntryGallery : public qz::forms::TMainBaseForm {
    Q_OBJECT
};

namespace {

template <typename Control> Control* named(const QWidget& form, const QString& name) {
    auto* control = form.findChild<Control*>(name);
    if (!control)
        qFatal("no %s on the screen", qPrintable(name));
    return control;
}

} // namespace

// The gallery's data-entry screen (master grid, data panel, page control with the detail grid,
// standard button panel), served by a host: a new form class is appended, saved, found again,
// exported and the screen closed, all through its buttons.
void tst_Buttons::entryScreenCycle() {
    db().execute(u"DELETE FROM smFormclassParameter"_s);
    db().execute(u"DELETE FROM smFormClass"_s);
    db().execute(u"INSERT INTO smFormClass (uGUID, sFormClassName, sFormClassCaption) VALUES "
                 "('{F0000000-0000-0000-0000-000000000001}', 'TFrmAlpha', '甲'), "
                 "('{F0000000-0000-0000-0000-000000000002}', 'TFrmBeta', '乙')"_s);
    db().execute(u"INSERT INTO smFormclassParameter (uGUID, usmFormClassGUID, sParameterName) "
                 "VALUES ('{F1000000-0000-0000-0000-000000000001}', "
                 "'{F0000000-0000-0000-0000-000000000001}', 'Mode'), "
                 "('{F1000000-0000-0000-0000-000000000002}', "
                 "'{F0000000-0000-0000-0000-000000000001}', 'Kind')"_s);
    db().execute(u"DELETE FROM smUser WHERE sUserID = 'u01'"_s);
    db().execute(u"INSERT INTO smUser (uGUID, sUserID, bUsable, bAllowExport) "
                 "VALUES (:uGUID, 'u01', :bUsable, :bAllowExport)"_s,
                 {{"uGUID", u"{F2000000-0000-0000-0000-000000000001}"_s},
                  {"bUsable", true},
                  {"bAllowExport", true}});
    QDomDocument userDocument;
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    mainForm.control->user.userId = u"u01"_s;
    mainForm.control->user.document = &userDocument;
    test::ServedHost served(&mainForm);
    test::BoxRecorder boxes;
    auto form = std::make_unique<TFrmEntryGallery>();
    vcl::FormReader(form.get()).readFile(QStringLiteral(QZSM_ENTRY_FORM_XML));
    form->InitForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* classes = named<data::TgwxDataSet>(*form, u"dsClasses"_s);
    auto* params = named<data::TgwxDataSet>(*form, u"dsParams"_s);
    auto* pages = named<TgwxPageControl>(*form, u"pcDetail"_s);
    const auto button = [&form](const char* name) {
        return named<TgwxDBButton>(*form, QString::fromLatin1(name));
    };
    QCOMPARE(classes->rowCache().recordCount(), 2);
    QCOMPARE(params->rowCache().recordCount(), 2);
    QVERIFY(button("btnAppend")->isEnabled());
    QVERIFY(!button("btnSave")->isEnabled());
    QCOMPARE(pages->activePage(), named<TgwxTabSheet>(*form, u"tsParams"_s));
    // The page control took the colours of the screen's page control styles.
    QCOMPARE(pages->color(), QColor(153, 193, 238));
    QCOMPARE(pages->tabColors()->HighlightBar, QColor(255, 199, 60));
    QVERIFY(!pages->HotTrack);

    button("btnAppend")->Click();
    QCOMPARE(classes->state(), data::TgwxDataSet::dsInsert);
    QVERIFY(button("btnSave")->isEnabled());
    QVERIFY(!button("btnAppend")->isEnabled());
    // The page control holds still while the row is being entered.
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(1).center());
    QCOMPARE(pages->tabIndex(), 0);
    auto* name = named<TgwxDBTextEdit>(*form, u"edClassName"_s);
    name->lineEdit()->setFocus();
    QTest::keyClicks(name->lineEdit(), u"TFrmGamma"_s);
    classes->setFieldValue(u"sFormClassCaption"_s, u"丙"_s);
    button("btnSave")->Click();
    QCOMPARE(classes->state(), data::TgwxDataSet::dsBrowse);
    QCOMPARE(db().scalar(u"SELECT sFormClassCaption FROM smFormClass "
                         "WHERE sFormClassName = 'TFrmGamma'"_s)
                 .toString(),
             u"丙"_s);
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(1).center());
    QCOMPARE(pages->activePage(), named<TgwxTabSheet>(*form, u"tsRemark"_s));

    test::whenSearchDialogShows([](TfrmgwxSearchPanel& dialog) {
        dialog.addCondition(u"sFormClassName"_s);
        SearchConditionModel& model = dialog.conditions();
        QVERIFY(model.setData(model.index(0, SearchConditionModel::RelationColumn), u"="_s,
                              Qt::EditRole));
        QVERIFY(model.setData(model.index(0, SearchConditionModel::ValueColumn), u"TFrmGamma"_s,
                              Qt::EditRole));
        QVERIFY(dialog.acceptQuery());
    });
    button("btnFind")->Click();
    QCOMPARE(classes->rowCache().recordCount(), 1);
    QCOMPARE(classes->fieldValue(u"sFormClassName"_s).toString(), u"TFrmGamma"_s);
    QCOMPARE(params->rowCache().recordCount(), 0);

    QTemporaryDir folder;
    const QString exported = folder.filePath(u"classes.xlsx"_s);
    const ExportFileChooser previous = setExportFileChooser(
        [&exported](QWidget*, const QString&, const QString&, const QString&) { return exported; });
    button("btnExport")->Click();
    setExportFileChooser(previous);
    QCOMPARE(boxes.shown().join(u"|"_s), QString());
    QVERIFY(QFileInfo(exported).size() > 0);

    QPointer<QWidget> open = form.get();
    button("btnClose")->Click();
    QTRY_VERIFY(!open);
    (void)form.release();
    QCOMPARE(boxes.shown(), QStringList());
}

QTEST_MAIN(tst_Buttons)
#include "tst_buttons.moc"
