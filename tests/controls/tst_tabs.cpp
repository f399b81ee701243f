// The tab controls: selection and keyboard rules, the edit lock flag, the shape cache, the
// layout of rows, and the tab control, page control and sheets as widgets.
#include "controls/ControlClasses.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/tabs/TabLayout.h"
#include "controls/tabs/TabNavigation.h"
#include "controls/tabs/TgwxPageControl.h"
#include "controls/tabs/TgwxTabControl.h"
#include "controls/tabs/TgwxTabRegionCache.h"
#include "data/DataClasses.h"
#include "data/datasource/TDataSource.h"
#include "platform/messages/TgwxMessage.h"
#include "platform/vcl/FormReader.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace qz;
using namespace qz::controls;
using namespace qz::messages;
using namespace Qt::StringLiterals;

namespace {

// Tabs written as letters: a allowed, d disabled, h hidden.
QList<TabState> tabsOf(const char* letters) {
    // Each letter becomes one TabState: the first member is false only for 'h' and the second only
    // for 'd', so any other letter counts as a visible, enabled tab; for example "adha" gives
    // {true, true}, {true, false}, {false, true}, {true, true}. The loop stops at the terminating
    // null.
    QList<TabState> tabs;
    for (const char* letter = letters; *letter; ++letter)
        tabs.append({*letter != 'h', *letter != 'd'});
    return tabs;
}

// Three tabs of ten characters side by side make a row of 3 x 70 pixels when each measures 70.
TabLayoutInput rowOf(int count, QSize controlSize, QSize tab = QSize(70, 20)) {
    // Every tab is marked visible and measured at the same size, 70 by 20 unless given.
    // Orientation, sequence, multiLine and firstVisible keep the defaults of TabLayoutInput until
    // layout() or a test sets them.
    TabLayoutInput input;
    input.controlSize = controlSize;
    input.visible.fill(true, count);
    input.measured.fill(tab, count);
    return input;
}

// A collection tab control with `count` tabs named by letters, shown on its own.
struct TabStrip {
    // Tab n is captioned from u'A' + n, so tab 0 reads "A tab" and tab 2 "C tab". closeButton
    // relies on these captions when it checks which item is left first.
    explicit TabStrip(int count, QSize size = QSize(300, 100)) {
        control = std::make_unique<TgwxTabControl>();
        for (int tab = 0; tab < count; ++tab)
            control->addTab(QString(QChar(u'A' + tab)) + QStringLiteral(" tab"));
        control->resize(size);
    }
    void show() {
        // Waiting for the window to be exposed lets tabRect, grab and the simulated mouse clicks
        // work on real, laid out geometry.
        control->show();
        QVERIFY(QTest::qWaitForWindowExposed(control.get()));
    }
    // tabRect is in the control's own coordinates, so its centre can be passed straight to
    // QTest::mouseClick on the control.
    void click(int tab) { QTest::mouseClick(control.get(), Qt::LeftButton, {}, centreOf(tab)); }
    QPoint centreOf(int tab) const { return control->tabRect(tab).center(); }

    std::unique_ptr<TgwxTabControl> control;
};

// A page control with sheets captioned one, two, three, ...
struct Pages {
    // The count must not exceed the five captions in the list. Each sheet is parented to the
    // control, and the first sheet is made active; sheets.value(0) yields nullptr when count is 0.
    explicit Pages(int count) {
        control = std::make_unique<TgwxPageControl>();
        control->resize(400, 200);
        const QStringList captions{u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s};
        for (int page = 0; page < count; ++page) {
            auto* sheet = new TgwxTabSheet(control.get());
            sheet->setCaption(captions[page]);
            sheets << sheet;
        }
        control->setActivePage(sheets.value(0));
    }
    // Hands windowProc a message that carries only the given number, with the other three fields
    // zero. lockAtEdit uses this to drive the control's edit flag with DSM_ numbers without a real
    // data source.
    void edit(quint32 number) {
        TgwxMessage message{number, 0, 0, 0};
        control->windowProc(message);
    }

    std::unique_ptr<TgwxPageControl> control;
    QList<TgwxTabSheet*> sheets;
};

QString whatOf(const std::exception& error) {
    // what() is decoded as UTF-8, so the messages can be compared with QString literals.
    return QString::fromUtf8(error.what());
}

} // namespace

// QTest runs the private slots in the order they are declared. The first group checks the
// standalone helpers (navigation, edit flag, shape cache and layout), the second the collection
// tab control, and the third the page control and its sheets.
class tst_Tabs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keys_data();
    void keys();
    void indexOutOfRange();
    void editFlag();
    void regionCache();
    void regionCacheCapacity();
    void layout_data();
    void layout();
    void alignTabsSharesTheFreeLength();
    void pageAreaBesideTheBand();

    void selectionByIndex();
    void clickAndVeto();
    void keyboardOnTheControl();
    void scroller();
    void closeButton_data();
    void closeButton();
    void textColours();
    void painting_data();
    void painting();

    void lockAtEdit();
    void hiddenTabsRenumber();
    void sheetColourTurnsColouredTabsOn();
    void pageIndexAndVisibleErrors();
    void pageCycling();
    void formFileHandsDataSourcesOn();
};

void tst_Tabs::initTestCase() {
    // This runs once, before the first test, so the class registrations are in place for every
    // test, including the form that formFileHandsDataSourcesOn reads by class name.
    data::registerDataClasses();
    registerControlClasses();
}

