/*
 * Checks the pinyin-initials conversion and the tables behind it. The data-driven initials test
 * passes text, a flag word and a length cap to TgwxFuntionClass::GetPinyinInitials and compares
 * the result. Its rows show flag 1 spelling whole syllables, flag 2 marking characters without a
 * reading as '?', flag 4 keeping ASCII and full-width signs, and any negative flag giving an empty
 * result. The other tests read the syllable list and reading table directly, and look characters
 * up through their two GBK bytes.
 */
#include "platform/codec/GbkCodec.h"
#include "runtime/PinyinInitials.h"
#include "runtime/PinyinTable.h"
#include "runtime/TgwxFuntionClass.h"

#include <QTest>

using namespace qz::runtime;

class TestPinyinInitials : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initials_data();
    void initials();
    void syllableList();
    void readingTableCoverage();
    void readingsOfExamples_data();
    void readingsOfExamples();
    void numeralRowWithoutNumeral();
};

void TestPinyinInitials::initials_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    // With flag 4, 中国ab1 gives Z and G followed by the upper-cased AB1. With flag 1, the same two
    // characters spell ZHONG and GUO in full.
    QTest::newRow("filter editor") << "中国ab1" << 4 << 255 << "ZGAB1";
    QTest::newRow("whole syllables") << "中国" << 1 << 255 << "ZHONGGUO";
    QTest::newRow("examples") << "啊中国张行" << 0 << 255 << "AZGZH";
    QTest::newRow("examples whole") << "啊中国张行" << 1 << 255 << "AZHONGGUOZHANGHANG";
    QTest::newRow("longest syllable") << "双" << 1 << 255 << "SHUANG";
    QTest::newRow("ascii upper-cased") << "abc-1 x" << 0 << 255 << "ABC1X";
    QTest::newRow("ascii kept") << "abc-1 x" << 4 << 255 << "ABC-1 X";
    QTest::newRow("no reading dropped") << "中あ国" << 0 << 255 << "ZG";
    QTest::newRow("no reading marked") << "中あ国" << 2 << 255 << "Z?G";
    QTest::newRow("no reading whole") << "中あ" << 3 << 255 << "ZHONG?";
    QTest::newRow("ideographic comma dropped even when keeping") << "中、国" << 4 << 255 << "ZG";
    QTest::newRow("ideographic comma marked") << "中、国" << 2 << 255 << "Z?G";
    QTest::newRow("negative flags") << "中国" << -1 << 255 << "";
    // The cap counts output letters, not source characters. A cap of 3 keeps ZHR of 中华人民共和国, and a
    // cap of 7 cuts the whole-syllable ZHONGGUO to ZHONGGU.
    QTest::newRow("cut") << "中华人民共和国" << 0 << 3 << "ZHR";
    QTest::newRow("cut whole syllable") << "中国" << 1 << 7 << "ZHONGGU";
    QTest::newRow("zero length") << "中国" << 0 << 0 << "";
    QTest::newRow("empty") << "" << 7 << 255 << "";
    // Numbered forms give their value as digits, so ⅰⅹ reads as 1 followed by 10.
    QTest::newRow("small roman") << "ⅰⅹ" << 0 << 255 << "110";
    QTest::newRow("full stop") << "⒈⒛" << 0 << 255 << "120";
    QTest::newRow("parenthesised") << "⑴⑿⒇" << 0 << 255 << "11220";
    QTest::newRow("circled") << "①⑩" << 0 << 255 << "110";
    QTest::newRow("ideographic parenthesised") << "㈠㈩" << 0 << 255 << "110";
    QTest::newRow("capital roman") << "ⅠⅫ" << 0 << 255 << "112";
    // ASCII letters are upper-cased, but full-width letters keep their case when narrowed, so ｃ
    // gives c.
    QTest::newRow("full-width keeps case") << "ＡＢｃ１" << 0 << 255 << "ABc1";
    QTest::newRow("full-width sign dropped") << "Ａ＃" << 0 << 255 << "A";
    QTest::newRow("full-width sign kept") << "Ａ＃，" << 4 << 255 << "A#,";
    // Greek letters are transliterated whatever the flags, some to two letters: Θ gives TH, Ψ PS,
    // φ PH and χ KH.
    QTest::newRow("greek capitals") << "ΑΘΨΩ" << 0 << 255 << "ATHPSO";
    QTest::newRow("greek small") << "αβγθφχω" << 0 << 255 << "ABGTHPHKHO";
    QTest::newRow("greek keeps no flag") << "Α" << 7 << 255 << "A";
}

