// The tab controls: selection and keyboard rules, the edit lock flag, the shape cache.
#include "controls/tabs/TabNavigation.h"
#include "controls/tabs/TgwxTabRegionCache.h"
#include "platform/messages/TgwxMessage.h"

#include <QTest>

using namespace qz;
using namespace qz::controls;
using namespace qz::messages;

namespace {

// Tabs written as letters: a allowed, d disabled, h hidden.
QList<TabState> tabsOf(const char* letters) {
    QList<TabState> tabs;
    for (const char* letter = letters; *letter; ++letter)
        tabs.append({*letter != 'h', *letter != 'd'});
    return tabs;
}

} // namespace

class tst_Tabs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void indexOutOfRange();
    void editFlag();
    void regionCache();
    void regionCacheCapacity();
};

void tst_Tabs::keys_data() {
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("target");
    const int standard = tabs::tsStandard;
    const int reverse = tabs::tsReverse;
    QTest::newRow("Home skips a disabled first tab")
        << "daa" << standard << int(Qt::Key_Home) << 2 << 1;
    QTest::newRow("End skips a hidden last tab") << "aah" << standard << int(Qt::Key_End) << 0 << 1;
    QTest::newRow("Right wraps to the first") << "aaa" << standard << int(Qt::Key_Right) << 2 << 0;
    QTest::newRow("Down moves forward") << "aaa" << standard << int(Qt::Key_Down) << 0 << 1;
    QTest::newRow("Left moves back") << "aaa" << standard << int(Qt::Key_Left) << 1 << 0;
    QTest::newRow("reverse: Left wraps forward") << "aaa" << reverse << int(Qt::Key_Left) << 2 << 0;
    QTest::newRow("reverse: Right moves back") << "aaa" << reverse << int(Qt::Key_Right) << 0 << 2;
    QTest::newRow("skips disabled and hidden")
        << "adha" << standard << int(Qt::Key_Right) << 0 << 3;
    QTest::newRow("the only allowed tab stays")
        << "dad" << standard << int(Qt::Key_Right) << 1 << 1;
    QTest::newRow("from none forward: the first")
        << "aaa" << standard << int(Qt::Key_Right) << -1 << 0;
    QTest::newRow("from none backward: the last")
        << "aaa" << standard << int(Qt::Key_Left) << -1 << 2;
    QTest::newRow("no allowed tab") << "dh" << standard << int(Qt::Key_Home) << -1 << -1;
    QTest::newRow("other keys leave it") << "aaa" << standard << int(Qt::Key_A) << 1 << 1;
}

void tst_Tabs::keys() {
    QFETCH(QString, tabs);
    QFETCH(int, sequence);
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(int, target);
    const TabNavigation navigation(tabsOf(qPrintable(tabs)));
    QCOMPARE(navigation.target(key, current, tabs::TgwxTabSequence(sequence)), target);
}

void tst_Tabs::indexOutOfRange() {
    const TabNavigation navigation(tabsOf("aaa"));
    QCOMPARE(navigation.clamped(5), -1);
    QCOMPARE(navigation.clamped(-3), -1);
    QCOMPARE(navigation.clamped(2), 2);
    QVERIFY(!TabNavigation(tabsOf("ad")).allowed(1));
    QVERIFY(!TabNavigation(tabsOf("ah")).allowed(1));
}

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
    cache.regionFor(a, make);
    QCOMPARE(made, 2);
    QCOMPARE(cache.rects(), (QList<QRect>{a, b}));
    cache.regionFor(c, make);
    QCOMPARE(made, 3);
    QCOMPARE(cache.rects(), (QList<QRect>{c, a}));
    cache.setCapacity(TgwxTabRegionCache::KeepAll);
    cache.regionFor(b, make);
    QCOMPARE(cache.count(), 3);
    cache.setCapacity(1);
    QCOMPARE(cache.rects(), QList<QRect>{b});
}

void tst_Tabs::regionCacheCapacity() {
    TgwxTabRegionCache cache;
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

QTEST_MAIN(tst_Tabs)
#include "tst_tabs.moc"
