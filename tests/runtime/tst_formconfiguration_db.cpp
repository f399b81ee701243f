/*
 * Tests fetching files from the smFileManage table and reading parameters from smParameter.
 * Because initTestCase_data adds one row per database backend, every test runs once for each
 * backend. init empties both tables, sets a fresh program folder and gives the owner the host and
 * the current connection. A test stores a server row, writes or leaves out a local copy, calls
 * DownloadFile with a name and a kind, and then compares the local bytes, the modification time
 * and the messages the host recorded. Kind 0 writes under libs/, kind 1 writes a form file under
 * SpecialXMLForForm, and kind 2 writes into the program folder.
 */
#include "DatabaseFixture.h"
#include "FormConfigurationFakes.h"
#include "platform/db/DbError.h"
#include "platform/messages/TgwxMessage.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/ControlTexts.h"
#include "runtime/TgwxXMLConfigManage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using namespace qz::runtime;
using qz::test::DatabaseFixture;
using Message = qz::test::RecordingMainFormControl::Message;

namespace {

// Thirteen bytes including a NUL and 0xff; the explicit length keeps the bytes after the NUL, so
// the check covers binary content written unchanged.
const QByteArray serverCopy("server copy\0\xff", 13);

// The two QZM_FILEDOWNLOAD messages recorded for each fetch, including one that finds no server
// row.
const QList<Message> downloadMessages{
    {messages::QZM_FILEDOWNLOAD, 0x000A000C, 0x00970001},
    {messages::QZM_FILEDOWNLOAD, -1, -1},
};

// A whole second an hour ago: file systems keep it exactly.
QDateTime localFileTime() {
    // The milliseconds are dropped so that times set on files compare exactly.
    QDateTime time = QDateTime::currentDateTime().addSecs(-3600);
    time.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
    return time;
}

// The flush comes before the time is set, so that buffered data written when the file closes does
// not change the modification time afterwards.
void writeFile(const QString& path, const QByteArray& contents, const QDateTime& modified) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFormConfigurationDb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is a backend, so every test below repeats once for each backend.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    void cleanup();
    void fetchByServerTime_data();
    void fetchByServerTime();
    void missingLocalFileFetched_data();
    void missingLocalFileFetched();
    void absentEverywhere();
    void otherKindKeepsExistingFile();
    void readOnlyFileReplaced();
    void folderCannotBeCreated();
    void withoutConnection();
    void parameterValue();

private:
    // The connection for the backend of the current row.
    db::Connection& db() { return m_fixture.current(); }
    void storeServerFile(const QString& name, const QByteArray& contents, const QDateTime& time);
    QString programFolder() const { return ConfigurationPaths::programFolder(); }

    DatabaseFixture m_fixture;
    std::unique_ptr<QTemporaryDir> m_folder;
    test::RecordingMainFormControl m_host;
    test::FakeFormHost m_owner;
};

void TestFormConfigurationDb::init() {
    // Emptied before each test, so rows stored by earlier tests do not match.
    db().execute(QStringLiteral("DELETE FROM smFileManage"));
    db().execute(QStringLiteral("DELETE FROM smParameter"));
    m_folder = std::make_unique<QTemporaryDir>();
    ConfigurationPaths::setProgramFolder(m_folder->path());
    m_host = test::RecordingMainFormControl();
    m_owner = test::FakeFormHost();
    m_owner.host = &m_host;
    m_owner.db = &db();
}

void TestFormConfigurationDb::cleanup() {
    ConfigurationPaths::setProgramFolder({});
}

void TestFormConfigurationDb::storeServerFile(const QString& name, const QByteArray& contents,
                                              const QDateTime& time) {
    // Counts across all calls, so each row gets a distinct uGUID; the first is
    // {00000000-0000-0000-0000-000000000001}.
    static int key = 0;
    db().execute(
        QStringLiteral("INSERT INTO smFileManage (uGUID, sFileName, gFile, tFileTime) "
                       "VALUES (:uGUID, :sFileName, :gFile, :tFileTime)"),
        {{"uGUID",
          QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++key, 12, 10, QLatin1Char('0'))},
         {"sFileName", name},
         {"gFile", contents},
         {"tFileTime", time}});
}

// The server copy is older or newer by -60, 3, 5 or 6 seconds. Kinds 0 and 2 fetch only when the
// copy is more than 5 seconds newer, and the form file rows at 3 and 6 seconds show the same
// limit.
void TestFormConfigurationDb::fetchByServerTime_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("localPath");
    QTest::addColumn<int>("secondsNewer");
    QTest::addColumn<bool>("fetched");
    for (const int seconds : {-60, 3, 5, 6}) {
        const bool fetched = seconds > 5;
        const QByteArray suffix = QByteArray(" ").append(QByteArray::number(seconds)).append("s");
        QTest::newRow(QByteArray("library").append(suffix).constData())
            << 0 << "libs/Mdp.dll" << seconds << fetched;
        QTest::newRow(QByteArray("program file").append(suffix).constData())
            << 2 << "rar.exe" << seconds << fetched;
    }
    QTest::newRow("form file 3s") << 1 << "SpecialXMLForForm/XMLOfFrmsmUser.xml" << 3 << false;
    QTest::newRow("form file 6s") << 1 << "SpecialXMLForForm/XMLOfFrmsmUser.xml" << 6 << true;
}

