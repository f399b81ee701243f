/*
 * Checks clSqlLog, a list of timestamped SQL lines mirrored to a GBK file, and FormatSQLForLog.
 * init gives every test a new temporary folder. After each AddLog or CompleteLog, the file's bytes
 * must equal expectedBytes of lines(), even after another writer appended to, truncated, replaced
 * or deleted the file. Other tests cover the begin line written on opening, reading an existing
 * file, trimming past MaxLines, falling back to a given folder, swallowing write failures and
 * GetLastLines ordering. A further table covers how parameter values are written into a statement
 * for logging.
 */
#include "data/sqllog/SqlLog.h"
#include "platform/codec/GbkCodec.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qz::data;

namespace {

// Returns an empty array when the file can't be opened, so a missing file compares as empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the file must hold: every line in GBK, each ended by CR LF.
QByteArray expectedBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += qz::codec::toGbk(line) + "\r\n";
    return bytes;
}

// section from index 1 to the end keeps everything after the first '=', which ends the timestamp,
// so any '=' inside the SQL is kept.
QString textOf(const QString& line) {
    return line.section(u'=', 1);
}

} // namespace

class TestSqlLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void fileMatchesLinesAfterEveryCall();
    void entryIsOneLine();
    void completeWithoutLinesDoesNothing();
    void trimsToNewestThousand();
    void readsExistingFile();
    void anotherWriterIsOverwritten();
    void missingFolderFallsBackToExecutableFolder();
    void unwritableFileIsSwallowed();
    void lastLines_data();
    void lastLines();
    void formatForLog_data();
    void formatForLog();

private:
    QString path() const { return m_directory->filePath(QStringLiteral("SQL.log")); }
    std::unique_ptr<QTemporaryDir> m_directory;
};

void TestSqlLog::init() {
    m_directory = std::make_unique<QTemporaryDir>();
}