// Each row gives the tabs as letters (see tabsOf), the tab sequence, a key, the current index (-1
// for none) and the expected target index. For example, with "daa", Home from tab 2 skips the
// disabled tab 0 and lands on 1.
void tst_Tabs::keys_data() {
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("target");
    // Enums are stored as int because the columns are int; keys() casts them back.
    const int standard = tabs::tsStandard;
    const int reverse = tabs::tsReverse;
    QTest::newRow("Home skips a disabled first tab")
        << "daa" << standard << int(Qt::Key_Home) << 2 << 1;
    QTest::newRow("End skips a hidden last tab") << "aah" << standard << int(Qt::Key_End) << 0 << 1;
    QTest::newRow("Right wraps to the first") << "aaa" << standard << int(Qt::Key_Right) << 2 << 0;
    QTest::newRow("Down moves forward") << "aaa" << standard << int(Qt::Key_Down) << 0 << 1;
    QTest::newRow("Left moves back") << "aaa" << standard << int(Qt::Key_Left) << 1 << 0;
    // The reverse sequence swaps Left and Right. Left moves forward, so from the last tab, 2, it
    // wraps to 0. Right moves back, so from 0 it wraps to 2.
    QTest::newRow("reverse: Left wraps forward") << "aaa" << reverse << int(Qt::Key_Left) << 2 << 0;
    QTest::newRow("reverse: Right moves back") << "aaa" << reverse << int(Qt::Key_Right) << 0 << 2;
    // From tab 0, Right passes over the disabled tab 1 and the hidden tab 2 and stops on 3.
    QTest::newRow("skips disabled and hidden")
        << "adha" << standard << int(Qt::Key_Right) << 0 << 3;
    // Tab 1 is the only allowed tab, so moving forward wraps all the way round back to it.
    QTest::newRow("the only allowed tab stays")
        << "dad" << standard << int(Qt::Key_Right) << 1 << 1;
    // With no current tab, a forward key picks the first allowed tab and a backward key picks the
    // last.
    QTest::newRow("from none forward: the first")
        << "aaa" << standard << int(Qt::Key_Right) << -1 << 0;
    QTest::newRow("from none backward: the last")
        << "aaa" << standard << int(Qt::Key_Left) << -1 << 2;
    // When no tab is allowed, the result is -1 whatever the key.
    QTest::newRow("no allowed tab") << "dh" << standard << int(Qt::Key_Home) << -1 << -1;
    QTest::newRow("other keys leave it") << "aaa" << standard << int(Qt::Key_A) << 1 << 1;
}

void tst_Tabs::keys() {
    QFETCH(QString, tabs);
    QFETCH(int, sequence);
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(int, target);
    // qPrintable returns a pointer that lives only until the end of this full expression. tabsOf
    // has copied every letter into the list before then.
    const TabNavigation navigation(tabsOf(qPrintable(tabs)));
    QCOMPARE(navigation.target(key, current, tabs::TgwxTabSequence(sequence)), target);
}

// clamped turns an index outside 0..count-1 into -1 and returns an index inside the range
// unchanged. allowed is false for a disabled tab and for a hidden one.
void tst_Tabs::indexOutOfRange() {
    const TabNavigation navigation(tabsOf("aaa"));
    QCOMPARE(navigation.clamped(5), -1);
    QCOMPARE(navigation.clamped(-3), -1);
    QCOMPARE(navigation.clamped(2), 2);
    QVERIFY(!TabNavigation(tabsOf("ad")).allowed(1));
    QVERIFY(!TabNavigation(tabsOf("ah")).allowed(1));
}

// editFlagAfter(current, message) returns the new edit flag. Append, copy and edit set it from
// false. Cancel, delete, save, browse and no-record clear it from true. Custom and open leave a
// true flag as it was.
void tst_Tabs::editFlag() {
    bool editing = false;
    for (const quint32 message : {DSM_APPEND, DSM_COPY, DSM_EDIT})
        QVERIFY(editFlagAfter(false, message));
    for (const quint32 message : {DSM_CANCEL, DSM_DELETE, DSM_SAVE, DSM_BROWSE, DSM_NORECORD})
        QVERIFY(!editFlagAfter(true, message));
    editing = editFlagAfter(editing, DSM_EDIT);
    QVERIFY(editFlagAfter(editing, DSM_CUSTOM));
    QVERIFY(editFlagAfter(editing, DSM_OPEN));
}

// A hit moves its shape to the front; a miss makes one; the least recently used goes.
void tst_Tabs::regionCache() {
    // A new cache keeps one shape. After setCapacity(2), make counts how often a shape has to be
    // built.
    TgwxTabRegionCache cache;
    QCOMPARE(cache.capacity(), 1);
    cache.setCapacity(2);
    int made = 0;
    const auto make = [&made] {
        ++made;
        return QRegion(0, 0, 5, 5);
    };
    const QRect a(0, 0, 10, 10), b(10, 0, 10, 10), c(20, 0, 10, 10);
    cache.regionFor(a, make);
    cache.regionFor(b, make);
    // This is a hit on a, so no shape is built and made stays at 2. rects lists the most recently
    // used rectangle first, giving {a, b}.
    cache.regionFor(a, make);
    QCOMPARE(made, 2);
    QCOMPARE(cache.rects(), (QList<QRect>{a, b}));
    // c misses while the cache is full at 2, so b, the least recently used, is dropped and the
    // order becomes {c, a}.
    cache.regionFor(c, make);
    QCOMPARE(made, 3);
    QCOMPARE(cache.rects(), (QList<QRect>{c, a}));
    // With KeepAll nothing is evicted, so b joins c and a, giving 3 entries.
    cache.setCapacity(TgwxTabRegionCache::KeepAll);
    cache.regionFor(b, make);
    QCOMPARE(cache.count(), 3);
    // Shrinking the capacity trims the cache down to the most recently used rectangle, b.
    cache.setCapacity(1);
    QCOMPARE(cache.rects(), QList<QRect>{b});
}

