/*
 * Tests the helper functions class when no database is involved. Message boxes come from host
 * texts, BoxAnswerer clicks a chosen button and records what was shown, and BoxRecorder checks
 * that nothing was shown. Other tests cover the user and factory IDs, the local sequential GUID
 * layout, the local time fallback, and the static text and XML helpers. init rebuilds the fake
 * host before each test; m_owner keeps pointing at it because the fake host is reassigned in
 * place. Every call is also tried with a null owner or an owner without a host.
 */
#include "BoxAnswerer.h"
#include "BoxRecorder.h"
#include "RuntimeFakes.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/SequentialGuid.h"
#include "runtime/FormatText.h"
#include "runtime/TgwxFuntionClass.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTest>

using namespace qz;
using namespace qz::runtime;
using qz::test::BoxAnswerer;
using qz::test::BoxRecorder;

namespace {

// Upper-case hex GUID in braces, grouped 8-4-4-4-12.
const QRegularExpression guidPattern(
    QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));

// Chooses which of the four box functions show calls, so one data table covers them all.
enum class Box { Information, InformationFmt, Question, Warning };

int show(const TgwxFuntionClass& functions, Box box, const QString& key, const QString& caption,
         int buttons) {
    switch (box) {
    case Box::Information:
        return functions.ShowInformation(key, caption, buttons);
    case Box::InformationFmt:
        // The formatted box always gets the single argument "x", which fills the %s in the Fmt
        // text.
        return functions.ShowInformationFmt(key, {"x"}, caption, buttons);
    case Box::Question:
        return functions.ShowQuestion(key, caption, buttons);
    case Box::Warning:
        return functions.ShowWarning(key, caption, buttons);
    }
    // Only reached for a value outside the enum.
    return 0;
}

} // namespace

class TestFuntionClass : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void boxes_data();
    void boxes();
    void noFormControl_data();
    void noFormControl();
    void formatMismatchShowsNothing();
    void showMessage();
    void currentUser();
    void localGuidLayout();
    void localCombGuidWithoutConnection();
    void localServerTimeWithoutConnection();
    void cleanText_data();
    void cleanText();
    void shortClassName();
    void findOrAddNode();

private:
    // Reassigned in init rather than replaced, so the pointer stored in m_owner stays valid.
    test::FakeMainFormControl m_host;
    test::FakeFunctionOwner m_owner;
};

void TestFuntionClass::init() {
    m_host = test::FakeMainFormControl();
    // Texts are key=text entries; a key with no entry is shown as the key itself.
    m_host.messageTexts = {"Ask=问题", "Fmt=值 %s", "SystemWarning=警告", "Information=信息"};
    m_owner.host = &m_host;
}

void TestFuntionClass::boxes_data() {
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("captionKey");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("shownButtons");

    // The rows give the buttons argument as a code: 0 shows Ok, 1 shows Ok and Cancel, 4 shows Yes
    // and No. The result column is the number returned for the clicked button: Ok 1, Cancel 2, Yes
    // 6, No 7.
    const int ok = QMessageBox::Ok;
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("information ok") << Box::Information << "Ask"
                                    << "" << 0 << ok << 1 << "问题"
                                    << "SystemInformation" << int(QMessageBox::Information) << ok;
    // A caption key of only spaces counts as empty, so the default caption is used.
    QTest::newRow("blank caption key")
        << Box::Information << "Ask"
        << "   " << 1 << int(QMessageBox::Cancel) << 2 << "问题"
        << "SystemInformation" << int(QMessageBox::Information) << okCancel;
    // A non-empty caption key is looked up: Information gives its text from the host.
    QTest::newRow("caption looked up") << Box::Information << "Ask"
                                       << "Information" << 4 << int(QMessageBox::Yes) << 6 << "问题"
                                       << "信息" << int(QMessageBox::Information) << yesNo;
    QTest::newRow("formatted") << Box::InformationFmt << "Fmt"
                               << "" << 0 << ok << 1 << "值 x"
                               << "SystemInformation" << int(QMessageBox::Information) << ok;
    QTest::newRow("question no") << Box::Question << "Ask"
                                 << "" << 4 << int(QMessageBox::No) << 7 << "问题"
                                 << "SystemQuestion" << int(QMessageBox::Question) << yesNo;
    QTest::newRow("question ok") << Box::Question << "Ask"
                                 << "Information" << 1 << ok << 1 << "问题"
                                 << "信息" << int(QMessageBox::Question) << okCancel;
    // Unknown has no text and is shown as is, while the warning's default caption SystemWarning
    // does have a text. SystemInformation and SystemQuestion have none, so they appear literally
    // in the other rows.
    QTest::newRow("warning") << Box::Warning << "Unknown"
                             << "" << 0 << ok << 1 << "Unknown"
                             << "警告" << int(QMessageBox::Warning) << ok;
}

