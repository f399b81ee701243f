// The file screen on both backends: the list, uploads, and update packages from unpacking to
// history.
#include "ArchiveWriter.h"
#include "BoxRecorder.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "TestKeys.h"
#include "controls/common/OpenFileChooser.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "module/ModuleStart.h"
#include "platform/codec/GbkCodec.h"
#include "platform/common/QzCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "screens/files/PackageInstaller.h"
#include "screens/files/ProgramFileStore.h"
#include "screens/files/TFrmsmFileManage.h"
#include "screens/files/UpdateLog.h"
#include "screens/files/UpdatePackage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using namespace qz::screens::files;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;
using test::key;
using test::PackageEntry;
using test::PackageFormat;

// Drives the file management screen against a database with only its tables, running each test
// once per row that DatabaseFixture::addBackendRows adds as global data. init reseeds three stored
// program files, and openScreen builds a fresh host served as admin before the screen, so every
// test starts from the same rows. The file dialog and the desktop opener are replaced by hooks
// that read from m_chosen and append to m_opened. loadPackage queues a path and answers every
// message box, so one call to the click handler runs a whole package install. Packages are built
// on disk by test::writePackage from PackageEntry lists, with readMe producing the GBK-encoded
// ReadMe.txt. The two metatype declarations let PackageFormat and Backend serve as test data
// columns.
Q_DECLARE_METATYPE(qz::test::PackageFormat)
Q_DECLARE_METATYPE(qz::db::Backend)

namespace {

// Fills the buffer with size/4 32-bit words from a generator seeded with `seed`, so a given seed
// always yields the same bytes; 300 * 1024 bytes, for instance, take 76,800 words.
QByteArray randomBytes(qint64 size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Builds ReadMe.txt text with CRLF line ends and encodes it as GBK. A null `number`, as passed
// with `{}`, drops the 包号 line entirely, while an empty one would still write "包号=". The
// description is always 测试升级包, which packageInfo checks, and each script line is written as given.
QByteArray readMe(const QString& number, const QString& time, const QStringList& scriptLines) {
    QString text = u"[包信息]\r\n"_s;
    if (!number.isNull())
        text += u"包号="_s + number + u"\r\n"_s;
    text += u"更新时间="_s + time + u"\r\n说明=测试升级包\r\n[脚本文件]\r\n"_s;
    for (const QString& line : scriptLines)
        text += line + u"\r\n"_s;
    return codec::toGbk(text);
}

// Puts a link row in, counts up its order on every run; the second script marks it.
const QString firstScript =
    u"IF NOT EXISTS (SELECT * FROM smLinkAddress WHERE sLinkCode = 'PK1')\r\nBEGIN\r\n"
    "INSERT INTO smLinkAddress (uGUID,sLinkCode,sLinkName,iOrderNo) VALUES "
    "('{00000000-0000-0000-0000-0000000000A1}','PK1','升级包',0)\r\nEND\r\nGO\r\n"
    "UPDATE smLinkAddress SET iOrderNo = iOrderNo + 1 WHERE sLinkCode = 'PK1'\r\nGO\r\n"_s;
// Only has an effect once firstScript has inserted the PK1 row; stoppedRunRecordsNothing takes an
// empty remark as proof that it never ran.
const QString secondScript =
    u"UPDATE smLinkAddress SET sRemark = '第二个脚本' WHERE sLinkCode = 'PK1'\r\n"_s;

} // namespace

// m_chosen feeds the open-file hook installed in initTestCase and m_opened collects what the shell
// hook was asked to open; both are cleared in init, while the host and screen live from openScreen
// until cleanup.
class tst_FileManage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    void packageInfo_data();
    void packageInfo();
    void scriptVariants_data();
    void scriptVariants();
    void listLeavesTheBytesOut();
    void upload_data();
    void upload();
    void uploadRestsWhileEditing();
    void browseFillsTheNames();
    void cancelledUploadKeepsTheOldBytes();
    void packageRun();
    void samePackageTwice();
    void refusedPackages_data();
    void refusedPackages();
    void failingScriptIsReported();
    void scriptLeavingATransactionOpen();
    void largeProgramFileInARarPackage();
    void stoppedRunRecordsNothing();

private:
    db::Connection& db() { return m_fixture.current(); }
    void openScreen();
    QString writeFile(const QString& name, const QByteArray& bytes);
    QString package(const QList<PackageEntry>& entries, PackageFormat format = PackageFormat::Zip);
    // The standard package: two scripts, a listed one that is missing, a line without "=",
    // and three program files.
    QList<PackageEntry> standardEntries(const QString& time = u"2026-12-01 10:00:00"_s);
    // Chooses `path` in the next open dialog and clicks "加载升级包"; the boxes shown.
    QStringList loadPackage(const QString& path, QMessageBox::StandardButton answer);
    // The unpack folder the screen is expected to use: GetTempDirectory() followed by the
    // package's file name and '~', e.g. 升级包.pkg~ for every package built here. Tests only check
    // that it is gone afterwards.
    QString workingFolderOf(const QString& packagePath) const {
        return common::GetTempDirectory() + QFileInfo(packagePath).fileName() + u'~';
    }
    // Reads gFile straight from the table, since the screen's list leaves that column out.
    QByteArray storedBytes(const QString& fileName) {
        return db()
            .scalar(u"SELECT gFile FROM smFileManage WHERE sFileName = :n"_s, {{"n", fileName}})
            .toByteArray();
    }
    // Counts the runs of firstScript: the row is inserted with 0 and each run adds 1, so 1 after
    // one install and 2 after a repeat.
    int linkOrder() {
        return db().scalar(u"SELECT iOrderNo FROM smLinkAddress WHERE sLinkCode = 'PK1'"_s).toInt();
    }

