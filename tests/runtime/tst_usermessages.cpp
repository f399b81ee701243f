/*
 * Tests that turn message keys into user texts. The full lookup tries the form's own lines, then
 * the host's message lines, then the host dictionary, and falls back to the key itself. The short
 * lookup asks only the dictionary and falls back to a given default. Also covered: the built-in
 * text tables, the keys for relation operators, the printf-style formatter and its errors, and how
 * showUserMessage picks between a Yes/No question box and the host's plain display.
 * FakeMainFormControl serves as the host throughout, and BoxAnswerer answers any message box the
 * code opens.
 */
#include "BoxAnswerer.h"
#include "RuntimeFakes.h"
#include "runtime/DictionaryLookup.h"
#include "runtime/FormatText.h"
#include "runtime/TgwxFuntionClass.h"
#include "runtime/UserMessageDefaults.h"
#include "runtime/UserMessages.h"

#include <QTest>

using namespace qz;
using namespace qz::runtime;
using qz::test::BoxAnswerer;

class TestUserMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fullLookup_data();
    void fullLookup();
    void dictionaryIsAskedAfterLookupEvent();
    void dictionaryBinarySearch_data();
    void dictionaryBinarySearch();
    void shortLookup_data();
    void shortLookup();
    void shippedTexts_data();
    void shippedTexts();
    void relationKeys_data();
    void relationKeys();
    void format_data();
    void format();
    void formatErrors_data();
    void formatErrors();
    void questionAnswers_data();
    void questionAnswers();
    void messageWithoutQuestion();
};

// Each row gives form lines, host message lines and dictionary lines. Form and host lines are
// "Key=text" and are matched without regard to case. Dictionary lines carry the upper-cased key
// with the "USERMESSAGE." prefix. When withHost is false, neither host source is passed.
void TestUserMessages::fullLookup_data() {
    QTest::addColumn<QStringList>("form");
    QTest::addColumn<QStringList>("host");
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<bool>("withHost");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QStringList dictionary = {"USERMESSAGE.SAVESUCCEED=dictionary"};
    QTest::newRow("no source") << QStringList() << QStringList() << dictionary << true
                               << "LinkCodeIsNull"
                               << "LinkCodeIsNull";
    QTest::newRow("form first") << QStringList{"SaveSucceed=form"}
                                << QStringList{"SaveSucceed=host"} << dictionary << true
                                << "SaveSucceed"
                                << "form";
    QTest::newRow("form name without case") << QStringList{"SAVESUCCEED=form"} << QStringList()
                                            << QStringList() << true << "saveSucceed"
                                            << "form";
    // Only the first '=' splits a line, so "Key=a=b" yields "a=b".
    QTest::newRow("text after first equals")
        << QStringList{"Other=x", "Key=a=b"} << QStringList() << QStringList() << true << "Key"
        << "a=b";
    // A line with no '=' gives no text, so the lookup falls back to the key itself.
    QTest::newRow("line without equals")
        << QStringList{"Key"} << QStringList() << QStringList() << true << "Key"
        << "Key";
    // An empty form text counts as not found, so the lookup goes on to the host, whose
    // "saveSUCCEED" line matches despite its case.
    QTest::newRow("empty form text falls through")
        << QStringList{"SaveSucceed="} << QStringList{"saveSUCCEED=host"} << dictionary << true
        << "SaveSucceed"
        << "host";
    QTest::newRow("host second") << QStringList{"Other=x"} << QStringList{"SaveSucceed=host"}
                                 << dictionary << true << "SaveSucceed"
                                 << "host";
    QTest::newRow("dictionary third")
        << QStringList() << QStringList() << dictionary << true << "SaveSucceed"
        << "dictionary";
    QTest::newRow("dictionary upper-cases")
        << QStringList() << QStringList() << dictionary << true << "savesucceed"
        << "dictionary";
    QTest::newRow("no host: form only")
        << QStringList{"SaveSucceed=form"} << QStringList{"SaveSucceed=host"} << dictionary << false
        << "SaveSucceed"
        << "form";
    // Without a host, neither the host lines nor the dictionary are consulted, so the key comes
    // back unchanged.
    QTest::newRow("no host: key") << QStringList() << QStringList{"SaveSucceed=host"} << dictionary
                                  << false << "SaveSucceed"
                                  << "SaveSucceed";
    // A key that is already a sentence is simply returned as it is, because no source has it.
    QTest::newRow("finished sentence")
        << QStringList() << QStringList() << dictionary << true << "请先选择一条记录"
        << "请先选择一条记录";
}