void tst_Tabs::regionCacheCapacity() {
    TgwxTabRegionCache cache;
    // Zero and -2 are both rejected with std::invalid_argument, and the capacity stays at its
    // default of 1 afterwards.
    for (const int wrong : {0, -2}) {
        try {
            cache.setCapacity(wrong);
            QFAIL("capacity taken");
        } catch (const std::invalid_argument& error) {
            QCOMPARE(QString::fromLatin1(error.what()),
                     QStringLiteral("Capacity must be -1 (to cache all regions) or > 0"));
        }
    }
    QCOMPARE(cache.capacity(), 1);
}

// Each row lists the expected rect of every tab in control coordinates (an empty rect for a tab
// scrolled away), whether every tab fits, and the band thickness across the row.
void tst_Tabs::layout_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("controlSize");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("firstVisible");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<bool>("allFit");
    QTest::addColumn<int>("band");
    const int top = tabs::toTop;
    const int standard = tabs::tsStandard;
    // Three 70 pixel tabs on top sit at x 0, 70 and 140. Their 210 pixels fit in 300, and the band
    // is one tab high, 20.
    QTest::newRow("a row on top") << 3 << QSize(300, 100) << top << standard << false << 0
                                  << QList<QRect>{{0, 0, 70, 20}, {70, 0, 70, 20}, {140, 0, 70, 20}}
                                  << true << 20;
    // At the bottom the row sits at y = 100 - 20 = 80.
    QTest::newRow("at the bottom")
        << 2 << QSize(300, 100) << int(tabs::toBottom) << standard << false << 0
        << QList<QRect>{{0, 80, 70, 20}, {70, 80, 70, 20}} << true << 20;
    // On the left the row runs down: the tab's height is its length along the row.
    QTest::newRow("on the left") << 2 << QSize(300, 100) << int(tabs::toLeft) << standard << false
                                 << 0 << QList<QRect>{{0, 0, 70, 20}, {0, 20, 70, 20}} << true
                                 << 70;
    // On the right, x = 300 - 70 = 230. The reversed row starts at the far end, so tab 0 is at y =
    // 100 - 20 = 80 and tab 1 at 60. The band is the tabs' 70 pixel width.
    QTest::newRow("on the right, reversed")
        << 2 << QSize(300, 100) << int(tabs::toRight) << int(tabs::tsReverse) << false << 0
        << QList<QRect>{{230, 80, 70, 20}, {230, 60, 70, 20}} << true << 70;
    // A reversed top row is laid out from the right edge: 300 - 70 = 230, then 160.
    QTest::newRow("reversed on top")
        << 2 << QSize(300, 100) << top << int(tabs::tsReverse) << false << 0
        << QList<QRect>{{230, 0, 70, 20}, {160, 0, 70, 20}} << true << 20;
    // 180 pixels hold two whole tabs. The third is still placed at 140..209, past the edge, so
    // allFit is false.
    QTest::newRow("too many: partly shown, not all fit")
        << 3 << QSize(180, 100) << top << standard << false << 0
        << QList<QRect>{{0, 0, 70, 20}, {70, 0, 70, 20}, {140, 0, 70, 20}} << false << 20;
    // With firstVisible 1, tab 0 gets an empty rect and tab 1 starts at x 0.
    QTest::newRow("scrolled by one")
        << 3 << QSize(180, 100) << top << standard << false << 1
        << QList<QRect>{{}, {0, 0, 70, 20}, {70, 0, 70, 20}} << false << 20;
    // Rows of two: the second row 20 - 5 further in and indented by 5.
    QTest::newRow("multi-line") << 3 << QSize(150, 100) << top << standard << true << 0
                                << QList<QRect>{{0, 0, 70, 20}, {70, 0, 70, 20}, {5, 15, 70, 20}}
                                << true << 35;
}

void tst_Tabs::layout() {
    // Every row starts from rowOf with 70 by 20 tabs, and then has the row's orientation,
    // sequence, multiLine and firstVisible written over it. QTEST compares each result with the
    // column of the same name.
    QFETCH(int, count);
    QFETCH(QSize, controlSize);
    QFETCH(int, orientation);
    QFETCH(int, sequence);
    QFETCH(bool, multiLine);
    QFETCH(int, firstVisible);
    TabLayoutInput input = rowOf(count, controlSize);
    input.orientation = tabs::TgwxTabOrientation(orientation);
    input.sequence = tabs::TgwxTabSequence(sequence);
    input.multiLine = multiLine;
    input.firstVisible = firstVisible;
    const TabLayoutResult result = layoutTabs(input);
    QTEST(result.rects, "rects");
    QTEST(result.allFit, "allFit");
    QTEST(result.bandThickness, "band");
}