    // init empties and refills the tables each test touches, so nothing depends on what else the
    // fixture loads.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    QTemporaryDir m_dir;
    std::unique_ptr<test::ServedMainForm> m_host;
    std::unique_ptr<TFrmsmFileManage> m_screen;
    QStringList m_chosen; // what the next open dialogs answer
    QStringList m_opened; // what was opened with the desktop's program
    // Numbers the package folders pkg1, pkg2 and so on, so each package, and the UpdateLog.txt
    // written beside it, gets its own directory within a test.
    int m_packages = 0;
};

// Installs the hooks once for the whole run. The chooser hands out queued paths first in, first
// out, and an empty string when none is queued; the shell opener only records the path. The SQL
// log is replaced by one built with an empty path.
void tst_FileManage::initTestCase() {
    module::startModule();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
    controls::setOpenFileChooser([this](QWidget*, const controls::OpenFileQuestion&) {
        return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
    });
    common::setShellOpener([this](const QString& path) { m_opened << path; });
}

// Resets the three tables and stores qzsm.dll, qzhost.exe and Lookup.xml under keys F1, F2 and F3
// in that order. Each holds the bytes "old <name>" and uses its name as description too. Tests
// rely on key('F', 1) being qzsm.dll and on those old bytes to see what was replaced.
void tst_FileManage::init() {
    for (const char* table : {"smFileManage", "smUpdateHistory", "smLinkAddress"})
        db().execute(u"DELETE FROM "_s + QLatin1String(table));
    int row = 0;
    for (const char* name : {"qzsm.dll", "qzhost.exe", "Lookup.xml"})
        db().execute(u"INSERT INTO smFileManage (uGUID, sFileName, sFileDescription, gFile, "
                     "tFileTime, sRemark) VALUES (:k, :n, :n, :g, '2026-01-02 03:04:05', '旧')"_s,
                     {{"k", key('F', ++row)},
                      {"n", QString::fromLatin1(name)},
                      {"g", QByteArray(QByteArray("old ") + name)}});
    m_chosen.clear();
    m_opened.clear();
}

// Destroys the screen before the host it was opened under.
void tst_FileManage::cleanup() {
    m_screen.reset();
    m_host.reset();
}

// Calls cleanup first, so a second openScreen within a test replaces the earlier pair. The host is
// served as admin, the name later checked in sUploadMan, and it exists before the screen is built
// and initialised.
void tst_FileManage::openScreen() {
    cleanup();
    m_host = std::make_unique<test::ServedMainForm>(db(), u"admin"_s);
    m_screen = std::make_unique<TFrmsmFileManage>();
    m_screen->InitForm();
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

// Creates missing subfolders, so names like "sub/qzsm.dll" work; a failed write aborts the whole
// run through qFatal instead of failing one test.
QString tst_FileManage::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Every package is named 升级包.pkg whatever its format, each in a fresh pkgN folder.
QString tst_FileManage::package(const QList<PackageEntry>& entries, PackageFormat format) {
    const QString path = m_dir.filePath(u"pkg%1/升级包.pkg"_s.arg(++m_packages));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!test::writePackage(path, format, entries))
        qFatal("cannot write the package");
    return path;
}

