#include "BulkSeeder.h"
#include "DatabaseFixture.h"
#include "DatabaseTool.h"
#include "platform/common/QzCommon.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/DemoData.h"
#include "platform/db/SchemaInstaller.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using qz::test::DatabaseFixture;

class TestQzdb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initLoadsDemoDataOnce();
    void initKeysOlderLogTables();
    void demoAccountsLogIn();
    void demoMenuOpensEveryScreen();
    void demoHasOneRightsConflict();
    void seederAddsRequestedRows();
    void seederShapesMenuAndRoles();
    void badUseIsReported_data();
    void badUseIsReported();
    void statusWithoutSchemaCreatesNothing();
    void defaultIsTheHostsDatabase();

private:
    int tool(const QStringList& arguments, QString* output = nullptr);
    db::Connection& db() { return m_fixture.current(); }
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Empty};
};

int TestQzdb::tool(const QStringList& arguments, QString* output) {
    QString text;
    QTextStream out(&text);
    QTextStream err(&text);
    const int code =
        tool::runDatabaseTool(QStringList{QStringLiteral("qzdb")} + arguments, out, err);
    out.flush();
    err.flush();
    if (output)
        *output = text;
    return code;
}

void TestQzdb::initLoadsDemoDataOnce() {
    const QString conn = m_fixture.connectionText(DatabaseFixture::currentBackend());
    QString output;
    QCOMPARE(tool({QStringLiteral("--db"), conn, QStringLiteral("init"), QStringLiteral("--demo")},
                  &output),
             0);
    QVERIFY2(output.contains(QStringLiteral("Demo data loaded")), qPrintable(output));
    QVERIFY(output.contains(QStringLiteral("admin / admin123")));
    QCOMPARE(tool({QStringLiteral("--db"), conn, QStringLiteral("init"), QStringLiteral("--demo")},
                  &output),
             0);
    QVERIFY2(output.contains(QStringLiteral("already present")), qPrintable(output));
    QCOMPARE(tool({QStringLiteral("--db"), conn, QStringLiteral("status")}, &output), 0);
    QVERIFY(output.contains(QStringLiteral("smLogLogin")));
    db().schema().clear();
}

// Log tables written before they had a key get one, every row its own, and keep their rows.
void TestQzdb::initKeysOlderLogTables() {
    DatabaseFixture older{DatabaseFixture::Contents::Empty};
    const QString backend = DatabaseFixture::currentBackend();
    db::Connection& connection = older.connection(backend);
    if (connection.backend() == db::Backend::PostgreSQL)
        connection.executeScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS dbo;"));
    connection.executeScript(QStringLiteral(
        "CREATE TABLE smLogLogin (sUserID varchar(50), sComputerName varchar(100), "
        "sIPAddress varchar(50), tLogintime timestamp, tLogoutTime timestamp);"
        "CREATE INDEX ix_smLogLogin_sUserID ON smLogLogin (sUserID);"
        "INSERT INTO smLogLogin (sUserID, sComputerName) VALUES ('admin', 'pc1');"
        "INSERT INTO smLogLogin (sUserID, sComputerName) VALUES ('admin', 'pc1');"
        "CREATE TABLE smLogMenuUse (sUserID varchar(50), usmControlGUID varchar(38), "
        "tOpenTime timestamp, tCloseTime timestamp);"
        "INSERT INTO smLogMenuUse (sUserID) VALUES ('lina');"));
    const QStringList init{QStringLiteral("--db"), older.connectionText(backend),
                           QStringLiteral("init")};
    QString output;
    QVERIFY2(tool(init, &output) == 0, qPrintable(output));
    QVERIFY2(tool(init, &output) == 0, qPrintable(output));
    connection.schema().clear();
    for (const char* table : {"smLogLogin", "smLogMenuUse"})
        QVERIFY(connection.schema().table(QLatin1String(table)).isNotNull(QStringLiteral("uGUID")));
    QCOMPARE(connection
                 .scalar(QStringLiteral("SELECT COUNT(DISTINCT uGUID) FROM smLogLogin "
                                        "WHERE sComputerName = 'pc1'"))
                 .toInt(),
             2);
    QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM smLogMenuUse")).toInt(), 1);
    const QString key =
        connection.scalar(QStringLiteral("SELECT MIN(uGUID) FROM smLogLogin")).toString();
    QCOMPARE(
        connection.execute(QStringLiteral("DELETE FROM smLogLogin WHERE uGUID = :k"), {{"k", key}}),
        1);
    connection.execute(QStringLiteral("INSERT INTO smLogLogin (sUserID) VALUES ('zhangwei')"));
    QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM smLogLogin")).toInt(), 2);
}

