#include "platform/codec/GbkCodec.h"
#include "platform/common/IniText.h"
#include "platform/common/QzCommon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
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
    void posFrom_data();
    void posFrom();
    void tempDirectoryEndsWithSeparator();
    void deletePath();
    void runProgramAndWait_data();
    void runProgramAndWait();
    void runProgramCapturesOutputInFolder();
    void notHexIsAnError_data();
    void notHexIsAnError();
    void iniValues_data();
    void iniValues();
    void iniSectionLinesKeepTheirOrder();
    void iniFileEncodings_data();
    void iniFileEncodings();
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
    QCOMPARE(scrambled.size(), 2 + 2 * qz::codec::toGbk(plain).size());
    QVERIFY(scrambled.contains(QRegularExpression(QStringLiteral("^[0-9A-F]+$"))));
    QCOMPARE(ScrambleText(scrambled, key, false), plain);
}

void TestQzCommon::scramblingVaries() {
    const QString first = ScrambleText(QStringLiteral("abc"), QStringLiteral("K"), true);
    QCOMPARE(first.size(), 8);
    bool differs = false;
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
    QVERIFY_THROWS_EXCEPTION(ConversionError, ScrambleText(scrambled, QStringLiteral("A"), false));
}

void TestQzCommon::posFrom_data() {
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("position");
    QTest::newRow("from 3") << "b"
                            << "abcb" << 3 << 4;
    QTest::newRow("from 1") << "b"
                            << "abcb" << 1 << 2;
    QTest::newRow("at the start position") << "c"
                                           << "abcb" << 3 << 3;
    QTest::newRow("none after") << "a"
                                << "abcb" << 2 << 0;
    QTest::newRow("start past the end") << "b"
                                        << "abcb" << 9 << 0;
}

void TestQzCommon::posFrom() {
    QFETCH(QString, sub);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, position);
    QCOMPARE(PosFrom(sub, text, start), position);
}

void TestQzCommon::tempDirectoryEndsWithSeparator() {
    const QString folder = GetTempDirectory();
    QVERIFY(folder.endsWith(QDir::separator()));
    QVERIFY(QDir(folder).exists());
}

void TestQzCommon::deletePath() {
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("a.txt"));
    const QString folder = directory.filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/deeper")));
    QFile(file).open(QIODevice::WriteOnly);
    QFile(folder + QStringLiteral("/deeper/b.txt")).open(QIODevice::WriteOnly);
    QVERIFY(DeletePath(file));
    QVERIFY(!QFile::exists(file));
    QVERIFY(DeletePath(folder));
    QVERIFY(!QFile::exists(folder));
    QVERIFY(!DeletePath(folder));
}

void TestQzCommon::runProgramAndWait_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("exit code") << "sh -c \"exit 3\"" << 3;
    QTest::newRow("success") << "true" << 0;
    QTest::newRow("missing program") << "/no/such/program --flag" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("crash") << "sh -c \"kill -SEGV $$\"" << -1;
}

void TestQzCommon::runProgramAndWait() {
    QFETCH(QString, commandLine);
    QFETCH(int, exitCode);
    QCOMPARE(RunProgramAndWait(commandLine), exitCode);
}

void TestQzCommon::runProgramCapturesOutputInFolder() {
    QTemporaryDir directory;
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QCOMPARE(RunProgramAndWait(QStringLiteral("sh -c \"pwd; echo oops >&2\""), directory.path(), 1,
                               &output),
             0);
    QCOMPARE(QString::fromLocal8Bit(output.data()).trimmed(),
             QDir(directory.path()).canonicalPath());
}

void TestQzCommon::iniValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QString section = QStringLiteral("[包信息]\r\n");
    QTest::newRow("plain") << section + "包号=12\r\n"
                           << "包号"
                           << "12";
    QTest::newRow("blanks around key and value") << section + "  包号 =  12  \r\n"
                                                 << "包号"
                                                 << "12";
    QTest::newRow("quoted value") << section + "说明=\" 两边有空格 \"\n"
                                  << "说明"
                                  << " 两边有空格 ";
    QTest::newRow("section and key case aside") << "[Info]\nNumber=5\n"
                                                << "number"
                                                << "5";
    QTest::newRow("first of two") << section + "包号=1\n包号=2\n"
                                  << "包号"
                                  << "1";
    QTest::newRow("comment") << section + ";包号=9\n"
                             << "包号"
                             << "(none)";
    QTest::newRow("missing key") << section + "说明=x\n"
                                 << "包号"
                                 << "(none)";
    QTest::newRow("key before any section") << "包号=4\n" + section << "包号"
                                            << "(none)";
    QTest::newRow("value with =") << section + "说明=a=b\n"
                                  << "说明"
                                  << "a=b";
}

void TestQzCommon::iniValues() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const IniText ini(text);
    const QString section =
        text.contains(QStringLiteral("[Info]")) ? QStringLiteral("INFO") : QStringLiteral("包信息");
    QCOMPARE(ini.value(section, key, QStringLiteral("(none)")), value);
}

void TestQzCommon::iniSectionLinesKeepTheirOrder() {
    const IniText ini(QStringLiteral("[脚本文件]\r\n2=b.sql\r\n\r\n1=a.sql\r\nc.sql\r\n"
                                     "[其他]\r\nx=y\r\n[脚本文件]\r\n3 = d.sql\r\n"));
    QStringList lines;
    for (const IniLine& line : ini.lines(QStringLiteral("脚本文件")))
        lines << (line.hasValue ? QString(line.key + u'>' + line.value)
                                : QString(QStringLiteral("!") + line.text));
    QCOMPARE(lines, (QStringList{"2>b.sql", "1>a.sql", "!c.sql", "3>d.sql"}));
}

void TestQzCommon::iniFileEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[包信息]\n说明=升级说明\n");
    QTest::newRow("GBK") << qz::codec::toGbk(text);
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QTest::newRow("UTF-16 with BOM") << utf16;
}

void TestQzCommon::iniFileEncodings() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(IniText::fromFileBytes(bytes).value(QStringLiteral("包信息"), QStringLiteral("说明")),
             QStringLiteral("升级说明"));
}

QTEST_GUILESS_MAIN(TestQzCommon)
#include "tst_qzcommon.moc"