QList<PackageEntry> tst_FileManage::standardEntries(const QString& time) {
    return {{u"ReadMe.txt"_s,
             readMe(u"7"_s, time,
                    {u"1=a.sql"_s, u"2=missing.sql"_s, u"noequals.sql"_s, u"3=sub\\b.sql"_s})},
            {u"sql/a.sql"_s, codec::toGbk(firstScript)},
            {u"sql/b.sql"_s, codec::toGbk(secondScript)},
            {u"bin/qzsm.dll"_s, "new library"},
            {u"bin/qzsm.so"_s, "new module"},
            {u"new.xml"_s, "<xml/>"},
            {u"notes.txt"_s, "not a program file"}};
}

// Queues the path for the open dialog, answers every message box with `answer` while the click
// runs, and returns their texts in order. A path the handler never asks for stays queued for the
// next dialog, since only init clears m_chosen.
QStringList tst_FileManage::loadPackage(const QString& path, QMessageBox::StandardButton answer) {
    m_chosen << path;
    test::BoxRecorder boxes(answer);
    m_screen->btnLoadPackageClick(nullptr);
    return boxes.shown();
}

// Rows trace the ReadMe parser. In "complete" the line "x" has no '=' and is dropped, and "2 = b
// c.sql" loses the spaces around '=' but keeps the inner one. A missing or non-numeric 包号 reads as
// 0. Date-only, slash-separated and 'T'-separated times are valid, while 明天 is not. "1=a=b.sql"
// splits at the first '='.
void tst_FileManage::packageInfo_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("timeValid");
    QTest::addColumn<QStringList>("scripts");
    QTest::newRow("complete") << readMe(u"12"_s, u"2026-12-01 10:00:00"_s,
                                        {u"1=a.sql"_s, u"x"_s, u"2 = b c.sql"_s})
                              << 12 << true << QStringList{u"a.sql"_s, u"b c.sql"_s};
    QTest::newRow("without 包号") << readMe({}, u"2026-12-01"_s, {}) << 0 << true << QStringList{};
    QTest::newRow("包号 not a number")
        << readMe(u"七"_s, u"2026/12/01 10:00"_s, {}) << 0 << true << QStringList{};
    QTest::newRow("time not a time")
        << readMe(u"3"_s, u"明天"_s, {}) << 3 << false << QStringList{};
    QTest::newRow("value with =") << readMe(u"4"_s, u"2026-12-01T08:00:00"_s, {u"1=a=b.sql"_s}) << 4
                                  << true << QStringList{u"a=b.sql"_s};
}

void tst_FileManage::packageInfo() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, number);
    QFETCH(bool, timeValid);
    QFETCH(QStringList, scripts);
    // readPackageInfo takes the raw GBK bytes, as they come from the package.
    const PackageInfo info = readPackageInfo(bytes);
    QCOMPARE(info.number, number);
    QCOMPARE(info.time.isValid(), timeValid);
    QCOMPARE(info.scripts, scripts);
    QCOMPARE(info.description, u"测试升级包"_s);
}

// Each row names the script as ReadMe lists it and the file expected from the fixed list of four.
// SQLite and PostgreSQL take the file carrying their variant before .sql, and SQL Server takes the
// plain script. B.SQL and the listed folder path sql\b.sql both come down to b.sql, and an unknown
// name gives an empty string.
void tst_FileManage::scriptVariants_data() {
    QTest::addColumn<QString>("listed");
    QTest::addColumn<db::Backend>("backend");
    QTest::addColumn<QString>("chosen");
    const QStringList files{u"A.sql"_s, u"a.sqlite.sql"_s, u"a.PG.sql"_s, u"b.sql"_s};
    QTest::newRow("SQLite variant") << "a.sql" << db::Backend::SQLite << "a.sqlite.sql";
    QTest::newRow("PostgreSQL variant") << "a.sql" << db::Backend::PostgreSQL << "a.PG.sql";
    QTest::newRow("SQL Server runs the script") << "a.sql" << db::Backend::SqlServer << "A.sql";
    QTest::newRow("no variant") << "B.SQL" << db::Backend::SQLite << "b.sql";
    QTest::newRow("folder dropped") << "sql\\b.sql" << db::Backend::PostgreSQL << "b.sql";
    QTest::newRow("missing") << "c.sql" << db::Backend::SQLite << "";
}

void tst_FileManage::scriptVariants() {
    QFETCH(QString, listed);
    QFETCH(db::Backend, backend);
    QFETCH(QString, chosen);
    const QStringList files{u"A.sql"_s, u"a.sqlite.sql"_s, u"a.PG.sql"_s, u"b.sql"_s};
    // The result keeps the spelling from `files`, so the SQL Server row gets "A.sql" although
    // "a.sql" was listed.
    QCOMPARE(scriptFileFor(listed, backend, files), chosen);
}

