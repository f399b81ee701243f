// The framed, styled and data panels on real screens: frames and client area, the grid, enable
// and disable, the panel styles, and a data panel handing its source to the editors on it.
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "controls/ControlClasses.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/panels/PanelColors.h"
#include "controls/panels/TgwxDBPanel.h"
#include "controls/panels/TgwxFrameController.h"
#include "controls/panels/TgwxRegIniFile.h"
#include "data/sqllog/SqlLog.h"
#include "platform/rtti/ColorText.h"
#include "platform/vcl/TControl.h"
#include "runtime/ConfigurationPaths.h"

#include <QDomDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace qz;
using namespace qz::controls;
using namespace qz::panels;
using namespace Qt::StringLiterals;
using qz::test::ControlScreen;
using qz::test::DatabaseFixture;

namespace {

// Renders the widget afresh on every call and reads one pixel in widget coordinates, so each check
// sees the panel as it paints after the setters run before it.
QColor pixelAt(QWidget& widget, QPoint point) {
    return widget.grab().toImage().pixelColor(point);
}

// Builds the contents margins a panel should have: `width` on each side whose flag is in `sides`,
// 0 on the rest; sdLeft | sdBottom with width 2 gives QMargins(2, 0, 0, 2).
QMargins margins(TSides sides, int width) {
    return {sides & sdLeft ? width : 0, sides & sdTop ? width : 0, sides & sdRight ? width : 0,
            sides & sdBottom ? width : 0};
}

} // namespace

// Only the data-panel tests use the connection; the rest check panels, frame controllers and the
// settings store with no database, though they too run once per backend row.
class tst_Panels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs every test function once for each global row added here, so each database
    // backend gets its own pass.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void colourShades_data();
    void colourShades();
    void createdValues();
    void clientAreaShrinksByTheBorders_data();
    void clientAreaShrinksByTheBorders();
    void framePaintsFlatColourAndGrid_data();
    void framePaintsFlatColourAndGrid();
    void disableKeepsChildrenDisabledBefore();
    void frameControllerLendsItsFrame();
    void frameControllerTellsItsControls();
    void frameControllerPropertyRules();
    void settingsStoreKeepsValues();
    void panelTakesItsStyle_data();
    void panelTakesItsStyle();
    void styleXmlReachesRegisteredPanelsOnly();
    void dataSourceGoesToDirectChildrenOnly();
    void lastAndFirstEditorByTabOrder();
    void rowMessagesFocusTheFirstEditor_data();
    void rowMessagesFocusTheFirstEditor();

private:
    // The connection belonging to the backend row now running, as the fixture picks it.
    db::Connection& db() { return m_fixture.current(); }
    DatabaseFixture m_fixture;
};

// Control classes are registered before any test builds a panel or form, and the SQL log is
// replaced with a fresh clSqlLog before any statement runs.
void tst_Panels::initTestCase() {
    controls::registerControlClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

// Amounts are on the 0..240 lightness scale: 120 from black or white lands halfway, about 128 per
// channel; 255 and -400 overshoot the scale and clip to white and black; pure red sits at 120, and
// 60 more lifts it to 180, giving 128 on green and blue while red stays 255.
void tst_Panels::colourShades_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("amount"); // > 0 lighter, < 0 darker
    QTest::addColumn<QColor>("expected");
    QTest::newRow("black lighter by 120 is middle grey")
        << QColor(Qt::black) << 120 << QColor(128, 128, 128);
    QTest::newRow("white darker by 120 is middle grey")
        << QColor(Qt::white) << -120 << QColor(128, 128, 128);
    QTest::newRow("lightness past 240 clips to white")
        << QColor(153, 193, 238) << 255 << QColor(Qt::white);
    QTest::newRow("darker past 0 is black") << QColor(153, 193, 238) << -400 << QColor(Qt::black);
    QTest::newRow("no change keeps the colour")
        << QColor(153, 193, 238) << 0 << QColor(153, 193, 238);
    QTest::newRow("pure red lighter keeps its hue")
        << QColor(255, 0, 0) << 60 << QColor(255, 128, 128);
}