// 150 wide, two rows (2 + 1 tabs), indent 5: row length 150 - 5 = 145; row 0 takes 140 and
// shares 5 as 3 + 2, row 1 takes 70 and gets 75.
void tst_Tabs::alignTabsSharesTheFreeLength() {
    TabLayoutInput input = rowOf(3, QSize(150, 100));
    input.multiLine = true;
    input.alignTabs = true;
    TabLayoutResult result = layoutTabs(input);
    QCOMPARE(result.rects, (QList<QRect>{{0, 0, 73, 20}, {73, 0, 72, 20}, {5, 15, 145, 20}}));
    input.tabWidth = 70; // a fixed length is never stretched
    result = layoutTabs(input);
    // Row 1 holds a single tab. With tabWidth fixed at 70 it stays 70 wide instead of taking the
    // 145 it got above.
    QCOMPARE(result.rects[2].width(), 70);
    input.tabWidth = 0;
    input.visible[1] = false; // a hidden tab takes no place: both fit in one row
    result = layoutTabs(input);
    // Tabs 0 and 2 take 140 of 150, so one row holds them and no indent applies. Their widths grow
    // to use the whole row, 140 + 10 = 150.
    QCOMPARE(result.rowCount, 1);
    QVERIFY(result.rects[1].isEmpty());
    QCOMPARE(result.rects[0].width() + result.rects[2].width(), 150);
}

void tst_Tabs::pageAreaBesideTheBand() {
    // pageArea is what is left of the control once the band is taken from the given side. For top:
    // y 20 and height 100 - 20 = 80. For left: x 70 and width 300 - 70 = 230.
    QCOMPARE(pageArea(QSize(300, 100), tabs::toTop, 20), QRect(0, 20, 300, 80));
    QCOMPARE(pageArea(QSize(300, 100), tabs::toBottom, 20), QRect(0, 0, 300, 80));
    QCOMPARE(pageArea(QSize(300, 100), tabs::toLeft, 70), QRect(70, 0, 230, 100));
    QCOMPARE(pageArea(QSize(300, 100), tabs::toRight, 70), QRect(0, 0, 230, 100));
}

void tst_Tabs::selectionByIndex() {
    // OnChange fires once for an actual change and not again when the same index is set a second
    // time. An index out of range, a disabled tab and a hidden tab each leave tabIndex at -1, not
    // at the previous tab.
    TabStrip strip(3);
    int changes = 0;
    connect(strip.control.get(), &TgwxCustomTabControl::OnChange, [&changes] { ++changes; });
    strip.control->setTabIndex(1);
    QCOMPARE(strip.control->tabIndex(), 1);
    QCOMPARE(changes, 1);
    strip.control->setTabIndex(1);
    QCOMPARE(changes, 1);
    strip.control->setTabIndex(5);
    QCOMPARE(strip.control->tabIndex(), -1);
    strip.control->items()[2]->setProperty("Enabled", false);
    strip.control->setTabIndex(2);
    QCOMPARE(strip.control->tabIndex(), -1);
    strip.control->items()[0]->setProperty("Visible", false);
    strip.control->setTabIndex(0);
    QCOMPARE(strip.control->tabIndex(), -1);
}

void tst_Tabs::clickAndVeto() {
    TabStrip strip(3);
    strip.show();
    bool allow = false;
    int asked = 0;
    int clicks = 0;
    // The handler sees the index being moved to, and vetoes the change by writing false into
    // allowChange. The first click is refused: the selection stays at -1 and OnTabClick is not
    // emitted. Once the handler allows it, the click selects tab 2 and OnTabClick fires once.
    connect(strip.control.get(), &TgwxCustomTabControl::OnChanging,
            [&](QObject*, int newIndex, bool& allowChange) {
                ++asked;
                QCOMPARE(newIndex, 2);
                allowChange = allow;
            });
    connect(strip.control.get(), &TgwxCustomTabControl::OnTabClick, [&clicks] { ++clicks; });
    strip.click(2);
    QCOMPARE(strip.control->tabIndex(), -1);
    QCOMPARE(asked, 1);
    QCOMPARE(clicks, 0);
    allow = true;
    strip.click(2);
    QCOMPARE(strip.control->tabIndex(), 2);
    QCOMPARE(clicks, 1);
    // The tab under a point: a shape's slanted corner belongs to no tab.
    QCOMPARE(strip.control->tabAt(strip.centreOf(0)), 0);
    const QRect first = strip.control->tabRect(0);
    // One pixel in from the top-right corner of tab 0's rect falls in the shape's slanted corner,
    // so it maps to no tab. (5, 80) lies below the tab row and also gives -1.
    QCOMPARE(strip.control->tabAt(first.topRight() + QPoint(-1, 1)), -1);
    QCOMPARE(strip.control->tabAt(QPoint(5, 80)), -1);
    // A click on a disabled tab changes nothing, so tab 2 stays selected.
    strip.control->items()[1]->setProperty("Enabled", false);
    strip.click(1);
    QCOMPARE(strip.control->tabIndex(), 2);
}

void tst_Tabs::keyboardOnTheControl() {
    TabStrip strip(3);
    strip.show();
    strip.control->items()[0]->setProperty("Enabled", false);
    // Key events reach the control only while it has focus. Home skips the disabled tab 0 and
    // selects 1, and End selects 2. Right from 2 wraps to 0, which is disabled, so it goes on to
    // 1.
    strip.control->setFocus();
    QTest::keyClick(strip.control.get(), Qt::Key_Home);
    QCOMPARE(strip.control->tabIndex(), 1);
    QTest::keyClick(strip.control.get(), Qt::Key_End);
    QCOMPARE(strip.control->tabIndex(), 2);
    QTest::keyClick(strip.control.get(), Qt::Key_Right);
    QCOMPARE(strip.control->tabIndex(), 1);
    // The sequence is set through the property system, and the next key already follows it. Left
    // now moves forward, from 1 to 2.
    strip.control->setProperty("TabSequence", QVariant::fromValue(tabs::tsReverse));
    QTest::keyClick(strip.control.get(), Qt::Key_Left);
    QCOMPARE(strip.control->tabIndex(), 2);
}