void TestPinyinInitials::initials() {
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    QCOMPARE(TgwxFuntionClass::GetPinyinInitials(text, flags, maxLength), expected);
}

void TestPinyinInitials::syllableList() {
    using pinyin::syllables;
    // Positions 0 to 392 hold the main syllables and position 393 is an empty entry. The extra
    // syllables follow from 394.
    QCOMPARE(QString(syllables[0]), "a");
    QCOMPARE(QString(syllables[5]), "ba");
    QCOMPARE(QString(syllables[392]), "zuo");
    QCOMPARE(QString(syllables[393]), "");
    const QStringList extras = {"ei", "m", "n", "dia", "cen", "nou", "jv", "qv", "xv", "lv", "nv"};
    for (qsizetype i = 0; i < extras.size(); ++i)
        QCOMPARE(QString(syllables[394 + std::size_t(i)]), extras[i]);
    // A strictly rising order over the main part rules out duplicates. The message names the
    // syllable that breaks the order.
    for (std::size_t i = 1; i < 393; ++i)
        QVERIFY2(qstrcmp(syllables[i - 1], syllables[i]) < 0, syllables[i]);
    for (const char* syllable : syllables) {
        // Every entry must be lower case and at most six letters long; the shuang row of the
        // initials test reaches that length.
        QVERIFY(qstrlen(syllable) <= 6);
        QCOMPARE(QByteArray(syllable).toLower(), QByteArray(syllable));
    }
}

void TestPinyinInitials::readingTableCoverage() {
    const auto held = std::count_if(pinyin::readingTable.begin(), pinyin::readingTable.end(),
                                    [](std::uint16_t number) { return number != 0; });
    QVERIFY2(held > 20000, QByteArray::number(qint64(held)));
    for (const std::uint16_t number : pinyin::readingTable)
        QVERIFY(number <= pinyin::syllableCount && number != 394);
}

void TestPinyinInitials::readingsOfExamples_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("syllable");
    QTest::newRow("a") << "啊"
                       << "a";
    QTest::newRow("zhong") << "中"
                           << "zhong";
    QTest::newRow("guo") << "国"
                         << "guo";
    QTest::newRow("zhang") << "张"
                           << "zhang";
    QTest::newRow("hang") << "行"
                          << "hang";
    QTest::newRow("lv") << "吕"
                        << "lv";
    QTest::newRow("nv") << "女"
                        << "nv";
    QTest::newRow("extension character") << "堃"
                                         << "kun";
}

void TestPinyinInitials::readingsOfExamples() {
    QFETCH(QString, character);
    QFETCH(QString, syllable);
    const QByteArray bytes = qz::codec::toGbk(character);
    // Each example must encode to exactly two bytes, a lead byte and a trail byte, for
    // syllableNumber.
    QCOMPARE(bytes.size(), 2);
    const std::uint16_t number = pinyin::syllableNumber(static_cast<unsigned char>(bytes[0]),
                                                        static_cast<unsigned char>(bytes[1]));
    // syllableNumber returns zero for no reading and a one-based number otherwise, hence the minus
    // one below.
    QVERIFY(number > 0);
    QCOMPARE(QString(pinyin::syllables[number - 1u]), syllable);
}

void TestPinyinInitials::numeralRowWithoutNumeral() {
    // A code of the numeral row below its numerals, if this GBK converter can spell one.
    const QString character = qz::codec::fromGbkLossy(QByteArray("\xA2\x41"));
    // The bytes are round-tripped, and the test is skipped rather than failed when the converter
    // gives back something else.
    if (qz::codec::toGbkLossy(character) != QByteArray("\xA2\x41"))
        QSKIP("the GBK converter has no character for A241");
    // Such a character counts as having no reading: flag 2 marks it, and flag 4, which keeps
    // signs, still drops it.
    QCOMPARE(pinyinInitials(character, 2, 255), "?");
    QCOMPARE(pinyinInitials(character, 4, 255), "");
}

QTEST_APPLESS_MAIN(TestPinyinInitials)
#include "tst_pinyininitials.moc"