void tst_Panels::colourShades() {
    QFETCH(QColor, colour);
    QFETCH(int, amount);
    QFETCH(QColor, expected);
    // The sign picks the function and darkerColor gets the magnitude, so -120 becomes
    // darkerColor(colour, 120); zero goes to lighterColor, which must return the colour unchanged.
    const QColor shade = amount >= 0 ? lighterColor(colour, amount) : darkerColor(colour, -amount);
    // The 0..240 scale rounds: a channel may be one off.
    QVERIFY2(std::abs(shade.red() - expected.red()) <= 1 &&
                 std::abs(shade.green() - expected.green()) <= 1 &&
                 std::abs(shade.blue() - expected.blue()) <= 1,
             qPrintable(shade.name() + u" != "_s + expected.name()));
}

// A bare TgwxCustomPanel starts with a raised outer border, so its contents margins are 2 on every
// side, as in the "raised is two" row below; TgwxPanel changes the caption to one space, the outer
// border to flat and the flat colour to black.
void tst_Panels::createdValues() {
    TgwxCustomPanel custom;
    QCOMPARE(custom.borderOuter(), fsRaised);
    QCOMPARE(custom.borderInner(), fsNone);
    QCOMPARE(custom.borderSides(), AllSides);
    QCOMPARE(custom.alignment(), taCenter);
    QCOMPARE(custom.alignmentVertical(), avCenter);
    QCOMPARE(custom.flatColorAdjustment(), 30);
    QCOMPARE(custom.gridXSize(), 8);
    QCOMPARE(custom.caption(), QString());
    QCOMPARE(custom.contentsMargins(), QMargins(2, 2, 2, 2));
    TgwxPanel panel;
    QCOMPARE(panel.caption(), u" "_s);
    QCOMPARE(panel.borderOuter(), fsFlat);
    QCOMPARE(panel.flatColor(), QColor(Qt::black));
    QCOMPARE(panel.StyleType, styles::pstDefault);
    QVERIFY(panel.EnableStyleController);
    // Published by the names form files use.
    QCOMPARE(panel.property("BorderOuter").toInt(), int(fsFlat));
    // QObject::setProperty returns true only for a declared property, so this also proves
    // BorderSides is published, not added as a dynamic property.
    QVERIFY(panel.setProperty("BorderSides", QVariant::fromValue(TSides(sdTop | sdBottom))));
    QCOMPARE(panel.borderSides(), TSides(sdTop | sdBottom));
}

// `width` is the total one selected side loses: flat gives 1, raised, groove and lowered give 2,
// status and popup give the bevel width, and the border width and the inner bevel add on top, 1 +
// 5 + 2 = 8 in the mixed row.
void tst_Panels::clientAreaShrinksByTheBorders_data() {
    QTest::addColumn<TFrameStyleEx>("outer");
    QTest::addColumn<TFrameStyleEx>("inner");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<int>("bevelWidth");
    QTest::addColumn<TSides>("sides");
    QTest::addColumn<int>("width"); // taken on every side in `sides`
    QTest::newRow("none") << fsNone << fsNone << 0 << 1 << AllSides << 0;
    QTest::newRow("flat is one pixel") << fsFlat << fsNone << 0 << 1 << AllSides << 1;
    QTest::newRow("raised is two") << fsRaised << fsNone << 0 << 1 << AllSides << 2;
    QTest::newRow("status takes the bevel width") << fsStatus << fsNone << 0 << 3 << AllSides << 3;
    QTest::newRow("popup takes the bevel width") << fsPopup << fsNone << 0 << 4 << AllSides << 4;
    QTest::newRow("outer, border width and inner add up")
        << fsFlat << fsLowered << 5 << 1 << AllSides << 1 + 5 + 2;
    QTest::newRow("only the chosen sides")
        << fsGroove << fsNone << 0 << 1 << TSides(sdLeft | sdBottom) << 2;
}