void TestFuntionClass::boxes() {
    QFETCH(Box, box);
    QFETCH(QString, key);
    QFETCH(QString, captionKey);
    QFETCH(int, buttons);
    QFETCH(int, click);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(int, shownButtons);
    const TgwxFuntionClass functions(&m_owner);
    // Answers the box with the given button while in scope and keeps what the box was shown with.
    const BoxAnswerer answerer{QMessageBox::StandardButton(click)};
    QCOMPARE(show(functions, box, key, captionKey, buttons), result);
    const BoxAnswerer::Seen& seen = answerer.seen();
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(int(seen.buttons), shownButtons);
    // Every box is expected to stay on top.
    QVERIFY(seen.onTop);
    // The first button is the default.
    QVERIFY(seen.defaultButton == QMessageBox::Ok || seen.defaultButton == QMessageBox::Yes);
}

void TestFuntionClass::noFormControl_data() {
    QTest::addColumn<Box>("box");
    QTest::newRow("information") << Box::Information;
    QTest::newRow("formatted") << Box::InformationFmt;
    QTest::newRow("question") << Box::Question;
    QTest::newRow("warning") << Box::Warning;
}

void TestFuntionClass::noFormControl() {
    QFETCH(Box, box);
    const TgwxFuntionClass functions(nullptr);
    const BoxRecorder recorder;
    // Without an owner, every box function returns -1 and shows nothing.
    QCOMPARE(show(functions, box, "Ask", "", 4), -1);
    QVERIFY(recorder.shown().isEmpty());
}

void TestFuntionClass::formatMismatchShowsNothing() {
    const TgwxFuntionClass functions(&m_owner);
    const BoxRecorder recorder;
    // The Fmt text needs one argument and none is given, so FormatError is thrown before any box
    // appears.
    QVERIFY_THROWS_EXCEPTION(FormatError, functions.ShowInformationFmt("Fmt", {}));
    QVERIFY(recorder.shown().isEmpty());
}

void TestFuntionClass::showMessage() {
    TgwxFuntionClass(&m_owner).ShowMessage("Ask");
    TgwxFuntionClass(&m_owner).ShowMessage("NoText");
    // The host shows the looked-up text, and a key with no text is shown unchanged.
    QCOMPARE(m_host.shown, (QStringList{"问题", "NoText"}));

    test::FakeFunctionOwner withoutHost;
    TgwxFuntionClass(&withoutHost).ShowMessage("Ask");
    TgwxFuntionClass(nullptr).ShowMessage("Ask");
    // An owner without a host and a null owner both show nothing and do not fail.
    QCOMPARE(m_host.shown.size(), 2);
}

void TestFuntionClass::currentUser() {
    m_host.user.userId = "admin";
    m_host.user.factoryId = "F01";
    const TgwxFuntionClass functions(&m_owner);
    QCOMPARE(functions.GetUserID(), "admin");
    QCOMPARE(functions.GetFactoryID(), "F01");

    test::FakeFunctionOwner withoutHost;
    // Without a host, both IDs are empty strings.
    QCOMPARE(TgwxFuntionClass(&withoutHost).GetUserID(), "");
    QCOMPARE(TgwxFuntionClass(nullptr).GetFactoryID(), "");
}