void TestUserMessages::fullLookup() {
    QFETCH(QStringList, form);
    QFETCH(QStringList, host);
    QFETCH(QStringList, dictionary);
    QFETCH(bool, withHost);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    test::FakeMainFormControl mainFormControl;
    mainFormControl.messageTexts = host;
    mainFormControl.dictionary = dictionary;
    // The same host pointer goes to both calls, so the two functions are checked on identical
    // sources.
    QCOMPARE(userMessage(form, withHost ? &mainFormControl : nullptr, key), expected);
    // findUserMessage is empty exactly when userMessage falls back to the key; every row's
    // expected text differs from its key only when some source matched.
    QCOMPARE(findUserMessage(form, withHost ? &mainFormControl : nullptr, key).has_value(),
             expected != key);
}

// The fake host records each lookup event it receives. Here that is "UserMessage.SaveSucceed",
// with the prefix in mixed case, before the empty dictionary is asked.
void TestUserMessages::dictionaryIsAskedAfterLookupEvent() {
    test::FakeMainFormControl host;
    // The event's text is overwritten by the dictionary, which has no line for the key.
    QCOMPARE(userMessage({}, &host, "SaveSucceed"), "SaveSucceed");
    QCOMPARE(host.lookedUp, QStringList{"UserMessage.SaveSucceed"});
    // The short lookup returns the caller's default when the dictionary has no matching line.
    QCOMPARE(lookupUserMessage(&host, "Link", "连接"), "连接");
}

// The key is upper-cased before the search, so "a" finds "A=1". The rows probe the first, middle
// and last entries, a key between two entries and a key past the end. They also check that "m"
// does not match "M.N" merely because it is a prefix.
void TestUserMessages::dictionaryBinarySearch_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << "a"
                           << "1";
    QTest::newRow("middle") << "M.N"
                            << "middle";
    QTest::newRow("last") << "zz"
                          << "last";
    QTest::newRow("prefix of a longer key") << "m"
                                            << "";
    QTest::newRow("between") << "c"
                             << "";
    QTest::newRow("after the last") << "zzz"
                                    << "";
}

void TestUserMessages::dictionaryBinarySearch() {
    QFETCH(QString, key);
    QFETCH(QString, expected);
    test::FakeMainFormControl host;
    // The lines are in ascending key order, which the positions probed above depend on.
    host.dictionary = {"A=1", "B=2", "D=4", "M.N=middle", "M.O=next", "Q=", "X=x", "ZZ=last"};
    QCOMPARE(lookupDictionaryText(host, key), expected);
}

void TestUserMessages::shortLookup_data() {
    QTest::addColumn<bool>("withHost");
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<QString>("expected");
    // With no host the default "连接" is used even though a dictionary is present.
    QTest::newRow("no host") << false << QStringList{"USERMESSAGE.LINK=Link"} << "连接";
    QTest::newRow("dictionary") << true << QStringList{"USERMESSAGE.LINK=Link"} << "Link";
    // "LINKS" does not match the key "LINK", so a whole-key match is required.
    QTest::newRow("not in dictionary") << true << QStringList{"USERMESSAGE.LINKS=x"} << "连接";
}

void TestUserMessages::shortLookup() {
    QFETCH(bool, withHost);
    QFETCH(QStringList, dictionary);
    QFETCH(QString, expected);
    test::FakeMainFormControl host;
    host.dictionary = dictionary;
    // The host message lines hold a "Link" text that never shows up in any expected value, proving
    // the short lookup skips them.
    host.messageTexts = {"Link=host texts are not asked"};
    QCOMPARE(lookupUserMessage(withHost ? &host : nullptr, "Link", "连接"), expected);
}

// The grid column picks between the two built-in tables, gridMessages and searchPanelMessages. An
// empty expected string means the key is absent from that table.
void TestUserMessages::shippedTexts_data() {
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("search caption") << false << "SearchCaption"
                                    << "查询...";
    // The caption keeps its ideographic spaces (U+3000), so the table text is not trimmed.
    QTest::newRow("ideographic spaces") << false << "SearchConditionCaption"
                                        << "\u3000条件\u3000";
    QTest::newRow("search field empty") << false << "FieldCantNull"
                                        << "字段[%s]不能为空！";
    QTest::newRow("no condition") << false << "ConditionCantNull"
                                  << "请输入条件";
    QTest::newRow("IN") << false << "IN"
                        << "IN";
    QTest::newRow("not shipped") << false << "SaveSucceed"
                                 << "";
    QTest::newRow("grid menu") << true << "ApplyBatchUpdate"
                               << "应用批处理(&A)";
    QTest::newRow("grid filter") << true << "ExportGridToExcelFilter"
                                 << "Excel文件(*.xlsx)|*.xlsx";
    QTest::newRow("grid has no search texts") << true << "SearchCaption"
                                              << "";
}