void tst_Panels::clientAreaShrinksByTheBorders() {
    QFETCH(TFrameStyleEx, outer);
    QFETCH(TFrameStyleEx, inner);
    QFETCH(int, borderWidth);
    QFETCH(int, bevelWidth);
    QFETCH(TSides, sides);
    QFETCH(int, width);
    TgwxCustomPanel panel;
    panel.setBounds(QRect(0, 0, 200, 100));
    panel.setBevelWidth(bevelWidth);
    panel.setBorderOuter(outer);
    panel.setBorderInner(inner);
    panel.setBorderWidth(borderWidth);
    panel.setBorderSides(sides);
    QCOMPARE(panel.contentsMargins(), margins(sides, width));
    // An aligned child fills the client area only.
    auto* child = new vcl::TControl(&panel);
    child->setAlign(vcl::alClient);
    // In the left-and-bottom row, width 2 on the 200 x 100 panel puts the child at QRect(2, 0,
    // 198, 98).
    QCOMPARE(child->geometry(), panel.rect().marginsRemoved(margins(sides, width)));
}

// Both rows sample the same points; only the one on a grid line halfway between two crossings
// tells dots from solid lines.
void tst_Panels::framePaintsFlatColourAndGrid_data() {
    QTest::addColumn<TgwxGridStyle>("gridStyle");
    QTest::addColumn<bool>("betweenCrossingsDrawn"); // a point on a grid line between crossings
    QTest::newRow("dots") << gsDots << false;
    QTest::newRow("solid lines") << gsSolidLines << true;
}

void tst_Panels::framePaintsFlatColourAndGrid() {
    QFETCH(TgwxGridStyle, gridStyle);
    QFETCH(bool, betweenCrossingsDrawn);
    TgwxPanel panel;
    panel.setBounds(QRect(0, 0, 100, 60));
    panel.setColor(QColor(153, 193, 238));
    panel.setShowGrid(true);
    panel.setGridStyle(gridStyle);
    panel.setGridColor(Qt::red);
    // TgwxPanel's caption starts as a single space; emptying it leaves the sampled pixels to the
    // colour, the frame and the grid.
    panel.setCaption(QString());
    // Black is TgwxPanel's default flat colour, and (99, 59) is the bottom-right pixel of the 100
    // x 60 bounds.
    QCOMPARE(pixelAt(panel, {0, 0}), QColor(Qt::black));       // flat frame in FlatColor
    QCOMPARE(pixelAt(panel, {99, 59}), QColor(Qt::black));     // on every side
    // The one-pixel flat frame puts the grid origin at 1 and the default grid size is 8, so (9, 9)
    // is the first crossing, (5, 9) lies on the horizontal line halfway to the next crossing, and
    // (5, 5) is in the middle of a cell.
    QCOMPARE(pixelAt(panel, {1 + 8, 1 + 8}), QColor(Qt::red)); // a crossing inside the frame
    QCOMPARE(pixelAt(panel, {1 + 4, 1 + 8}) == QColor(Qt::red), betweenCrossingsDrawn);
    QCOMPARE(pixelAt(panel, {1 + 4, 1 + 4}), QColor(153, 193, 238)); // inside a cell
}