// Five tabs in a 200 pixel row: the scroller shows, pages forward until the last tab shows
// completely and back to the first; selecting a tab out of sight brings it in.
void tst_Tabs::scroller() {
    // Five tabs do not fit in 200 pixels, so the scroller is shown at the right edge (its right()
    // is width - 1) and tab 4 starts out of sight with an empty rect.
    TabStrip strip(5, QSize(200, 80));
    strip.show();
    TgwxCustomTabControl& control = *strip.control;
    QVERIFY(control.scroller()->isVisible());
    QVERIFY(!control.tabRect(0).isEmpty());
    const QRect scrollerArea = control.scroller()->geometry();
    QCOMPARE(scrollerArea.right(), control.width() - 1);
    QVERIFY(control.tabRect(4).isEmpty()); // out of sight
    // A point a quarter of the way across the scroller hits its back half, and one at three
    // quarters hits its forward half. Going back from the first tab leaves firstVisibleTab at 0.
    const auto clickHalf = [&](bool second) {
        TgwxTabScroller* scroller = control.scroller();
        const QPoint point(second ? scroller->width() * 3 / 4 : scroller->width() / 4,
                           scroller->height() / 2);
        QTest::mouseClick(scroller, Qt::LeftButton, {}, point);
    };
    clickHalf(false);
    QCOMPARE(control.firstVisibleTab(), 0);
    clickHalf(true);
    QCOMPARE(control.firstVisibleTab(), 1);
    QVERIFY(control.tabRect(0).isEmpty());
    // Six more forward clicks are more than the scrolling needs. It stops while firstVisibleTab is
    // below 4 and tab 4 ends left of the scroller.
    for (int more = 0; more < 6; ++more)
        clickHalf(true);
    const int first = control.firstVisibleTab();
    QVERIFY(first < 4);
    QVERIFY(control.tabRect(4).right() < scrollerArea.left());
    // A press that leaves the half before the release scrolls nothing.
    TgwxTabScroller* scroller = control.scroller();
    // The press is in the back half, and the move into the forward half resets pressedHalf to
    // NoHalf. The release therefore scrolls nothing.
    QTest::mousePress(scroller, Qt::LeftButton, {}, QPoint(scroller->width() / 4, 4));
    QTest::mouseMove(scroller, QPoint(scroller->width() * 3 / 4, 4));
    QCOMPARE(scroller->pressedHalf(), TgwxTabScroller::NoHalf);
    QTest::mouseRelease(scroller, Qt::LeftButton, {}, QPoint(scroller->width() * 3 / 4, 4));
    QCOMPARE(control.firstVisibleTab(), first);
    // Selecting a tab out of sight scrolls it into view. Tab 0 brings firstVisibleTab back to 0,
    // and tab 4 is shown whole before the scroller.
    control.setTabIndex(0);
    QCOMPARE(control.firstVisibleTab(), 0);
    control.setTabIndex(4);
    QVERIFY(control.tabRect(4).right() < scrollerArea.left());
    // At 600 pixels every tab fits, so the scroller is hidden and the row is scrolled back to tab
    // 0.
    control.resize(600, 80); // room for all: no scroller, nothing scrolled away
    QVERIFY(!control.scroller()->isVisible());
    QCOMPARE(control.firstVisibleTab(), 0);
}

void tst_Tabs::closeButton_data() {
    // handled says whether an OnClose handler is connected, and allow is what it writes. pagesLeft
    // joins the captions of the remaining pages in page order, and currentAfter is the tab index
    // after the click.
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("pagesLeft");
    QTest::addColumn<int>("currentAfter");
    // Without a handler the click closes nothing.
    QTest::newRow("no handler: nothing closes") << false << false << 1 << u"一二三"_s << 1;
    QTest::newRow("handler refuses") << true << false << 1 << u"一二三"_s << 1;
    // Closing tab 2 makes the tab before it, 1, current.
    QTest::newRow("the tab before becomes current") << true << true << 2 << u"一二"_s << 1;
    // Closing the first tab leaves the new first page current at index 0.
    QTest::newRow("closing the first: the first again") << true << true << 0 << u"二三"_s << 0;
}

void tst_Tabs::closeButton() {
    QFETCH(bool, handled);
    QFETCH(bool, allow);
    QFETCH(int, current);
    Pages pages(3);
    // ShowCloseButton is assigned directly, and relayout() is called before show, so the button's
    // layout reflects it when its visibility is checked.
    pages.control->ShowCloseButton = true;
    pages.control->relayout();
    pages.control->show();
    QVERIFY(QTest::qWaitForWindowExposed(pages.control.get()));
    if (handled)
        connect(pages.control.get(), &TgwxCustomTabControl::OnClose,
                [allow](QObject*, bool& allowClose) { allowClose = allow; });
    pages.control->setTabIndex(current);
    TgwxTabCloseButton* button = pages.control->closeButton();
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QString left;
    for (int page = 0; page < pages.control->pageCount(); ++page)
        left += pages.control->page(page)->caption();
    QTEST(left, "pagesLeft");
    QTEST(pages.control->tabIndex(), "currentAfter");
    // Whatever was closed, the active page has to be the sheet behind the current tab, and it must
    // be shown.
    QCOMPARE(pages.control->activePage(), pages.control->sheetOfTab(pages.control->tabIndex()));
    QVERIFY(pages.control->activePage()->isVisible());

    // In a collection the item goes and the tab before it becomes current, none after the first.
    TabStrip strip(3);
    // This handler allows every close. Closing tab 0 of the collection removes its item, leaving
    // 2, and no tab becomes current because nothing comes before the first.
    connect(strip.control.get(), &TgwxCustomTabControl::OnClose,
            [](QObject*, bool& allowClose) { allowClose = true; });
    strip.control->setTabIndex(0);
    strip.control->clickCloseButton();
    QCOMPARE(strip.control->items().size(), 2);
    QCOMPARE(strip.control->tabIndex(), -1);
    // Tab 1 is now "C tab". Closing it makes tab 0 current, and that tab's caption shows that "A
    // tab" is the item that went first.
    strip.control->setTabIndex(1);
    strip.control->clickCloseButton();
    QCOMPARE(strip.control->tabIndex(), 0);
    QCOMPARE(strip.control->tabs()[0].caption, u"B tab"_s);
}