// The list shows the stored files without their bytes; its saves write only its own columns.
void tst_FileManage::listLeavesTheBytesOut() {
    openScreen();
    data::TgwxDataSet& files = *m_screen->files();
    QVERIFY(files.active());
    // The three rows from init.
    QCOMPARE(files.rowCache().recordCount(), 3);
    // indexOf gives a negative value for a column the cache lacks, so gFile was never fetched.
    QVERIFY(files.rowCache().indexOf(u"gFile"_s) < 0);
    // qzsm.dll is key F1, which the check below reads back.
    QVERIFY(files.Locate(u"sFileName"_s, {u"qzsm.dll"_s}));
    files.Edit();
    files.setFieldValue(u"sRemark"_s, u"新备注"_s);
    files.Post();
    QCOMPARE(
        db().scalar(u"SELECT sRemark FROM smFileManage WHERE uGUID = :k"_s, {{"k", key('F', 1)}})
            .toString(),
        u"新备注"_s);
    // Posting the remark left the stored bytes as init wrote them.
    QCOMPARE(storedBytes(u"qzsm.dll"_s), QByteArray("old qzsm.dll"));
}

// `current` is the row located before uploading, and `chosen` is the path under the temporary
// directory. The file name alone, compared without case, sends sub/qzsm.dll and QZSM.DLL into the
// qzsm.dll row even while qzhost.exe is current. other.bin matches nothing and lands in the
// current Lookup.xml row, which keeps its name. With an empty table nothing can receive it.
void tst_FileManage::upload_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("receiver"); // "" when none may receive it
    QTest::newRow("row of the same name, another current") << "qzhost.exe"
                                                           << "sub/qzsm.dll"
                                                           << "qzsm.dll";
    QTest::newRow("same name in other case") << "qzhost.exe"
                                             << "QZSM.DLL"
                                             << "qzsm.dll";
    QTest::newRow("new name into the current row") << "Lookup.xml"
                                                   << "other.bin"
                                                   << "Lookup.xml";
    QTest::newRow("no row at all") << ""
                                   << "other.bin"
                                   << "";
}

// A file goes into the stored row of its name, else into the current row; the list shows the
// new times and uploader.
void tst_FileManage::upload() {
    QFETCH(QString, current);
    QFETCH(QString, chosen);
    QFETCH(QString, receiver);
    // An empty `current` means an empty table, so no row is current.
    if (current.isEmpty())
        db().execute(u"DELETE FROM smFileManage"_s);
    openScreen();
    data::TgwxDataSet& files = *m_screen->files();
    if (!current.isEmpty())
        QVERIFY(files.Locate(u"sFileName"_s, {current}));
    // 300 KiB from seed 3.
    const QByteArray bytes = randomBytes(300 * 1024, 3);
    const QString path = writeFile(chosen, bytes);
    // A fixed past modification time, set on the file in the block below, lets tFileTime be told
    // apart from the upload time.
    const QDateTime fileTime(QDate(2025, 6, 7), QTime(8, 9, 10));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(fileTime, QFileDevice::FileModificationTime));
    }
    m_chosen << path;
    test::BoxRecorder boxes(QMessageBox::Ok);
    m_screen->btnUploadClick(nullptr);
    // When no row can take the file, the message is the only outcome checked.
    if (receiver.isEmpty()) {
        QCOMPARE(boxes.shown(), QStringList{u"不能定位到记录！"_s});
        return;
    }
    QCOMPARE(boxes.shown(), QStringList{u"文件上传成功！"_s});
    QCOMPARE(storedBytes(receiver), bytes);
    db::Result row = db().query(u"SELECT tFileTime, sUploadMan, tUploadTime FROM smFileManage "
                                "WHERE sFileName = :n"_s,
                                {{"n", receiver}});
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toDateTime(), fileTime);
    QCOMPARE(row.value(1).toString(), u"admin"_s);
    // tUploadTime is the moment of the upload, allowed a minute of drift.
    QVERIFY(qAbs(row.value(2).toDateTime().secsTo(QDateTime::currentDateTime())) < 60);
    // The list is left on the receiving row, showing the new values and no longer editing.
    QCOMPARE(files.fieldValue(u"sFileName"_s).toString(), receiver);
    QCOMPARE(files.fieldValue(u"tFileTime"_s).toDateTime(), fileTime);
    QCOMPARE(files.fieldValue(u"sUploadMan"_s).toString(), u"admin"_s);
    QCOMPARE(files.state(), data::TgwxDataSet::dsBrowse);
}