void TestFormConfigurationDb::fetchByServerTime() {
    QFETCH(int, kind);
    QFETCH(QString, localPath);
    QFETCH(int, secondsNewer);
    QFETCH(bool, fetched);
    const QString path = programFolder() + localPath;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QDateTime local = localFileTime();
    writeFile(path, "local copy", local);
    // A form file is asked for by class name: TFrmsmUser gives XMLOfFrmsmUser.xml. The server row
    // is always stored under the local file name.
    const QString name = kind == 1 ? QStringLiteral("TFrmsmUser") : QFileInfo(path).fileName();
    const QDateTime server = local.addSecs(secondsNewer);
    storeServerFile(QFileInfo(path).fileName(), serverCopy, server);

    TgwxXMLConfigManage(&m_owner).DownloadFile(name, kind);

    QCOMPARE(readFile(path), fetched ? serverCopy : QByteArray("local copy"));
    // After a fetch, the local file takes the server time as its modification time.
    QCOMPARE(QFileInfo(path).lastModified(), fetched ? server : local);
    QCOMPARE(m_host.messages, fetched ? downloadMessages : QList<Message>());
}

// In the last row, "UPLOAD.EXE" finds the server row "upload.exe" and is written under the name as
// requested.
void TestFormConfigurationDb::missingLocalFileFetched_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("localPath");
    QTest::newRow("library") << 0 << "Mdp.dll"
                             << "Mdp.dll"
                             << "libs/Mdp.dll";
    QTest::newRow("form file") << 1 << "TFrmsmUser"
                               << "XMLOfFrmsmUser.xml"
                               << "SpecialXMLForForm/XMLOfFrmsmUser.xml";
    QTest::newRow("program file") << 2 << "upload.exe"
                                  << "upload.exe"
                                  << "upload.exe";
    QTest::newRow("file name in another case") << 2 << "UPLOAD.EXE"
                                               << "upload.exe"
                                               << "UPLOAD.EXE";
}

void TestFormConfigurationDb::missingLocalFileFetched() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, serverName);
    QFETCH(QString, localPath);
    // Even a server time far older than any local file gives a missing file.
    storeServerFile(serverName, "内容", TgwxXMLConfigManage::noServerTime.addDays(1));
    TgwxXMLConfigManage(&m_owner).DownloadFile(name, kind);
    QCOMPARE(readFile(programFolder() + localPath), QByteArray("内容"));
    QCOMPARE(m_host.messages, downloadMessages);
}

// With no server row and no local file, the libs folder is still created, no file is written and
// both messages are still recorded.
void TestFormConfigurationDb::absentEverywhere() {
    TgwxXMLConfigManage(&m_owner).DownloadFile("Mdp.dll", 0);
    QVERIFY(QDir(programFolder() + "libs").exists());
    QVERIFY(!QFile::exists(programFolder() + "libs/Mdp.dll"));
    QCOMPARE(m_host.messages, downloadMessages);
}

// Kind 7 leaves an existing local file alone even when the server copy is a day newer, and records
// no message.
void TestFormConfigurationDb::otherKindKeepsExistingFile() {
    const QString path = programFolder() + "notes.txt";
    const QDateTime local = localFileTime();
    writeFile(path, "local copy", local);
    storeServerFile("notes.txt", "server copy", local.addDays(1));
    TgwxXMLConfigManage(&m_owner).DownloadFile("notes.txt", 7);
    QCOMPARE(readFile(path), QByteArray("local copy"));
    QVERIFY(m_host.messages.isEmpty());
}

// The file is made read-only first; the fetch still replaces its contents.
void TestFormConfigurationDb::readOnlyFileReplaced() {
    const QString path = programFolder() + "rar.exe";
    writeFile(path, "old", localFileTime());
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // The current time is more than 5 seconds newer than the file written an hour ago.
    storeServerFile("rar.exe", "new", QDateTime::currentDateTime());
    TgwxXMLConfigManage(&m_owner).DownloadFile("rar.exe", 2);
    QCOMPARE(readFile(path), QByteArray("new"));
}

// A file named libs blocks the folder. The error text ends in the native path, and no message is
// recorded before the failure.
void TestFormConfigurationDb::folderCannotBeCreated() {
    writeFile(programFolder() + "libs", "a file where the folder belongs", localFileTime());
    try {
        TgwxXMLConfigManage(&m_owner).DownloadFile("Mdp.dll", 0);
        QFAIL("no error");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromStdString(error.what()),
                 "Cannot create path:" + QDir::toNativeSeparators(programFolder() + "libs"));
    }
    QVERIFY(m_host.messages.isEmpty());
}

// With no connection, both the download and the parameter lookup throw DbError.
void TestFormConfigurationDb::withoutConnection() {
    m_owner.db = nullptr;
    QVERIFY_THROWS_EXCEPTION(db::DbError, TgwxXMLConfigManage(&m_owner).DownloadFile("a.exe", 2));
    QVERIFY_THROWS_EXCEPTION(db::DbError, GetParameterValue(m_owner, "smSMSHost"));
}

// A parameter number matches regardless of letter case. An empty value and a missing number both
// give an empty string, and a number containing quotes matches no row and also gives an empty
// string.
void TestFormConfigurationDb::parameterValue() {
    db().execute(QStringLiteral("INSERT INTO smParameter (sParameterNo, sParameterValue) "
                                "VALUES ('smSMSHost', '10.0.0.1'), ('smSMSPort', '')"));
    QCOMPARE(GetParameterValue(m_owner, "smSMSHost"), QStringLiteral("10.0.0.1"));
    QCOMPARE(GetParameterValue(m_owner, "SMSMSHOST"), QStringLiteral("10.0.0.1"));
    QCOMPARE(GetParameterValue(m_owner, "smSMSPort"), QString());
    QCOMPARE(GetParameterValue(m_owner, "smSMSUser"), QString());
    QCOMPARE(GetParameterValue(m_owner, "x' OR '1'='1"), QString());
}

QTEST_MAIN(TestFormConfigurationDb)
#include "tst_formconfiguration_db.moc"