void tst_Tabs::textColours() {
    TabStrip strip(2);
    TgwxCustomTabControl& control = *strip.control;
    control.textColors()->Selected = Qt::darkBlue;
    control.HotTrackColor = Qt::red;
    // Under the default hot-track style, a hot-tracked tab takes the Selected text colour. Only
    // with htsText does it switch to HotTrackColor. DisabledShadow comes straight from textColors.
    QCOMPARE(control.textColorOf(0, tabs::ttsHotTracked), QColor(Qt::darkBlue));
    control.HotTrackStyle = tabs::htsText;
    QCOMPARE(control.textColorOf(0, tabs::ttsHotTracked), QColor(Qt::red));
    QCOMPARE(control.textColorOf(0, tabs::ttsDisabledShadow), control.textColors()->DisabledShadow);
    // OnGetTextColor overrides a colour only where the handler sets handled. Tab 1 gets green,
    // while tab 0 falls back to the configured Selected colour.
    connect(&control, &TgwxCustomTabControl::OnGetTextColor,
            [](QObject*, int index, tabs::TgwxTabTextState, QColor& colour, bool& handled) {
                if (index == 1) {
                    colour = Qt::green;
                    handled = true;
                }
            });
    QCOMPARE(control.textColorOf(1, tabs::ttsUnselected), QColor(Qt::green));
    QCOMPARE(control.textColorOf(0, tabs::ttsSelected), QColor(Qt::darkBlue));
}

void tst_Tabs::painting_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("style");
    // Four orientations times four styles give 16 rows, each named by its two enum numbers.
    for (const int orientation : {tabs::toTop, tabs::toLeft, tabs::toBottom, tabs::toRight})
        for (const int style :
             {tabs::tsSingleSlant, tabs::tsDoubleSlant, tabs::tsCutCorner, tabs::tsRoundCorners})
            QTest::addRow("%d/%d", orientation, style) << orientation << style;
}

// Every side and shape: the current tab carries the highlight bar, other tabs the unselected
// face, and the page area the control's colour.
void tst_Tabs::painting() {
    QFETCH(int, orientation);
    QFETCH(int, style);
    TabStrip strip(3, QSize(300, 240));
    TgwxCustomTabControl& control = *strip.control;
    // Gradients are turned off so that each area is painted in one solid colour. Pure red, blue
    // and green keep the bar, the unselected face and the page area apart.
    control.UseGradients = false;
    control.tabColors()->HighlightBar = QColor(255, 0, 0);
    control.tabColors()->Unselected = QColor(0, 0, 255);
    control.setColor(QColor(0, 255, 0));
    control.setProperty("TabOrientation", orientation);
    control.setProperty("TabStyle", style);
    control.setTabIndex(1);
    const QImage image = control.grab().toImage();
    const QRect current = control.tabRect(1);
    const QRect other = control.tabRect(2);
    const bool horizontal = orientation == tabs::toTop || orientation == tabs::toBottom;
    // The bar is sampled just inside the tab's outer edge. For top that is top + 2. For bottom it
    // is bottom() - 1, one row above the last pixel row. Left and right mirror these on x, and the
    // default case covers toRight.
    QPoint bar = current.center();
    switch (orientation) {
    case tabs::toTop:
        bar.setY(current.top() + 2);
        break;
    case tabs::toBottom:
        bar.setY(current.bottom() - 1);
        break;
    case tabs::toLeft:
        bar.setX(current.left() + 2);
        break;
    default:
        bar.setX(current.right() - 1);
        break;
    }
    QCOMPARE(image.pixelColor(bar), QColor(255, 0, 0));
    // Off the caption: a point a quarter in along the row, half way across.
    const QPoint face = horizontal
                            ? QPoint(other.left() + other.width() / 3, other.center().y() + 4)
                            : QPoint(other.center().x() + 4, other.top() + other.height() / 3);
    QCOMPARE(image.pixelColor(face), QColor(0, 0, 255));
    // The centre of contentsRect lies in the page area, which is painted in the control's colour.
    const QRect page = control.contentsRect();
    QCOMPARE(image.pixelColor(page.center()), QColor(0, 255, 0));
}