// The upload button follows the list's state: enabled while browsing, disabled in Append and Edit,
// and enabled again after Cancel.
void tst_FileManage::uploadRestsWhileEditing() {
    openScreen();
    auto* upload = m_screen->findChild<QWidget*>(u"btnUpload"_s);
    QVERIFY(upload->isEnabled());
    m_screen->files()->Append();
    QVERIFY(!upload->isEnabled());
    m_screen->files()->Cancel();
    QVERIFY(upload->isEnabled());
    m_screen->files()->Edit();
    QVERIFY(!upload->isEnabled());
}

void tst_FileManage::browseFillsTheNames() {
    openScreen();
    data::TgwxDataSet& files = *m_screen->files();
    m_chosen << u"/opt/qz/bin/qzreport.so"_s;
    m_screen->edFileNameButtonClick(nullptr, 0); // not editing: nothing asked
    // The queued path is still there, so the chooser was not called.
    QCOMPARE(m_chosen.size(), 1);
    files.Append();
    // Now editing, the chooser is asked, and the path's file name without /opt/qz/bin fills all
    // three fields.
    m_screen->edFileNameButtonClick(nullptr, 0);
    for (const QString& field : {u"sFileName"_s, u"sFileDescription"_s, u"sRemark"_s})
        QCOMPARE(files.fieldValue(field).toString(), u"qzreport.so"_s);
    // Post inserted the row, found exactly once by name.
    files.Post();
    QCOMPARE(
        db().scalar(u"SELECT COUNT(*) FROM smFileManage WHERE sFileName = 'qzreport.so'"_s).toInt(),
        1);
}

// Uploads through ProgramFileStore directly. The progress callback counts its calls and returns
// false on the second, when pieces becomes 2, so the 3 MiB write stops with BlobWriteCancelled.
// Neither the bytes nor sUploadMan change; the latter stays empty, as init left it.
void tst_FileManage::cancelledUploadKeepsTheOldBytes() {
    ProgramFileStore store(db(), u"admin"_s);
    const QString path = writeFile(u"qzsm.dll"_s, randomBytes(3 * 1024 * 1024, 5));
    int pieces = 0;
    QVERIFY_THROWS_EXCEPTION(
        db::BlobWriteCancelled,
        store.upload(key('F', 1), path, [&pieces](qint64, qint64) { return ++pieces < 2; }));
    QCOMPARE(storedBytes(u"qzsm.dll"_s), QByteArray("old qzsm.dll"));
    QCOMPARE(
        db().scalar(u"SELECT sUploadMan FROM smFileManage WHERE uGUID = :k"_s, {{"k", key('F', 1)}})
            .toString(),
        QString());
    // The connection is fit for the next statement, and a full upload goes through.
    store.upload(key('F', 1), path);
    // The second upload, without a callback, stored all 3 MiB.
    QCOMPARE(storedBytes(u"qzsm.dll"_s).size(), 3 * 1024 * 1024);
}