// isEnabled follows the parents while isEnabledItself reports only the control's own setting;
// enabling the panel again must bring back `open` but not `closed`, which was turned off before
// the panel was.
void tst_Panels::disableKeepsChildrenDisabledBefore() {
    QWidget window;
    auto* panel = new TgwxCustomPanel(&window);
    auto* open = new vcl::TControl(panel);
    auto* closed = new vcl::TControl(panel);
    closed->setEnabled(false);
    panel->setEnabled(false);
    QVERIFY(!open->isEnabled());
    QVERIFY(!open->isEnabledItself());
    panel->setEnabled(true);
    QVERIFY(open->isEnabled());
    QVERIFY(!closed->isEnabled());
    QVERIFY(!closed->isEnabledItself());
    // Disabling the window above does not count as the panel's own change.
    window.setEnabled(false);
    window.setEnabled(true);
    QVERIFY(open->isEnabled());
    QVERIFY(!closed->isEnabled());
}

// The controller can be any QObject: the panel reads FrameVisible, FrameStyle, FrameSides,
// FrameColor and Color from it by name; with FrameVisible false the panel keeps its own raised
// border but still stores the pointer.
void tst_Panels::frameControllerLendsItsFrame() {
    TgwxCustomPanel panel;
    QObject hidden;
    hidden.setProperty("FrameVisible", false);
    hidden.setProperty("FrameStyle", int(fsLowered));
    panel.setFrameController(&hidden);
    QCOMPARE(panel.borderOuter(), fsRaised); // an invisible frame lends nothing
    QCOMPARE(panel.frameController(), &hidden);

    QObject controller;
    controller.setProperty("FrameVisible", true);
    controller.setProperty("FrameStyle", int(fsStatus));
    controller.setProperty("FrameSides", int(sdTop | sdBottom));
    controller.setProperty("FrameColor", QColor(Qt::darkGreen));
    controller.setProperty("Color", QColor(200, 100, 50));
    // A visible frame hands over style, sides and colours, sets the flat colour adjustment to 0,
    // and the bevel colours are derived from Color: highlight lighter by 100, shadow darker by 50.
    panel.setFrameController(&controller);
    QCOMPARE(panel.borderOuter(), fsStatus);
    QCOMPARE(panel.borderSides(), TSides(sdTop | sdBottom));
    QCOMPARE(panel.flatColor(), QColor(Qt::darkGreen));
    QCOMPARE(panel.flatColorAdjustment(), 0);
    QCOMPARE(panel.color(), QColor(200, 100, 50));
    QCOMPARE(panel.borderHighlight(), lighterColor(QColor(200, 100, 50), 100));
    QCOMPARE(panel.borderShadow(), darkerColor(QColor(200, 100, 50), 50));
}

// A linked panel updates as a whole; any other control gets the changed property by name;
// nothing goes out while an update is open, everything when the last one ends.
void tst_Panels::frameControllerTellsItsControls() {
    // setFrameController links the panel into the controller's list; a control without frame
    // properties has to be linked by hand with linkControl.
    TgwxFrameController controller;
    controller.setFrameVisible(true);
    TgwxCustomPanel panel;
    panel.setFrameController(&controller);
    QCOMPARE(controller.linkedControls(), QList<QObject*>{&panel});
    vcl::TControl plain; // publishes Color, but no frame properties
    plain.setColor(Qt::black);
    controller.linkControl(&plain);

    controller.setFrameStyle(fsGroove);
    QCOMPARE(panel.borderOuter(), fsGroove);
    controller.setFrameColor(Qt::red);
    QCOMPARE(panel.flatColor(), QColor(Qt::red));
    // FrameColor is no property of a plain TControl, so the frame colour change leaves its Color
    // black; only a change of Color itself reaches it, as after EndUpdate below.
    QCOMPARE(plain.color(), QColor(Qt::black));

    // Between BeginUpdate and EndUpdate the panel keeps the groove and the control stays black;
    // the bump style and the green colour arrive together at EndUpdate.
    controller.BeginUpdate();
    controller.setFrameStyle(fsBump);
    controller.setParentColor(true);
    controller.setColor(Qt::green); // ParentColor off again
    QCOMPARE(panel.borderOuter(), fsGroove);
    QCOMPARE(plain.color(), QColor(Qt::black));
    controller.EndUpdate();
    QCOMPARE(panel.borderOuter(), fsBump);
    QCOMPARE(plain.color(), QColor(Qt::green));

    TgwxFrameController other;
    // Moving the panel to another controller unlinks it from the first, which keeps only the
    // control linked by hand.
    panel.setFrameController(&other);
    QCOMPARE(controller.linkedControls(), QList<QObject*>{&plain});
    QCOMPARE(other.linkedControls(), QList<QObject*>{&panel});
}