// While a record is edited, neither a click nor a programmatic change moves away, and
// OnChanging is not asked; a save or cancel lifts the lock.
void tst_Tabs::lockAtEdit() {
    // DSM_EDIT sets the edit flag while LockAtEdit is still off. The move to tab 1 goes through
    // and asks OnChanging once. Turning LockAtEdit on afterwards already locks, because the flag
    // was kept.
    Pages pages(3);
    pages.control->show();
    QVERIFY(QTest::qWaitForWindowExposed(pages.control.get()));
    int asked = 0;
    connect(pages.control.get(), &TgwxCustomTabControl::OnChanging, [&asked] { ++asked; });
    pages.edit(DSM_EDIT);
    pages.control->setTabIndex(1);
    QCOMPARE(pages.control->activePage(), pages.sheets[1]); // not locked: LockAtEdit is off
    pages.control->LockAtEdit = true;
    QCOMPARE(asked, 1);
    // With the lock on, a click on tab 2 and SelectNextSheet both stay on sheet 1, and OnChanging
    // is not asked again.
    QTest::mouseClick(pages.control.get(), Qt::LeftButton, {}, pages.control->tabRect(2).center());
    QCOMPARE(pages.control->activePage(), pages.sheets[1]);
    pages.control->SelectNextSheet(true);
    QCOMPARE(pages.control->activePage(), pages.sheets[1]);
    QCOMPARE(asked, 1);
    // DSM_CUSTOM leaves the edit flag set (see editFlag), so setTabIndex(2) is still refused.
    // DSM_SAVE clears the flag, after which a click moves to sheet 2, showing it and hiding sheet
    // 1.
    pages.edit(DSM_CUSTOM);
    pages.control->setTabIndex(2);
    QCOMPARE(pages.control->tabIndex(), 1);
    pages.edit(DSM_SAVE);
    QTest::mouseClick(pages.control.get(), Qt::LeftButton, {}, pages.control->tabRect(2).center());
    QCOMPARE(pages.control->activePage(), pages.sheets[2]);
    QVERIFY(pages.sheets[2]->isVisible());
    QVERIFY(!pages.sheets[1]->isVisible());
}

void tst_Tabs::hiddenTabsRenumber() {
    // Hiding sheet 1's tab gives it tab index -1 and moves the later tabs down by one: 2 becomes 1
    // and 3 becomes 2. tabIndex follows the active page from 3 to 2.
    Pages pages(4);
    pages.control->setActivePage(pages.sheets[3]);
    QCOMPARE(pages.control->tabIndex(), 3);
    pages.sheets[1]->setTabVisible(false);
    QCOMPARE(pages.sheets[1]->tabIndex(), -1);
    QCOMPARE(pages.sheets[2]->tabIndex(), 1);
    QCOMPARE(pages.sheets[3]->tabIndex(), 2);
    QCOMPARE(pages.control->tabCount(), 3);
    QCOMPARE(pages.control->tabIndex(), 2); // still the active page's tab
    QCOMPARE(pages.control->activePage(), pages.sheets[3]);
    // A sheet whose tab is hidden shows without a tab.
    pages.control->setActivePage(pages.sheets[1]);
    QCOMPARE(pages.control->activePage(), pages.sheets[1]);
    QCOMPARE(pages.control->tabIndex(), -1);
    // A sheet of another page control is ignored.
    Pages others(1);
    pages.control->setActivePage(others.sheets[0]);
    QCOMPARE(pages.control->activePage(), pages.sheets[1]);
    // A destroyed active page leaves none.
    delete pages.sheets[1];
    QCOMPARE(pages.control->activePage(), nullptr);
    QCOMPARE(pages.control->pageCount(), 3);
}

void tst_Tabs::sheetColourTurnsColouredTabsOn() {
    Pages pages(2);
    TgwxPageControl& control = *pages.control;
    // While UseColoredTabs is off, the control passes its colour on to the sheets. Giving one
    // sheet its own colour turns coloured tabs on, and that tab carries the sheet's colour. From
    // then on, a new control colour no longer reaches sheets[1].
    control.setColor(QColor(10, 20, 30));
    QVERIFY(!control.UseColoredTabs);
    QCOMPARE(pages.sheets[1]->color(), QColor(10, 20, 30)); // passed on while not coloured
    pages.sheets[1]->setColor(QColor(200, 0, 0));
    QVERIFY(control.UseColoredTabs);
    QCOMPARE(control.tabs()[1].color, QColor(200, 0, 0));
    control.setColor(QColor(40, 40, 40));
    QCOMPARE(pages.sheets[1]->color(), QColor(200, 0, 0)); // kept once tabs are coloured
    control.setTabIndex(0);
    // With tab 0 current, a point 6 pixels in from tab 1's left edge and 5 below its centre must
    // show the sheet's red (red channel above 150).
    const QImage image = control.grab().toImage();
    const QRect tab = control.tabRect(1);
    QCOMPARE(image.pixelColor(tab.left() + 6, tab.center().y() + 5).red() > 150, true);
}

void tst_Tabs::pageIndexAndVisibleErrors() {
    Pages pages(3);
    // Moving sheet 2 to page index 0 puts it first, and the tab captions follow the new page
    // order.
    pages.sheets[2]->setPageIndex(0);
    QCOMPARE(pages.control->page(0), pages.sheets[2]);
    QCOMPARE(pages.control->tabs()[0].caption, u"三"_s);
    try {
        // With three pages the valid range is 0..2, so 3 throws std::out_of_range with the range
        // in its message.
        pages.sheets[0]->setPageIndex(3);
        QFAIL("moved beyond the last page");
    } catch (const std::out_of_range& error) {
        QCOMPARE(whatOf(error), u"3 is an invalid PageIndex value. PageIndex must be between 0 "
                                "and 2"_s);
    }
    try {
        // Setting a sheet's Visible through the property system throws std::logic_error.
        pages.sheets[0]->setProperty("Visible", true);
        QFAIL("a page's Visible changed");
    } catch (const std::logic_error& error) {
        QCOMPARE(whatOf(error), u"You cannot change the Visible property of a page"_s);
    }
}