// The whole run: asked with the package's details, scripts in ReadMe's order (a missing one
// and a line without "=" skipped), program files stored by name, the history row, the log
// written and opened, the working folder gone, and a summary.
void tst_FileManage::packageRun() {
    openScreen();
    const QString path = package(standardEntries());
    // Ok answers both the question built from the ReadMe and the summary.
    const QStringList boxes = loadPackage(path, QMessageBox::Ok);
    // The log is written beside the package, not in the unpack folder.
    const QString logPath = QFileInfo(path).absoluteDir().filePath(u"UpdateLog.txt"_s);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], u"包号:7\r\n更新时间:2026-12-01 10:00:00\r\n说明:测试升级包"_s);
    QCOMPARE(boxes[1], u"升级包 7 已更新，但有脚本或文件失败。\n已执行的脚本：a.sql、b.sql\n"
                       "升级包中没有的脚本：missing.sql\n已上传的文件：qzsm.dll、qzsm.so、new.xml\n"
                       "详细情况见 "_s +
                           QDir::toNativeSeparators(logPath));
    // firstScript inserted PK1 with 0 and added 1.
    QCOMPARE(linkOrder(), 1);
    // b.sql, listed as sub\b.sql and found with its folder dropped, ran after a.sql and set the
    // remark.
    QCOMPARE(db().scalar(u"SELECT sRemark FROM smLinkAddress"_s).toString(), u"第二个脚本"_s);
    QCOMPARE(storedBytes(u"qzsm.dll"_s), QByteArray("new library"));
    QCOMPARE(storedBytes(u"qzsm.so"_s), QByteArray("new module"));
    QCOMPARE(storedBytes(u"new.xml"_s), QByteArray("<xml/>"));
    // qzhost.exe is not in the package, so its old bytes stay.
    QCOMPARE(storedBytes(u"qzhost.exe"_s), QByteArray("old qzhost.exe"));
    // qzsm.dll was replaced in place, and qzsm.so and new.xml were added: 3 + 2 rows. notes.txt
    // was not stored.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smFileManage"_s).toInt(), 5);
    QCOMPARE(db().scalar(u"SELECT sUploadMan FROM smFileManage WHERE sFileName = 'new.xml'"_s)
                 .toString(),
             u"admin"_s);
    // The history row is keyed by 包号 7 and takes the ReadMe's time.
    QCOMPARE(db().scalar(u"SELECT tUpdateTime FROM smUpdateHistory WHERE iUpdatePackageId = 7"_s)
                 .toDateTime(),
             QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    // The shell hook was asked exactly once, for the log.
    QCOMPARE(m_opened, QStringList{logPath});
    QVERIFY(!QFileInfo::exists(workingFolderOf(path)));
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(log.readAll());
    for (const QString& expected :
         {u"升级包 7，更新时间 2026-12-01 10:00:00，说明：测试升级包"_s, u"执行脚本 a.sql\n"_s,
          u"(1 行受影响)\n"_s, u"脚本 missing.sql 不在升级包中，已跳过。"_s, u"执行脚本 b.sql\n"_s,
          u"文件 qzsm.so 已上传。"_s, u"升级完成，有脚本或文件失败。"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" not in\n"_s + text));
    // Scripts were logged in ReadMe order: a.sql, then the skipped missing.sql, then b.sql.
    QVERIFY(text.indexOf(u"a.sql"_s) < text.indexOf(u"missing.sql"_s));
    QVERIFY(text.indexOf(u"missing.sql"_s) < text.indexOf(u"b.sql"_s));
}

// Applied again: asked with the earlier time, nothing happens on No; on Yes everything runs
// again and only the history time changes.
void tst_FileManage::samePackageTwice() {
    openScreen();
    // First install, with the 12-01 time.
    loadPackage(package(standardEntries()), QMessageBox::Ok);
    // Same 包号 7 with a later time, in a new pkg folder.
    const QString again = package(standardEntries(u"2026-12-05 09:30:00"_s));
    // Answering No to the repeat question ends the run: one box and no second install.
    QStringList boxes = loadPackage(again, QMessageBox::No);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0], u"升级包已经于2026-12-01 10:00:00更新过,是否再次更新?\r\n包号:7\r\n"
                       "更新时间:2026-12-05 09:30:00\r\n说明:测试升级包"_s);
    // Nothing ran again.
    QCOMPARE(linkOrder(), 1);
    // Even a declined package's unpack folder is removed.
    QVERIFY(!QFileInfo::exists(workingFolderOf(again)));
    boxes = loadPackage(again, QMessageBox::Yes);
    QCOMPARE(boxes.size(), 2);
    // All of firstScript ran again: IF NOT EXISTS skips the insert and the update makes 2.
    QCOMPARE(linkOrder(), 2);
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smLinkAddress"_s).toInt(), 1);
    // The history row for package 7 is updated in place, not added.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUpdateHistory"_s).toInt(), 1);
    QCOMPARE(db().scalar(u"SELECT tUpdateTime FROM smUpdateHistory"_s).toDateTime(),
             QDateTime(QDate(2026, 12, 5), QTime(9, 30)));
}

// Each row is a package the screen must reject with the given message. Covered are a missing
// ReadMe, a ReadMe without 包号, and one with 包号 0 under the name readme.TXT. Also covered are a
// time that does not parse, which the message quotes back, and an entry whose path climbs out of
// the unpack folder, named as written.
void tst_FileManage::refusedPackages_data() {
    QTest::addColumn<QList<PackageEntry>>("entries");
    QTest::addColumn<QString>("message");
    const PackageEntry script{u"a.sql"_s, codec::toGbk(firstScript)};
    QTest::newRow("no ReadMe") << QList<PackageEntry>{script} << u"不能识别的包文件!"_s;
    QTest::newRow("ReadMe without 包号")
        << QList<PackageEntry>{{u"ReadMe.txt"_s, readMe({}, u"2026-12-01"_s, {u"1=a.sql"_s})},
                               script}
        << u"不能识别的包文件!"_s;
    QTest::newRow("包号 0") << QList<PackageEntry>{{u"readme.TXT"_s, readMe(u"0"_s, u"2026-12-01"_s,
                                                                            {u"1=a.sql"_s})},
                                                   script}
                            << u"不能识别的包文件!"_s;
    QTest::newRow("time not a time")
        << QList<PackageEntry>{{u"ReadMe.txt"_s, readMe(u"5"_s, u"下周"_s, {u"1=a.sql"_s})}, script}
        << u"升级包的更新时间[下周]不是有效的日期时间，不能更新。"_s;
    QTest::newRow("entry leaving the folder")
        << QList<PackageEntry>{{u"ReadMe.txt"_s, readMe(u"5"_s, u"2026-12-01"_s, {u"1=a.sql"_s})},
                               script,
                               {u"../../qzsm.dll"_s, "planted"}}
        << u"升级包中的[../../qzsm.dll]指向解压目录之外，不能使用这个升级包。"_s;
}