void TestQzdb::demoAccountsLogIn() {
    for (const demo::DemoAccount& account : demo::demoAccounts()) {
        const QString stored =
            db().scalar(QStringLiteral(
                            "SELECT sPassWord FROM smUser WHERE sUserID = :u AND bUsable = 1"),
                        {{"u", account.userId}})
                .toString();
        QVERIFY2(!stored.isEmpty(), qPrintable(account.userId));
        QCOMPARE(common::ScrambleText(stored, demo::PasswordKey, false), account.password);
    }
    QCOMPARE(
        db()
            .scalar(QStringLiteral(
                "SELECT COUNT(*) FROM smUser A JOIN smUserRoleRelation B ON B.sUserID = A.sUserID "
                "JOIN smRole C ON C.uGUID = B.usmRoleGUID WHERE A.sUserID = 'GWXSOFT' "
                "AND C.sRoleID = 'gwxsoft'"))
            .toInt(),
        1);
}

void TestQzdb::demoMenuOpensEveryScreen() {
    const QStringList screens{
        "TfrmLoginLog",    "TFrmsmFileManage",       "TFrmsmMenuManage",
        "TfrmUseLog",      "TFrmsmFormClass",        "TfrmsmComponentProperty",
        "TFrmsmRoleRight", "TfrmsmMsgSet",           "TfrmMsgUserRelation",
        "TfrmSmsSend",     "TfrmsmLogKeyDataUpdate", "TfrmsmLinkAddress",
        "TfrmLocalCompany"};
    for (const QString& screen : screens) {
        const int entries =
            db().scalar(
                    QStringLiteral("SELECT COUNT(*) FROM smControl A JOIN smFormClass B ON "
                                   "B.uGUID = A.usmFormClassGUID WHERE A.sControlType = 'MainMenu' "
                                   "AND B.sFormClassName = :c"),
                    {{"c", screen}})
                .toInt();
        QVERIFY2(entries >= 1, qPrintable(screen));
    }
    QCOMPARE(db()
                 .scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM smControl A WHERE A.sControlType = 'MainMenu' AND NOT "
                     "EXISTS (SELECT 1 FROM smControlProperty P WHERE P.usmControlGUID = A.uGUID "
                     "AND P.sProperty = 'Enabled')"))
                 .toInt(),
             0);
    QCOMPARE(
        db()
            .scalar(QStringLiteral(
                "SELECT sParameterValue FROM smControlParameterValue V JOIN smControl C ON "
                "C.uGUID = V.usmControlGUID JOIN smFormClass F ON F.uGUID = C.usmFormClassGUID "
                "WHERE F.sFormClassName = 'TFrmsmRoleRight'"))
            .toString(),
        QStringLiteral("False"));
}

void TestQzdb::demoHasOneRightsConflict() {
    int conflicts = 0;
    for (const demo::DemoAccount& account : demo::demoAccounts()) {
        db::Result rows =
            db().query(QStringLiteral("smCheckUserRight :u"), {{"u", account.userId}});
        while (rows.next())
            ++conflicts;
    }
    QCOMPARE(conflicts, 1);
}

void TestQzdb::seederAddsRequestedRows() {
    const int usersBefore = db().scalar(QStringLiteral("SELECT COUNT(*) FROM smUser")).toInt();
    const qlonglong loginsBefore =
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLogLogin")).toLongLong();
    const qlonglong changesBefore =
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLogKeyDataUpdate")).toLongLong();
    QStringList progress;
    demo::SeedCounts counts{50, 40, 300, 2000, 1500};
    counts.keyDataLogRows = 700;
    demo::seedBenchmarkData(db(), counts,
                            [&progress](const QString& line) { progress.append(line); });
    QVERIFY(!progress.isEmpty());
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smUser")).toInt(), usersBefore + 50);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLogLogin")).toLongLong(),
             loginsBefore + 2000);
    // Key-data rows of this run's users, within the last year.
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLogKeyDataUpdate K JOIN smUser U "
                                        "ON U.sUserID = K.sUserID WHERE K.tOperateTime > "
                                        "GETDATE() - 366"))
                 .toLongLong(),
             changesBefore + 700);
    QCOMPARE(db().scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM smRoleRight R JOIN smControl C ON C.uGUID = "
                             "R.usmControlGUID JOIN smRole O ON O.uGUID = R.usmRoleGUID "
                             "WHERE O.sRoleID LIKE 'benchrole%'"))
                 .toInt(),
             300);
    // A second run adds as much again without clashing keys or codes.
    demo::seedBenchmarkData(db(), counts, [](const QString&) {});
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smUser")).toInt(), usersBefore + 100);
}