void TestSqlLog::fileMatchesLinesAfterEveryCall() {
    // Opening adds one BeginLine stamped "yyyy-MM-dd hh:mm:ss=" and writes the file straight away.
    clSqlLog log(path());
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(textOf(log.lines().first()), clSqlLog::BeginLine);
    QVERIFY(log.lines().first().contains(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d="))));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));

    log.AddLog(QStringLiteral("SELECT * FROM smUser WHERE sUserName = '张三'"));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
    // CompleteLog appends " --Complete" to the last line; a second call appends it again rather
    // than being ignored.
    log.CompleteLog();
    QVERIFY(log.lines().last().endsWith(QStringLiteral("'张三' --Complete")));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
    log.CompleteLog();
    QVERIFY(log.lines().last().endsWith(QStringLiteral(" --Complete --Complete")));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
    log.AddLog(QStringLiteral("-------------------- TFrmsmRoleRight --------------------"));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
}

void TestSqlLog::entryIsOneLine() {
    clSqlLog log(path());
    // CR LF becomes two spaces, and a lone LF or CR becomes one space each, so the entry stays on
    // one file line.
    log.AddLog(QStringLiteral("SELECT a\r\nFROM t\nWHERE b = 1\r"));
    QCOMPARE(textOf(log.lines().last()), QStringLiteral("SELECT a  FROM t WHERE b = 1 "));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
}

void TestSqlLog::completeWithoutLinesDoesNothing() {
    // A whitespace-only name gives no begin line, and CompleteLog on an empty list leaves it
    // empty.
    clSqlLog memoryOnly(QStringLiteral("  "));
    QVERIFY(memoryOnly.lines().isEmpty());
    memoryOnly.CompleteLog();
    QVERIFY(memoryOnly.lines().isEmpty());
    memoryOnly.AddLog(QStringLiteral("x"));
    memoryOnly.CompleteLog();
    QCOMPARE(textOf(memoryOnly.lines().first()), QStringLiteral("x --Complete"));
}

void TestSqlLog::trimsToNewestThousand() {
    clSqlLog log(path());
    // The begin line plus entries 2 to MaxLines makes MaxLines lines, and the check below shows
    // that to be 2000.
    for (int i = 2; i <= clSqlLog::MaxLines; ++i)
        log.AddLog(QStringLiteral("entry %1").arg(i));
    QCOMPARE(log.lines().size(), 2000);
    // The 2001st line trims the list to the newest 1000: dropping the oldest 1001 lines leaves
    // entries 1002 to 2001.
    log.AddLog(QStringLiteral("entry 2001"));
    QCOMPARE(log.lines().size(), 1000);
    QCOMPARE(textOf(log.lines().first()), QStringLiteral("entry 1002"));
    QCOMPARE(textOf(log.lines().last()), QStringLiteral("entry 2001"));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
    log.CompleteLog();
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
}

void TestSqlLog::readsExistingFile() {
    {
        // The first log writes its begin line plus "earlier --Complete". The second reads both
        // back and adds its own begin line, giving three lines.
        clSqlLog first(path());
        first.AddLog(QStringLiteral("earlier"));
        first.CompleteLog();
    }
    clSqlLog second(path());
    QCOMPARE(second.lines().size(), 3);
    QCOMPARE(textOf(second.lines()[1]), QStringLiteral("earlier --Complete"));
    QCOMPARE(textOf(second.lines()[2]), clSqlLog::BeginLine);
    QCOMPARE(fileBytes(path()), expectedBytes(second.lines()));
}

void TestSqlLog::anotherWriterIsOverwritten() {
    clSqlLog log(path());
    {
        QFile other(path());
        QVERIFY(other.open(QIODevice::Append));
        other.write("2008-01-05 10:00:00=from another program\r\n");
    }
    // The appended foreign line is gone afterwards: the file holds exactly the log's own lines.
    log.AddLog(QStringLiteral("ours"));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
    {
        QFile other(path());
        QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        other.write("x\r\n");
    }
    log.CompleteLog();
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
    {
        // Replaced through a temporary file by one of the same size, as a careful writer does.
        QSaveFile other(path());
        QVERIFY(other.open(QIODevice::WriteOnly));
        // The replacement has the same byte count as the log's file, so the size alone gives no
        // sign of it.
        other.write(QByteArray(fileBytes(path()).size(), 'y'));
        QVERIFY(other.commit());
    }
    log.AddLog(QStringLiteral("after a replacement"));
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
    // After the file is deleted, the next call writes it again from the lines in memory.
    QVERIFY(QFile::remove(path()));
    log.CompleteLog();
    QCOMPARE(fileBytes(path()), expectedBytes(log.lines()));
}

void TestSqlLog::missingFolderFallsBackToExecutableFolder() {
    // A path in a missing folder falls back to the given folder with only the file name kept. A
    // bare name goes there too, and a relative path keeps its subfolder beneath it.
    const QString fallback = m_directory->filePath(QStringLiteral("exe"));
    QVERIFY(QDir().mkpath(fallback));
    clSqlLog log(m_directory->filePath(QStringLiteral("no/such/folder/SQL.log")), fallback);
    QCOMPARE(log.fileName(), QDir(fallback).filePath(QStringLiteral("SQL.log")));
    QVERIFY(QFile::exists(log.fileName()));
    clSqlLog bare(QStringLiteral("Other.log"), fallback);
    QCOMPARE(bare.fileName(), QDir(fallback).filePath(QStringLiteral("Other.log")));
    // A relative name keeps its folder, below the program's folder.
    clSqlLog nested(QStringLiteral("sub/rel.log"), fallback);
    QCOMPARE(nested.fileName(), QDir(fallback).filePath(QStringLiteral("sub/rel.log")));
    QVERIFY(QFile::exists(nested.fileName()));
}

void TestSqlLog::unwritableFileIsSwallowed() {
    // A folder where the file should be: every write fails, nothing is thrown.
    QVERIFY(QDir().mkpath(path()));
    clSqlLog log(path());
    log.AddLog(QStringLiteral("still logged in memory"));
    log.CompleteLog();
    // Both lines stay in memory: the begin line and the completed entry.
    QCOMPARE(log.lines().size(), 2);
}

// When fewer lines are asked for than exist, they come newest first, each ending in CR LF. When as
// many or more are asked for, they come in file order, joined by CR LF without a trailing one. The
// empty file name gives no begin line, so a, b and c are all the lines.
void TestSqlLog::lastLines_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fewer, newest first") << 2 << "c\r\nb\r\n";
    QTest::newRow("as many, file order") << 3 << "a\r\nb\r\nc";
    QTest::newRow("more, file order") << 10 << "a\r\nb\r\nc";
}

void TestSqlLog::lastLines() {
    QFETCH(int, count);
    QFETCH(QString, expected);
    clSqlLog log(QString{});
    for (const char* text : {"a", "b", "c"})
        log.AddLog(QString::fromLatin1(text));
    QString lastLines = log.GetLastLines(count);
    // Timestamps are stripped so the comparison sees only the entry text.
    lastLines.remove(
        QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d=")));
    QCOMPARE(lastLines, expected);
}

// Parameter markers are matched ignoring case and replaced one name after another. Null becomes
// NULL, and text is quoted without doubling apostrophes. Numbers appear as written, booleans as 1
// or 0 and byte arrays as aImage. Date-times are written as quoted 'yyyy-MM-dd hh:mm:ss', and the
// sPassWord value is masked.
void TestSqlLog::formatForLog_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no parameters") << "SELECT :a" << QVariantMap{} << "SELECT :a";
    QTest::newRow("null and text") << "UPDATE t SET a=:a WHERE k = :OLD_k"
                                   << QVariantMap{{"a", QVariant()}, {"OLD_k", QStringLiteral("X")}}
                                   << "UPDATE t SET a=NULL WHERE k = 'X'";
    // :sName must not eat the front of :sName2: both markers get their own values.
    QTest::newRow("prefix names") << "SET sName = :sName, sName2 = :sName2"
                                  << QVariantMap{{"sName", QStringLiteral("a")},
                                                 {"sName2", QStringLiteral("b")}}
                                  << "SET sName = 'a', sName2 = 'b'";
    // qlonglong(1) << 40 is 1099511627776, written in full and not in float form.
    QTest::newRow("numbers, flags, binary") << "VALUES (:i, :f, :b, :g, :n)"
                                            << QVariantMap{{"i", 42},
                                                           {"f", 1.5},
                                                           {"b", true},
                                                           {"g", QByteArray("xy")},
                                                           {"n", qlonglong(1) << 40}}
                                            << "VALUES (42, 1.5, 1, aImage, 1099511627776)";
    QTest::newRow("false") << "WHERE bUsable = :bUsable" << QVariantMap{{"bUsable", false}}
                           << "WHERE bUsable = 0";
    QTest::newRow("apostrophes not doubled")
        << "WHERE s = :s" << QVariantMap{{"s", QStringLiteral("it's")}} << "WHERE s = 'it's'";
    QTest::newRow("marker case ignored")
        << "WHERE uGUID = :UGUID OR x = :uguid" << QVariantMap{{"uGuid", QStringLiteral("{A}")}}
        << "WHERE uGUID = '{A}' OR x = '{A}'";
    QTest::newRow("date-time") << "WHERE t < :t"
                               << QVariantMap{{"t", QDateTime(QDate(2008, 1, 5), QTime(10, 0))}}
                               << "WHERE t < '2008-01-05 10:00:00'";
    // A literal holding a later name's marker: the names are replaced one after the other, so
    // the later one is replaced inside the literal too.
    QTest::newRow("marker inside a literal")
        << "SET a = :a, b = :b"
        << QVariantMap{{"a", QStringLiteral("Z")}, {"b", QStringLiteral("x:a")}}
        << "SET a = 'Z', b = 'x'Z''";
    QTest::newRow("password masked")
        << "SET sPassWord = :sPassWord WHERE sUserID = :sUserID"
        << QVariantMap{{"sPassWord", QStringLiteral("3A4F")}, {"sUserID", QStringLiteral("admin")}}
        << "SET sPassWord = '***' WHERE sUserID = 'admin'";
}

void TestSqlLog::formatForLog() {
    QFETCH(QString, statement);
    QFETCH(QVariantMap, parameters);
    QFETCH(QString, logged);
    QCOMPARE(FormatSQLForLog(statement, parameters), logged);
}

QTEST_GUILESS_MAIN(TestSqlLog)
#include "tst_sqllog.moc"