// A refused package changes nothing, writes no log and leaves no working folder.
void tst_FileManage::refusedPackages() {
    QFETCH(QList<PackageEntry>, entries);
    QFETCH(QString, message);
    openScreen();
    const QString path = package(entries);
    // The refusal is the only box; no question is asked first.
    QCOMPARE(loadPackage(path, QMessageBox::Ok), QStringList{message});
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smLinkAddress"_s).toInt(), 0);
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUpdateHistory"_s).toInt(), 0);
    QCOMPARE(storedBytes(u"qzsm.dll"_s), QByteArray("old qzsm.dll"));
    QVERIFY(!QFileInfo::exists(workingFolderOf(path)));
    QVERIFY(!QFileInfo::exists(QFileInfo(path).absoluteDir().filePath(u"UpdateLog.txt"_s)));
    QVERIFY(m_opened.isEmpty());

    // A package path that does not exist is reported with native separators.
    const QString missing = m_dir.filePath(u"没有的包.rar"_s);
    QCOMPARE(loadPackage(missing, QMessageBox::Ok),
             QStringList{u"文件[%1]不存在!"_s.arg(QDir::toNativeSeparators(missing))});
}

// A script that fails does not stop the run: the next one runs, the history is written, and
// the summary and the log name the script and the server's message.
void tst_FileManage::failingScriptIsReported() {
    openScreen();
    // bad.sql is sent as plain bytes. Its first batch succeeds, and its second names a table the
    // schema lacks.
    const QString path = package(
        {{u"ReadMe.txt"_s, readMe(u"8"_s, u"2026-12-02"_s, {u"1=bad.sql"_s, u"2=a.sql"_s})},
         {u"bad.sql"_s, "SELECT 1\r\nGO\r\nINSERT INTO smNoSuchTable (x) VALUES (1)\r\nGO\r\n"},
         {u"a.sql"_s, codec::toGbk(firstScript)}});
    const QStringList boxes = loadPackage(path, QMessageBox::Ok);
    QCOMPARE(boxes.size(), 2);
    // bad.sql is listed both as run and as failed. The text after （ carries the server's message,
    // which only has to mention the table.
    QVERIFY2(
        boxes[1].startsWith(u"升级包 8 已更新，但有脚本或文件失败。\n已执行的脚本：bad.sql、a.sql\n"
                            "执行失败的脚本：bad.sql（"_s),
        qPrintable(boxes[1]));
    QVERIFY(boxes[1].contains(u"smNoSuchTable"_s, Qt::CaseInsensitive));
    // a.sql still ran after the failure.
    QCOMPARE(linkOrder(), 1);
    QCOMPARE(
        db().scalar(u"SELECT COUNT(*) FROM smUpdateHistory WHERE iUpdatePackageId = 8"_s).toInt(),
        1);
    QFile log(QFileInfo(path).absoluteDir().filePath(u"UpdateLog.txt"_s));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log names the failing batch, the second of those split at GO.
    QVERIFY(QString::fromUtf8(log.readAll()).contains(u"消息：第 2 批执行失败"_s));
}