void tst_Tabs::pageCycling() {
    Pages pages(4);
    // Sheet 2's tab is hidden. The control is put in a window so that it can be activated and a
    // line edit on sheet 0 can take focus.
    pages.sheets[2]->setTabVisible(false);
    QWidget window;
    pages.control->setParent(&window);
    auto* inside = new QLineEdit(pages.sheets[0]);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    inside->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Ctrl+Tab pressed in a child of sheet 0 still reaches the page control, and it moves to sheet
    // 1.
    QTest::keyClick(inside, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages.control->activePage(), pages.sheets[1]);
    QTest::keyClick(pages.control.get(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages.control->activePage(), pages.sheets[3]); // the hidden tab is passed over
    QTest::keyClick(pages.control.get(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages.control->activePage(), pages.sheets[0]);
    // Ctrl+Shift+Backtab goes backward, and from sheet 0 it wraps to the last sheet, 3.
    QTest::keyClick(pages.control.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages.control->activePage(), pages.sheets[3]);
    // From no sheet, forward gives the first sheet and backward the last. With the third argument
    // false, sheet 2 is returned even though its tab is hidden.
    QCOMPARE(pages.control->FindNextSheet(nullptr, true), pages.sheets[0]);
    QCOMPARE(pages.control->FindNextSheet(nullptr, false), pages.sheets[3]);
    QCOMPARE(pages.control->FindNextSheet(pages.sheets[1], true, false), pages.sheets[2]);
    // window is destroyed before pages and would delete its child. Detaching the control first
    // leaves it to the unique_ptr in pages alone.
    pages.control->setParent(nullptr);
}

// A page control from a form file: ActivePageDefault wins over the stored ActivePage, sheets
// hand their data source (or their focus panel's) to the editors placed directly on them.
void tst_Tabs::formFileHandsDataSourcesOn() {
    // The form declares ActivePage as tsFirst and ActivePageDefault as tsSecond. The checks below
    // expect tsSecond to be active and shown as tab 1, with tsFirst hidden.
    QWidget form;
    vcl::FormReader(&form).read(R"(<?xml version="1.0" encoding="UTF-8"?>
<form class="QWidget" name="Form">
  <object class="TDataSource" name="dtsMain"/>
  <object class="TDataSource" name="dtsDetail"/>
  <object class="TgwxPageControl" name="pcMain">
    <property name="Width">400</property>
    <property name="Height">200</property>
    <property name="ActivePage" ref="tsFirst"/>
    <property name="ActivePageDefault" ref="tsSecond"/>
    <object class="TgwxTabSheet" name="tsFirst">
      <property name="Caption">基本</property>
      <property name="DataSource" ref="dtsMain"/>
      <object class="TgwxDBTextEdit" name="edFirst">
        <property name="DataBinding"><property name="DataField">sName</property></property>
      </object>
    </object>
    <object class="TgwxTabSheet" name="tsSecond">
      <property name="Caption">明细</property>
      <object class="TgwxDBPanel" name="pnlDetail">
        <property name="DataSource" ref="dtsDetail"/>
      </object>
      <object class="TgwxDBTextEdit" name="edSecond">
        <property name="DataBinding"><property name="DataField">sCode</property></property>
      </object>
    </object>
  </object>
</form>)"_ba,
                                u"pages.xml"_s);
    auto* control = form.findChild<TgwxPageControl*>(u"pcMain"_s);
    auto* first = form.findChild<TgwxTabSheet*>(u"tsFirst"_s);
    auto* second = form.findChild<TgwxTabSheet*>(u"tsSecond"_s);
    QCOMPARE(control->pageCount(), 2);
    QCOMPARE(control->activePage(), second);
    QCOMPARE(control->tabIndex(), 1);
    QVERIFY(second->isVisibleTo(control));
    QVERIFY(!first->isVisibleTo(control));
    // The second sheet's DBPanel becomes its focus panel, and the sheet's data source is the
    // panel's dtsDetail even though the sheet sets no DataSource of its own.
    QCOMPARE(second->focusPanel(), form.findChild<TgwxDBPanel*>(u"pnlDetail"_s));
    QCOMPARE(second->dataSource(), form.findChild<data::TDataSource*>(u"dtsDetail"_s));
    // Each editor's binding takes the data source of the sheet it sits on: edFirst gets dtsMain,
    // and edSecond gets dtsDetail by way of the panel.
    const auto sourceOf = [&form](const QString& name) {
        return form.findChild<TgwxDBTextEdit*>(name)->dataBinding()->dataSource();
    };
    QCOMPARE(sourceOf(u"edFirst"_s), form.findChild<data::TDataSource*>(u"dtsMain"_s));
    QCOMPARE(sourceOf(u"edSecond"_s), form.findChild<data::TDataSource*>(u"dtsDetail"_s));
    QCOMPARE(control->contentsRect(), second->geometry());
    // A hidden page has the page area too, and follows it, so that its children are placed
    // against the right size.
    QCOMPARE(first->geometry(), control->contentsRect());
    // After setBounds resizes the control to 500 by 300, the hidden first sheet still matches the
    // new contentsRect.
    control->setBounds(QRect(0, 0, 500, 300));
    QCOMPARE(first->geometry(), control->contentsRect());
}

QTEST_MAIN(tst_Tabs)
#include "tst_tabs.moc"
