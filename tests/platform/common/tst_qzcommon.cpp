#include "platform/codec/GbkCodec.h"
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

QTEST_GUILESS_MAIN(TestQzCommon)
#include "tst_qzcommon.moc"
