/*
 * Tests ScrambleText in both directions. Scrambling is expected to turn text into uppercase hex,
 * with two leading digits plus two per GBK byte, and descrambling with the same key must give the
 * text back. Scrambling one text twice should give differing results. An empty key is expected to
 * act as defaultScrambleKey(), a wrong key must not recover the text, one fixed hex string must
 * descramble to a known result, and any non-hex character in the input to descrambling must throw
 * ConversionError.
 */
#include "QzCommon.h"
#include "codec/GbkCodec.h"

#include <QRegularExpression>
#include <QTest>

using namespace qz::common;

class TestQzCommon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void scramblingVaries();
    void emptyKeyMeansDefaultKey();
    void otherKeyGivesOtherText();
    void knownScrambledText();
    void notHexIsAnError_data();
    void notHexIsAnError();
};

void TestQzCommon::scrambleRoundTrip_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("key");
    QTest::newRow("abc") << "abc"
                         << "KMZRVQEJNYX";
    QTest::newRow("longer than the key") << "a password longer than its key"
                                         << "KEY";
    QTest::newRow("chinese") << "管理员密码"
                             << "KMZRVQEJNYX";
    QTest::newRow("empty") << ""
                           << "KMZRVQEJNYX";
}

void TestQzCommon::scrambleRoundTrip() {
    QFETCH(QString, plain);
    QFETCH(QString, key);
    const QString scrambled = ScrambleText(plain, key, true);
    // Two hex digits per GBK byte plus two more: abc is 3 bytes, giving 8 digits; the five Chinese
    // characters are 2 GBK bytes each, giving 22; the empty text gives 2.
    QCOMPARE(scrambled.size(), 2 + 2 * qz::codec::toGbk(plain).size());
    QVERIFY(scrambled.contains(QRegularExpression(QStringLiteral("^[0-9A-F]+$"))));
    QCOMPARE(ScrambleText(scrambled, key, false), plain);
}

void TestQzCommon::scramblingVaries() {
    const QString first = ScrambleText(QStringLiteral("abc"), QStringLiteral("K"), true);
    QCOMPARE(first.size(), 8);
    bool differs = false;
    // Output is expected to vary between calls, so up to 20 tries are made, because one comparison
    // alone could match by chance.
    for (int i = 0; i < 20 && !differs; ++i)
        differs = ScrambleText(QStringLiteral("abc"), QStringLiteral("K"), true) != first;
    QVERIFY(differs);
}

void TestQzCommon::emptyKeyMeansDefaultKey() {
    const QString scrambled = ScrambleText(QStringLiteral("secret"), QString(), true);
    QCOMPARE(ScrambleText(scrambled, defaultScrambleKey(), false), QStringLiteral("secret"));
}

void TestQzCommon::otherKeyGivesOtherText() {
    const QString scrambled =
        ScrambleText(QStringLiteral("secret"), QStringLiteral("KMZRVQEJNYX"), true);
    QVERIFY(ScrambleText(scrambled, QStringLiteral("YBQUMFEK"), false) != QStringLiteral("secret"));
}

void TestQzCommon::knownScrambledText() {
    // Start value 0x10 and key "A" (65): ((16 + 97) mod 255) xor 65 = 113 xor 65 = 0x30, then
    // ((48 + 98) mod 255) xor 65 = 146 xor 65 = 0xD3.
    QCOMPARE(ScrambleText(QStringLiteral("1030D3"), QStringLiteral("A"), false),
             QStringLiteral("ab"));
}

void TestQzCommon::notHexIsAnError_data() {
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("letters") << "10ZZ";
    QTest::newRow("sign") << "10-1";
    QTest::newRow("plus") << "+F30";
    QTest::newRow("blank") << "10 1";
}

void TestQzCommon::notHexIsAnError() {
    QFETCH(QString, scrambled);
    // The rows cover a letter beyond F, a minus sign, a plus sign and a blank.
    QVERIFY_THROWS_EXCEPTION(ConversionError, ScrambleText(scrambled, QStringLiteral("A"), false));
}

QTEST_GUILESS_MAIN(TestQzCommon)
#include "tst_qzcommon.moc"