// FocusColor follows Color until it is set itself; after setFocusColor(blue) a later Color change
// leaves it blue.
void tst_Panels::frameControllerPropertyRules() {
    TgwxFrameController controller;
    QCOMPARE(controller.frameStyle(), fsFlat);
    QCOMPARE(controller.frameHotStyle(), fsFlatBold);
    QCOMPARE(controller.framingPreference(), fpXPThemes);
    QCOMPARE(controller.frameSides(), AllSides);
    QCOMPARE(controller.focusColor(), controller.color());
    controller.setColor(Qt::yellow);
    QCOMPARE(controller.focusColor(), QColor(Qt::yellow)); // it went with the colour
    controller.setFocusColor(Qt::blue);
    controller.setColor(Qt::gray);
    QCOMPARE(controller.focusColor(), QColor(Qt::blue));

    // Turning hot tracking on is checked to make the frame visible and to put the sides back to
    // all four, dropping the sdTop set just before.
    controller.setFrameSides(sdTop);
    controller.setFrameHotTrack(true);
    QVERIFY(controller.frameVisible());
    QCOMPARE(controller.frameSides(), AllSides);

    // Old form files: a flat frame was a hot-tracked status frame, lowered under the mouse.
    TgwxFrameController old;
    // Both setProperty calls must return true, so FrameFlat and FrameFlatStyle are declared
    // properties, translated into the new style, hot style and hot tracking.
    QVERIFY(old.setProperty("FrameFlat", true));
    QVERIFY(old.setProperty("FrameFlatStyle", u"fsFlat"_s));
    QCOMPARE(old.frameStyle(), fsStatus);
    QCOMPARE(old.frameHotStyle(), fsLowered);
    QVERIFY(old.frameHotTrack());

    TgwxFrameController copy;
    // Assign carries over the translated style as well as the visibility.
    copy.Assign(old);
    QCOMPARE(copy.frameStyle(), fsStatus);
    QVERIFY(copy.frameVisible());

    // The store is deleted while the controller still points at it; regIniFile() must then read
    // null rather than keep the dead pointer.
    auto* store = new TgwxRegIniFile;
    copy.setRegIniFile(store);
    delete store;
    QCOMPARE(copy.regIniFile(), nullptr);
}

// The store keeps its values in the configuration folder: an ini file by its path, a registry
// key under its root's file; a changed description reopens it; read-only rights refuse writes.
void tst_Panels::settingsStoreKeepsValues() {
    // The program folder points at a temporary directory; the scope guard puts it back even when a
    // failed QVERIFY returns early.
    QTemporaryDir folder;
    runtime::ConfigurationPaths::setProgramFolder(folder.path());
    const auto restore = qScopeGuard([] { runtime::ConfigurationPaths::setProgramFolder({}); });
    TgwxRegIniFile store;
    // A relative ini path resolves inside the configuration folder, and the first write creates
    // the file there.
    store.setPath(u"frames.ini"_s);
    QVERIFY(store.WriteValue(u"Look/FrameStyle"_s, u"fsFlat"_s));
    QCOMPARE(store.fileName(),
             QDir(runtime::ConfigurationPaths::configurationFolder()).filePath(u"frames.ini"_s));
    QVERIFY(QFile::exists(store.fileName()));
    // Switching to the registry type sends the next write into Registry/hkeyCurrentUser.ini under
    // the same folder.
    store.setPathType(ptRegistry);
    store.setPath(u"Software\\Qzsm\\Frames"_s);
    QVERIFY(store.WriteValue(u"Color"_s, u"clWindow"_s));
    QVERIFY(store.fileName().endsWith(u"Registry/hkeyCurrentUser.ini"));

    // A second store reads both values back, so they live in files, not in the first object; after
    // setRegAccess(keyRead) a write returns false and the stored value stays fsFlat.
    TgwxRegIniFile again;
    again.setPathType(ptRegistry);
    again.setPath(u"Software\\Qzsm\\Frames"_s);
    QCOMPARE(again.ReadValue(u"Color"_s).toString(), u"clWindow"_s);
    again.setPathType(ptIniFile);
    again.setPath(u"frames.ini"_s);
    QCOMPARE(again.ReadValue(u"Look/FrameStyle"_s).toString(), u"fsFlat"_s);
    again.setRegAccess(keyRead);
    QVERIFY(!again.WriteValue(u"Look/FrameStyle"_s, u"fsBump"_s));
    QCOMPARE(again.ReadValue(u"Look/FrameStyle"_s).toString(), u"fsFlat"_s);
}