// A script that begins a transaction and never commits it is reported, its work rolled back,
// and the scripts after it and the history are committed as usual.
void tst_FileManage::scriptLeavingATransactionOpen() {
    openScreen();
    // open.sql's first batch begins a transaction and its second inserts a LEFT row inside it;
    // nothing commits it.
    const QString path = package(
        {{u"ReadMe.txt"_s, readMe(u"11"_s, u"2026-12-02"_s, {u"1=open.sql"_s, u"2=a.sql"_s})},
         {u"open.sql"_s, "BEGIN TRANSACTION\r\nGO\r\nINSERT INTO smLinkAddress (uGUID,sLinkCode) "
                         "VALUES ('{00000000-0000-0000-0000-0000000000A9}','LEFT')\r\nGO\r\n"},
         {u"a.sql"_s, codec::toGbk(firstScript)}});
    const QStringList boxes = loadPackage(path, QMessageBox::Ok);
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].contains(u"执行失败的脚本：open.sql（脚本留下了未提交的事务，已回滚）"_s),
             qPrintable(boxes[1]));
    // No transaction is left open on the connection afterwards.
    QCOMPARE(db().transactionDepth(), 0);
    // The LEFT insert was rolled back with that transaction.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smLinkAddress WHERE sLinkCode = 'LEFT'"_s).toInt(),
             0);
    // a.sql still ran and committed.
    QCOMPARE(linkOrder(), 1);
    QCOMPARE(
        db().scalar(u"SELECT COUNT(*) FROM smUpdateHistory WHERE iUpdatePackageId = 11"_s).toInt(),
        1);
}

// A RAR 5 package with a 50 MB program file: stored whole, byte for byte.
void tst_FileManage::largeProgramFileInARarPackage() {
    openScreen();
    // 50 MiB from seed 11.
    const QByteArray big = randomBytes(50 * 1024 * 1024, 11);
    // The ReadMe lists no scripts and gives a time without seconds; the file sits under bin/ in
    // the archive.
    const QString path = package(
        {{u"ReadMe.txt"_s, readMe(u"9"_s, u"2026-12-03 08:00"_s, {})}, {u"bin/qzbig.dll"_s, big}},
        PackageFormat::Rar5);
    QCOMPARE(loadPackage(path, QMessageBox::Ok).size(), 2);
    const QByteArray stored = storedBytes(u"qzbig.dll"_s);
    // Size and SHA-256 are compared, not the two 50 MiB arrays themselves.
    QCOMPARE(stored.size(), big.size());
    QCOMPARE(QCryptographicHash::hash(stored, QCryptographicHash::Sha256),
             QCryptographicHash::hash(big, QCryptographicHash::Sha256));
}

// Stopped between scripts: what ran stays and is said, nothing later runs, no history.
void tst_FileManage::stoppedRunRecordsNothing() {
    // Builds by hand the files an unpacked package would hold, then calls PackageInstaller
    // directly, without the screen.
    const QString folder = m_dir.filePath(u"stopped"_s);
    QDir().mkpath(folder);
    writeFile(u"stopped/a.sql"_s, codec::toGbk(firstScript));
    writeFile(u"stopped/b.sql"_s, codec::toGbk(secondScript));
    writeFile(u"stopped/qzsm.dll"_s, "new library");
    const PackageInfo info =
        readPackageInfo(readMe(u"10"_s, u"2026-12-04"_s, {u"1=a.sql"_s, u"2=b.sql"_s}));
    // The log is named after a package.zip path in that folder.
    UpdateLog log(QDir(folder).filePath(u"package.zip"_s));
    PackageInstaller installer(db(), u"admin"_s, log);
    QStringList steps;
    // The callback runs before each step with the steps done so far out of 3, two scripts and one
    // file. It returns true only while done is 0, so a.sql runs and the call announcing b.sql
    // stops the install.
    const PackageOutcome outcome =
        installer.install(info, folder, {u"a.sql"_s, u"b.sql"_s, u"qzsm.dll"_s}, false,
                          [&steps](const QString& step, int done, int total) {
                              steps << u"%1/%2 %3"_s.arg(done).arg(total).arg(step);
                              return done < 1;
                          });
    // No step reached the program file.
    QCOMPARE(steps, (QStringList{u"0/3 执行脚本 1/2：a.sql"_s, u"1/3 执行脚本 2/2：b.sql"_s}));
    QVERIFY(outcome.cancelled);
    QCOMPARE(outcome.scriptsRun, QStringList{u"a.sql"_s});
    // a.sql's change stays: PK1 inserted and raised to 1.
    QCOMPARE(linkOrder(), 1);
    // b.sql never set the remark.
    QCOMPARE(db().scalar(u"SELECT sRemark FROM smLinkAddress"_s).toString(), QString());
    QCOMPARE(storedBytes(u"qzsm.dll"_s), QByteArray("old qzsm.dll"));
    // A stopped run writes no history row.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUpdateHistory"_s).toInt(), 0);
    QVERIFY(outcomeSummary(info, outcome, log.path())
                .startsWith(u"升级包 10 的更新已取消。已执行的脚本所做的更改仍保留在数据库中"_s));
}

QTEST_MAIN(tst_FileManage)
#include "tst_filemanage.moc"