void TestUserMessages::shippedTexts() {
    QFETCH(bool, grid);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const auto text = grid ? shippedText(gridMessages, key) : shippedText(searchPanelMessages, key);
    // Absent keys come back as an empty optional, which this check turns into the empty expected
    // string.
    QCOMPARE(text.value_or(QString()), expected);
    QCOMPARE(text.has_value(), !expected.isEmpty());
}

// Each comparison operator maps to a message key; "Like" maps to itself.
void TestUserMessages::relationKeys_data() {
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("key");
    QTest::newRow("=") << "="
                       << "Equal";
    QTest::newRow("<>") << "<>"
                        << "NotEqual";
    QTest::newRow(">") << ">"
                       << "More";
    QTest::newRow(">=") << ">="
                        << "MoreOrEqual";
    QTest::newRow("<") << "<"
                       << "Less";
    QTest::newRow("<=") << "<="
                        << "LessOrEqual";
    QTest::newRow("Like") << "Like"
                          << "Like";
}

void TestUserMessages::relationKeys() {
    QFETCH(QString, relation);
    QFETCH(QString, key);
    QCOMPARE(relationMessageKey(relation), key);
}

// Formatting is printf-like: %s takes any argument, %d an integer and %% a literal percent.
// Arguments are used in order.
void TestUserMessages::format_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "字段[%s]不能为空！" << QVariantList{"名称"} << "字段[名称]不能为空！";
    // %s also accepts the integer 1, giving "a-1".
    QTest::newRow("two") << "%s-%s" << QVariantList{"a", 1} << "a-1";
    QTest::newRow("integer") << "%d rows" << QVariantList{12} << "12 rows";
    QTest::newRow("percent") << "100%%" << QVariantList() << "100%";
    // Arguments beyond the last placeholder are ignored.
    QTest::newRow("arguments left over") << "x" << QVariantList{1} << "x";
}

void TestUserMessages::format() {
    QFETCH(QString, format);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(formatText(format, arguments), expected);
}

// Each row must throw FormatError: too few arguments, text given to %d, an unknown conversion such
// as "%完", or a '%' ending the format.
void TestUserMessages::formatErrors_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("arguments");
    QTest::newRow("missing argument") << "%s and %s" << QVariantList{"a"};
    QTest::newRow("text for integer") << "%d" << QVariantList{"a"};
    QTest::newRow("unknown") << "50%完成" << QVariantList{"a"};
    QTest::newRow("trailing percent") << "50%" << QVariantList();
}

void TestUserMessages::formatErrors() {
    QFETCH(QString, format);
    QFETCH(QVariantList, arguments);
    QVERIFY_THROWS_EXCEPTION(FormatError, formatText(format, arguments));
}

// A box closed without a button (NoButton) counts as "no", the same as the No button.
void TestUserMessages::questionAnswers_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
    QTest::newRow("closed") << int(QMessageBox::NoButton) << false;
}

void TestUserMessages::questionAnswers() {
    QFETCH(int, button);
    QFETCH(bool, answer);
    test::FakeMainFormControl host;
    test::FakeFunctionOwner owner;
    owner.host = &host;
    // The question text comes from the owner's userMessageInfo lines, which act as the form lines
    // in the lookup.
    owner.userMessageInfo = {"DeleteSingle=删除这一行吗？"};
    TgwxFuntionClass functions(&owner);
    BoxAnswerer answerer{QMessageBox::StandardButton(button)};
    // given starts opposite to the expected answer, so the comparison proves showUserMessage wrote
    // it.
    bool given = !answer;
    showUserMessage(functions, "DeleteSingle", given, true);
    QCOMPARE(given, answer);
    QVERIFY(answerer.seen().opened);
    QCOMPARE(answerer.seen().text, "删除这一行吗？");
    QCOMPARE(answerer.seen().caption, "SystemInformation");
    // A question shows exactly Yes and No under the caption "SystemInformation".
    QCOMPARE(answerer.seen().buttons, QMessageBox::Yes | QMessageBox::No);
    // A question goes through the message box only; nothing is passed to the host's display.
    QVERIFY(host.shown.isEmpty());
}

void TestUserMessages::messageWithoutQuestion() {
    test::FakeMainFormControl host;
    test::FakeFunctionOwner owner;
    owner.host = &host;
    host.messageTexts = {"SaveSucceed=保存成功"};
    TgwxFuntionClass functions(&owner);
    bool answer = true;
    // With question false, the text from the host lines goes to the host's display, and answer
    // keeps its value of true.
    showUserMessage(functions, "SaveSucceed", answer, false);
    QVERIFY(answer);
    QCOMPARE(host.shown, QStringList{"保存成功"});
}

QTEST_MAIN(TestUserMessages)
#include "tst_usermessages.moc"