// Rows cover the default style of a normal form (153, 193, 238), a report form (white), a button
// panel on a report (clInfoBk), and a panel with EnableStyleController off that keeps its own (10,
// 20, 30).
void tst_Panels::panelTakesItsStyle_data() {
    QTest::addColumn<bool>("report");
    QTest::addColumn<styles::TgwxPanelStyleType>("styleType");
    QTest::addColumn<bool>("enabled"); // the panel's EnableStyleController
    QTest::addColumn<QColor>("expected");
    const QColor own(10, 20, 30);
    QTest::newRow("normal") << false << styles::pstDefault << true << QColor(153, 193, 238);
    QTest::newRow("report") << true << styles::pstDefault << true << QColor(Qt::white);
    QTest::newRow("report button")
        << true << styles::pstButton << true << rtti::colorFromText(u"clInfoBk"_s);
    QTest::newRow("style controller off keeps its own")
        << false << styles::pstDefault << false << own;
}

void tst_Panels::panelTakesItsStyle() {
    QFETCH(bool, report);
    QFETCH(styles::TgwxPanelStyleType, styleType);
    QFETCH(bool, enabled);
    QFETCH(QColor, expected);
    forms::TMainBaseForm form;
    // The report type is set before InitControl, the call that applies the style and registers the
    // panel.
    if (report)
        form.formControl()->FormStype = runtime::TgwxFormControl::fdsReport;
    auto* panel = new TgwxPanel(form.basePanel());
    panel->setColor(QColor(10, 20, 30));
    panel->setFlatColor(Qt::green);
    panel->StyleType = styleType;
    panel->EnableStyleController = enabled;
    panel->InitControl();
    QCOMPARE(panel->color(), expected);
    // With the style controller on, the style replaces the green flat colour with black; with it
    // off, both colours set above stay.
    QCOMPARE(panel->flatColor(), enabled ? QColor(Qt::black) : QColor(Qt::green));
    styles::TgwxPanelStyles* panelStyles = form.formControl()->editorStyles().panelStyles();
    const auto formType = report ? styles::ftReport : styles::ftNormal;
    // Only an enabled panel joins the member list of its (form type, style type) item, and
    // deleting it must take it out again so the item keeps no pointer to it.
    QCOMPARE(panelStyles->item(formType, styleType)->hasMember(panel), enabled);
    delete panel;
    QVERIFY(!panelStyles->item(formType, styleType)->hasMember(panel));
}