// The generated menu is a tree of 500-entry branches in sections of 50; given a number of roles,
// the rights are shared out evenly among them.
void TestQzdb::seederShapesMenuAndRoles() {
    const int rolesBefore =
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM smRole WHERE sRoleID LIKE 'benchrole%'"))
            .toInt();
    demo::SeedCounts counts{10, 1200, 600, 0, 0};
    counts.roles = 4;
    demo::seedBenchmarkData(db(), counts, [](const QString&) {});
    const QString root =
        db().scalar(QStringLiteral("SELECT uGUID FROM smControl WHERE sControlCode = 'BENCH' "
                                   "ORDER BY iMenuOrder DESC"))
            .toString();
    const auto childrenOf = [this](const QString& parent) {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM smControl WHERE usmControlGUID = :p"),
                    {{"p", parent}})
            .toInt();
    };
    QCOMPARE(childrenOf(root), 3);
    const QString firstHead =
        db().scalar(QStringLiteral("SELECT uGUID FROM smControl WHERE usmControlGUID = :p "
                                   "ORDER BY iMenuOrder"),
                    {{"p", root}})
            .toString();
    QCOMPARE(childrenOf(firstHead), 49 + 9);
    const QString secondSection =
        db().scalar(QStringLiteral("SELECT uGUID FROM smControl WHERE usmControlGUID = :p "
                                   "AND iMenuOrder = 51"),
                    {{"p", firstHead}})
            .toString();
    QCOMPARE(childrenOf(secondSection), 49);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smRole WHERE sRoleID LIKE "
                                        "'benchrole%'"))
                 .toInt(),
             rolesBefore + 4);
    const QString lastRole = QStringLiteral("benchrole%1").arg(rolesBefore + 4, 2, 10, QChar(u'0'));
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT rr.usmControlGUID) FROM "
                                        "smRoleRight rr JOIN smRole r ON r.uGUID = "
                                        "rr.usmRoleGUID WHERE r.sRoleID = :code"),
                         {{"code", lastRole}})
                 .toInt(),
             150);

    // One role cannot hold 2,000 distinct entries of 1,200.
    counts.roles = 1;
    counts.rights = 2000;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             demo::seedBenchmarkData(db(), counts, [](const QString&) {}));
}

void TestQzdb::badUseIsReported_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown command")
        << QStringList{"--db", "sqlite::memory:", "drop"} << 2 << "Unknown command";
    QTest::newRow("bad scale") << QStringList{"--db", "sqlite::memory:", "seed", "--scale", "0"}
                               << 2 << "scale";
    QTest::newRow("bad connection")
        << QStringList{"--db", "mysql://x", "status"} << 1 << "Unknown connection text";
    QTest::newRow("unreachable server")
        << QStringList{"--db", "postgresql://u:Secr3tPass@127.0.0.1:1/x", "status"} << 1
        << "Cannot open postgresql://u@127.0.0.1:1/x";
}

void TestQzdb::badUseIsReported() {
    if (DatabaseFixture::currentBackend() != u"sqlite")
        QSKIP("needs no database");
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    QString output;
    QCOMPARE(tool(arguments, &output), code);
    QVERIFY2(output.contains(message), qPrintable(output));
    QVERIFY(!output.contains(QStringLiteral("Secr3tPass")));
}

// A new SQLite path or an empty server database: status says how to create the schema and
// leaves no file behind.
void TestQzdb::statusWithoutSchemaCreatesNothing() {
    const QString backend = DatabaseFixture::currentBackend();
    QTemporaryDir folder;
    DatabaseFixture empty{DatabaseFixture::Contents::Empty};
    const QString text = backend == u"sqlite"
                             ? QStringLiteral("sqlite:") + folder.filePath(QStringLiteral("new.db"))
                             : empty.connectionText(backend);
    QString output;
    QCOMPARE(tool({QStringLiteral("--db"), text, QStringLiteral("status")}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("has no qzsm schema")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral(" init")), qPrintable(output));
    QVERIFY(!output.contains(QStringLiteral("smUser")));
    QVERIFY(QDir(folder.path()).isEmpty());
}

// Without --db, qzdb works on the database qzhost would: the saved connection, else the
// embedded one.
void TestQzdb::defaultIsTheHostsDatabase() {
    const QString backend = DatabaseFixture::currentBackend();
    const QString conn = m_fixture.connectionText(backend);
    QVERIFY(tool({QStringLiteral("--db"), conn, QStringLiteral("init")}) == 0);
    db::saveConnectionText(conn);
    QString output;
    QCOMPARE(tool({QStringLiteral("status")}, &output), 0);
    QVERIFY2(output.contains(db::ConnectionTarget::parse(conn).describe()), qPrintable(output));
    db::saveConnectionText({});
    QCOMPARE(tool({QStringLiteral("status")}, &output), 1);
    QVERIFY2(output.contains(db::embeddedConnectionText()), qPrintable(output));
}

// The settings and the embedded database go to a private folder, not to the user's.
int main(int argc, char* argv[]) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QCoreApplication app(argc, argv);
    TestQzdb test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qzdb.moc"