void TestFuntionClass::localGuidLayout() {
    // 45290 days after 1900-01-01; at noon (0.5 + 2) * 10^9 = 2,500,000,000.
    const QString guid = db::newSequentialGuid(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    QVERIFY(guidPattern.match(guid).hasMatch());
    // The last twelve hex digits are four for the day count and eight for the time of day.
    QCOMPARE(guid.mid(25, 12), QString("B0EA") + "9502F900");
    const QString midnight = db::newSequentialGuid(QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
    // One day after the start gives day group 0001, and midnight leaves only the constant 2 * 10^9
    // of the same rule.
    QCOMPARE(midnight.mid(25, 12), QString("0001") + "77359400");
}

void TestFuntionClass::localCombGuidWithoutConnection() {
    const QString before = db::newSequentialGuid().mid(25, 12);
    const QString guid = TgwxFuntionClass(&m_owner).NewCombGUID();
    const QString after = db::newSequentialGuid().mid(25, 12);
    QVERIFY(guidPattern.match(guid).hasMatch());
    // Fixed-width upper-case hex compares like numbers, day group first, so the local generator's
    // tail must lie between the two samples.
    QVERIFY(guid.mid(25, 12) >= before && guid.mid(25, 12) <= after);
    QVERIFY(guidPattern.match(TgwxFuntionClass(nullptr).NewCombGUID()).hasMatch());
}

void TestFuntionClass::localServerTimeWithoutConnection() {
    const QDateTime before = QDateTime::currentDateTime();
    // Without a connection, the server time falls back to this computer's clock.
    const QDateTime time = TgwxFuntionClass(nullptr).GetServerDateTime();
    QVERIFY(time >= before && time <= QDateTime::currentDateTime());
    QCOMPARE(TgwxFuntionClass(&m_owner).GetServerDate(), QDate::currentDate());
}

void TestFuntionClass::cleanText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // CR and LF are each replaced by a space, so an inner CR LF becomes two spaces.
    QTest::newRow("inner CR LF") << "a\r\nb"
                                 << "a  b";
    // The text is trimmed before line breaks are replaced, so the trailing CR LF vanishes and only
    // the inner LF becomes a space.
    QTest::newRow("trailing CR LF trimmed first") << "  a\nb\r\n"
                                                  << "a b";
    QTest::newRow("lone CR") << "a\rb"
                             << "a b";
    QTest::newRow("tab trimmed") << "\ta b\t"
                                 << "a b";
    // The ideographic space is neither trimmed nor replaced.
    QTest::newRow("ideographic space kept") << "\u3000a\u3000"
                                            << "\u3000a\u3000";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFuntionClass::cleanText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TgwxFuntionClass::CleanText(text), expected);
}

void TestFuntionClass::shortClassName() {
    data::TgwxDataSet dataSet;
    // The first letter of the class name is dropped: TgwxDataSet gives gwxDataSet and QObject
    // gives Object.
    QCOMPARE(TgwxFuntionClass::GetShortClassName(&dataSet), "gwxDataSet");
    QObject object;
    QCOMPARE(TgwxFuntionClass::GetShortClassName(&object), "Object");
    // A null object gives an empty name.
    QCOMPARE(TgwxFuntionClass::GetShortClassName(nullptr), "");
}

void TestFuntionClass::findOrAddNode() {
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<Form><Grid a=\"1\"/></Form>")));
    const QDomElement root = document.documentElement();
    // An existing direct child is found by its tag name, with its attributes intact.
    QCOMPARE(TgwxFuntionClass::FindOrAddNode(root, "Grid", false).attribute("a"), "1");
    QVERIFY(TgwxFuntionClass::FindOrAddNode(root, "Search", false).isNull());
    // An empty name or a null parent gives a null element even when adding is allowed.
    QVERIFY(TgwxFuntionClass::FindOrAddNode(root, "", true).isNull());
    QVERIFY(TgwxFuntionClass::FindOrAddNode(QDomNode(), "Grid", true).isNull());
    const QDomElement added = TgwxFuntionClass::FindOrAddNode(root, "Search", true);
    QCOMPARE(added.tagName(), "Search");
    QCOMPARE(added.parentNode(), QDomNode(root));
    // Asking again returns the element added before instead of adding a second one.
    QCOMPARE(TgwxFuntionClass::FindOrAddNode(root, "Search", true), added);
    QCOMPARE(root.elementsByTagName("Search").size(), 1);
    // A document works as the parent too, and its root element is found.
    QCOMPARE(TgwxFuntionClass::FindOrAddNode(document, "Form", true), root);
}

QTEST_MAIN(TestFuntionClass)
#include "tst_funtionclass.moc"