// `gone` is registered by InitControl and deleted before the load, so LoadStyleXML must reach only
// living members; only the Normal/Button item gets red and blue, and the plain panel keeps the
// default colours.
void tst_Panels::styleXmlReachesRegisteredPanelsOnly() {
    forms::TMainBaseForm form;
    auto* plain = new TgwxPanel(form.basePanel());
    auto* button = new TgwxPanel(form.basePanel());
    button->StyleType = styles::pstButton;
    auto* gone = new TgwxPanel(form.basePanel());
    for (TgwxPanel* panel : {plain, button, gone})
        panel->InitControl();
    delete gone;
    QDomDocument document;
    QVERIFY(document.setContent(
        u"<Panel><Normal><Button><Color Value=\"clRed\"/><FlatColor Value=\"clBlue\"/></Button>"
        "</Normal></Panel>"_s));
    form.formControl()->editorStyles().panelStyles()->LoadStyleXML(document.documentElement());
    QCOMPARE(button->color(), QColor(Qt::red));
    QCOMPARE(button->flatColor(), QColor(Qt::blue));
    QCOMPARE(plain->color(), QColor(153, 193, 238));
    QCOMPARE(plain->flatColor(), QColor(Qt::black));
}

// The panel's source reaches only editors placed straight on it without a source of their own: the
// one inside the inner TgwxPanel gets none, and the one with its own source keeps it.
void tst_Panels::dataSourceGoesToDirectChildrenOnly() {
    ControlScreen screen(db(), u"smLinkAddress"_s);
    auto* panel = new TgwxDBPanel(screen.form->basePanel());
    panel->setDataSource(screen.source);
    panel->setBounds(QRect(0, 0, 400, 300));
    auto* inner = new TgwxPanel(panel);
    inner->setBounds(QRect(10, 150, 300, 100));
    auto* direct = screen.place<TgwxDBTextEdit>(u""_s, u"代码"_s, panel);
    direct->dataBinding()->setDataField(u"sLinkCode"_s);
    auto* nested = screen.place<TgwxDBTextEdit>(u""_s, u"名称"_s, inner);
    nested->dataBinding()->setDataField(u"sLinkName"_s);
    auto* otherSource = new data::TDataSource(screen.form.get());
    auto* own = new TgwxDBTextEdit(panel);
    own->dataBinding()->setDataSource(otherSource);
    own->dataBinding()->setDataField(u"sRemark"_s);
    for (TgwxDBEditor* editor : {direct, nested, own})
        editor->InitControl();
    QCOMPARE(direct->dataBinding()->dataSource(), screen.source);
    QCOMPARE(nested->dataBinding()->dataSource(), nullptr);
    QCOMPARE(own->dataBinding()->dataSource(), otherSource);

    // The table is emptied before the insert, so the opened dataset holds one row, whose code A1
    // shows in the direct editor while the nested one stays empty.
    db().execute(u"DELETE FROM smLinkAddress"_s);
    db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) VALUES "
                 "('{00000000-0000-0000-0000-000000000001}', 'A1', '名称')"_s);
    screen.dataSet->Open();
    QCOMPARE(direct->text(), u"A1"_s);
    QCOMPARE(nested->text(), QString());
}

void tst_Panels::lastAndFirstEditorByTabOrder() {
    ControlScreen screen(db(), u"smLinkAddress"_s);
    auto* panel = new TgwxDBPanel(screen.form->basePanel());
    panel->setDataSource(screen.source);
    // Tab orders among siblings: e1 0, e2 1, inner 2 on the panel; e3 0 in the inner panel.
    auto* e1 = screen.place<TgwxDBTextEdit>(u"sLinkCode"_s, u"一"_s, panel);
    auto* e2 = screen.place<TgwxDBTextEdit>(u"sLinkName"_s, u"二"_s, panel);
    auto* inner = new TgwxPanel(panel);
    auto* e3 = screen.place<TgwxDBTextEdit>(u"sRemark"_s, u"三"_s, inner);
    e1->setTabOrder(0);
    e2->setTabOrder(1);
    inner->setTabOrder(2);
    e3->setTabOrder(0);
    // The tab orders read back exactly as set, so placing further controls does not renumber them.
    QCOMPARE(e1->tabOrder(), 0);
    QCOMPARE(e2->tabOrder(), 1);
    auto* outside = screen.place<TgwxDBTextEdit>(u"sLinkAddress"_s, u"外"_s);
    outside->setTabOrder(9);
    // InitControl gives LastEdit to e2 alone; the outside editor's tab order 9 does not count, and
    // e3 in the inner panel is not marked, though firstEditor below does reach into the inner
    // panel.
    panel->InitControl();
    QVERIFY(e2->LastEdit); // set although the design left it False
    QVERIFY(!e1->LastEdit);
    QVERIFY(!e3->LastEdit);
    QVERIFY(!outside->LastEdit);
    // e1 and e3 tie at 0: the later in component order is the first editor.
    QCOMPARE(panel->firstEditor(), e3);
}

// Only append, copy and edit move focus, and only with EditorAutoFocused on, the dataset out of
// batch, and the panel bound to the screen's own source.
void tst_Panels::rowMessagesFocusTheFirstEditor_data() {
    QTest::addColumn<quint32>("message");
    QTest::addColumn<bool>("autoFocused");
    QTest::addColumn<bool>("inBatch");
    QTest::addColumn<bool>("ownSource");
    QTest::addColumn<bool>("focused");
    QTest::newRow("append") << quint32(messages::DSM_APPEND) << true << false << true << true;
    QTest::newRow("copy") << quint32(messages::DSM_COPY) << true << false << true << true;
    QTest::newRow("edit") << quint32(messages::DSM_EDIT) << true << false << true << true;
    QTest::newRow("browse does not")
        << quint32(messages::DSM_BROWSE) << true << false << true << false;
    QTest::newRow("auto focus off")
        << quint32(messages::DSM_APPEND) << false << false << true << false;
    QTest::newRow("dataset in batch")
        << quint32(messages::DSM_APPEND) << true << true << true << false;
    QTest::newRow("another data source")
        << quint32(messages::DSM_APPEND) << true << false << false << false;
}

void tst_Panels::rowMessagesFocusTheFirstEditor() {
    QFETCH(quint32, message);
    QFETCH(bool, autoFocused);
    QFETCH(bool, inBatch);
    QFETCH(bool, ownSource);
    QFETCH(bool, focused);
    ControlScreen screen(db(), u"smLinkAddress"_s);
    auto* panel = new TgwxDBPanel(screen.form->basePanel());
    panel->setBounds(QRect(0, 100, 400, 200));
    // Casting to QObject* gives both branches of the conditional one type; the second branch makes
    // a fresh TDataSource owned by the form.
    panel->setDataSource(ownSource ? static_cast<QObject*>(screen.source)
                                   : new data::TDataSource(screen.form.get()));
    panel->EditorAutoFocused = autoFocused;
    auto* first = screen.place<TgwxDBTextEdit>(u"sLinkCode"_s, u"代码"_s, panel);
    screen.place<TgwxDBTextEdit>(u"sLinkName"_s, u"名称"_s, panel);
    // An editor outside the panel takes focus first, so a move to `first` shows as a change of
    // focusWidget.
    auto* elsewhere = screen.place<TgwxDBTextEdit>(u"sRemark"_s, u"备注"_s);
    elsewhere->setBounds(QRect(100, 10, 150, 21));
    panel->InitControl();
    screen.dataSet->Open();
    screen.dataSet->setInBatch(inBatch);
    // The screen is shown before setFocus, since focusWidget only reports widgets in a shown
    // window.
    screen.show();
    elsewhere->lineEdit()->setFocus();
    QCOMPARE(QApplication::focusWidget(), elsewhere->lineEdit());
    screen.broadcast(message);
    QCOMPARE(QApplication::focusWidget() == first->lineEdit(), focused);
}

QTEST_MAIN(tst_Panels)
#include "tst_panels.moc"
