#include "DatabaseFixture.h"
#include "platform/db/ConnectionTarget.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"
#include "platform/db/SequentialGuid.h"
#include "platform/db/ValueConversion.h"

#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTest>

using namespace qz::db;
using qz::test::DatabaseFixture;

namespace {

using qz::db::EmptyKey;
const QRegularExpression GuidShape(
    QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));

QString guid(int n) {
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Connection texts, without a database.
    void connectionTexts_data();
    void connectionTexts();
    void passwordsStayHidden();
    void unreachableServerFailsWithoutPassword_data();
    void unreachableServerFailsWithoutPassword();
    void silentServerFails_data();
    void silentServerFails();

    // Everything below runs on every backend.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    void valuesComeBackInProgramForm();
    void columnNamesAreCanonical();
    void dateRangeIncludesEndDay();
    void comparisonsIgnoreCase_data();
    void comparisonsIgnoreCase();
    void serverDefaultsFillKeys();
    void serverFunctions();
    void conflictCheck();
    void transactionsNest();
    void transactionGuardRollsBack();
    void failedTransactionNeverCommits();
    void resultSurvivesOtherStatements();
    void schemaFacts();
    void resultColumnNullability();
    void errorsCarryMessageAndStatement();
    void missingParameterIsAnError();
    void scalarWithoutRows();
    void sharedSqliteFileUsesWal();
    void killedServerConnectionGivesError();
    void scriptBatchesSplitAtGoLines();
    void scriptRunsGuardedBlocksOnEveryBackend();
    void triedStatementsChangeNothing_data();
    void triedStatementsChangeNothing();
    void guardsTheRunnerDoesNotKnowFail();

private:
    Connection& db() { return m_fixture.current(); }
    DatabaseFixture m_fixture;
};

void TestConnection::connectionTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("backend");
    QTest::addColumn<QString>("described");
    QTest::newRow("sqlite file") << "sqlite:/tmp/a.db" << true << int(Backend::SQLite)
                                 << "sqlite:/tmp/a.db";
    QTest::newRow("sqlite memory")
        << "sqlite::memory:" << true << int(Backend::SQLite) << "sqlite::memory:";
    QTest::newRow("postgresql") << "postgresql://qz:p%40ss@db.local:5433/erp" << true
                                << int(Backend::PostgreSQL) << "postgresql://qz@db.local:5433/erp";
    QTest::newRow("percent signs in user and database")
        << "postgresql://a%253b@db.local/erp%251" << true << int(Backend::PostgreSQL)
        << "postgresql://a%3b@db.local:5432/erp%1";
    QTest::newRow("postgres default port")
        << "postgres://qz@db.local/erp" << true << int(Backend::PostgreSQL)
        << "postgresql://qz@db.local:5432/erp";
    QTest::newRow("odbc") << "odbc:DRIVER={FreeTDS};SERVER=h;UID=sa;PWD=Secret9;TDS_Version=7.4"
                          << true << int(Backend::SqlServer)
                          << "odbc:DRIVER={FreeTDS};SERVER=h;UID=sa;PWD=***;TDS_Version=7.4";
    QTest::newRow("sqlite without path") << "sqlite:" << false << 0 << "";
    QTest::newRow("postgresql without database") << "postgresql://qz@host" << false << 0 << "";
    QTest::newRow("unknown scheme") << "mysql://x" << false << 0 << "";
    QTest::newRow("empty") << "" << false << 0 << "";
}

void TestConnection::connectionTexts() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, backend);
    QFETCH(QString, described);
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(DbError, ConnectionTarget::parse(text));
        return;
    }
    const ConnectionTarget target = ConnectionTarget::parse(text);
    QCOMPARE(int(target.backend), backend);
    QCOMPARE(target.describe(), described);
}

void TestConnection::passwordsStayHidden() {
    const ConnectionTarget target =
        ConnectionTarget::parse(QStringLiteral("postgresql://qz:Tr0ub4dor@h/db"));
    QCOMPARE(target.password, QStringLiteral("Tr0ub4dor"));
    QVERIFY(!target.describe().contains(QStringLiteral("Tr0ub4dor")));
    QCOMPARE(target.redact(QStringLiteral("bad password Tr0ub4dor given")),
             QStringLiteral("bad password *** given"));
    try {
        ConnectionTarget::parse(QStringLiteral("DRIVER={FreeTDS};SERVER=db;UID=sa;PWD=Tr0ub4dor"));
        QFAIL("a text without a scheme was accepted");
    } catch (const DbError& error) {
        QVERIFY2(!error.text().contains(QStringLiteral("Tr0ub4dor")), qPrintable(error.text()));
    }
    const ConnectionTarget odbc =
        ConnectionTarget::parse(QStringLiteral("odbc:UID=sa;PWD={Se;cret}"));
    QCOMPARE(odbc.password, QStringLiteral("Se;cret"));
    QVERIFY(!odbc.describe().contains(QStringLiteral("Se;cret")));
}

void TestConnection::unreachableServerFailsWithoutPassword_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("postgresql") << "postgresql://qz:Tr0ub4dor@127.0.0.1:1/nowhere";
    QTest::newRow("sql server")
        << "odbc:DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=sa;"
           "PWD=Tr0ub4dor;TDS_Version=7.4";
}

void TestConnection::unreachableServerFailsWithoutPassword() {
    QFETCH(QString, text);
    try {
        Connection::open(text);
        QFAIL("opening a closed port succeeded");
    } catch (const DbError& error) {
        QVERIFY2(error.text().contains(QStringLiteral("127.0.0.1")), qPrintable(error.text()));
        QVERIFY(!error.text().contains(QStringLiteral("Tr0ub4dor")));
    }
}

void TestConnection::silentServerFails_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("postgresql") << "postgresql://qz:Tr0ub4dor@127.0.0.1:%1/nowhere";
    QTest::newRow("sql server") << "odbc:DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=%1;DATABASE=x;"
                                   "UID=sa;PWD=Tr0ub4dor;TDS_Version=7.4";
}

// A server that takes the connection and never answers must give an error, not a hang.
void TestConnection::silentServerFails() {
    QFETCH(QString, text);
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QVERIFY_THROWS_EXCEPTION(DbError, Connection::open(text.arg(silent.serverPort())));
}

void TestConnection::init() {
    // The tests of connection texts need no database: they run once, on the SQLite row.
    static const QSet<QByteArray> withoutDatabase{
        "connectionTexts", "passwordsStayHidden", "scriptBatchesSplitAtGoLines",
        "unreachableServerFailsWithoutPassword", "silentServerFails"};
    if (withoutDatabase.contains(QTest::currentTestFunction())) {
        if (DatabaseFixture::currentBackend() != u"sqlite")
            QSKIP("needs no database");
        return;
    }
    for (const char* table :
         {"smUser", "smFileManage", "smLogLogin", "smControl", "smRole", "smUserRoleRelation",
          "smRoleRight", "smControlParameterValue", "smMsgFactor"})
        db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

void TestConnection::valuesComeBackInProgramForm() {
    const QDateTime created(QDate(2008, 1, 5), QTime(10, 0, 0, 250));
    const QByteArray bytes("\x00\x01\xFFqz", 5);
    db().execute(
        QStringLiteral("INSERT INTO smUser (uGUID, sUserID, bUsable, bAllowExport, iUserType, "
                       "tCreateTime, uhrEmployeeGUID, sRemark) VALUES (:uGUID, :sUserID, :bUsable, "
                       ":bAllowExport, :iUserType, :tCreateTime, :uhrEmployeeGUID, :sRemark)"),
        {{"uGUID", QStringLiteral("{a0000000-0000-0000-0000-00000000000b}")},
         {"sUserID", QStringLiteral("张三")},
         {"bUsable", true},
         {"bAllowExport", false},
         {"iUserType", 1},
         {"tCreateTime", created},
         {"uhrEmployeeGUID", QStringLiteral("b0000000-0000-0000-0000-00000000000c")},
         {"sRemark", QVariant()}});
    db().execute(QStringLiteral(
                     "INSERT INTO smFileManage (uGUID, sFileName, gFile) VALUES (:g, 'a.dll', :f)"),
                 {{"g", guid(1)}, {"f", bytes}});

    Result rows = db().query(QStringLiteral("SELECT * FROM smUser"));
    QVERIFY(rows.next());
    QCOMPARE(rows.value("uGUID").toString(),
             QStringLiteral("{A0000000-0000-0000-0000-00000000000B}"));
    QCOMPARE(rows.value("uhrEmployeeGUID").toString(),
             QStringLiteral("{B0000000-0000-0000-0000-00000000000C}"));
    QCOMPARE(rows.value("sUserID").toString(), QStringLiteral("张三"));
    QCOMPARE(rows.value("bUsable"), QVariant(1));
    QCOMPARE(rows.value("bAllowExport"), QVariant(0));
    QCOMPARE(rows.value("iUserType").toInt(), 1);
    QCOMPARE(rows.value("tCreateTime").toDateTime(), created);
    QVERIFY(rows.value("sRemark").isNull());
    QVERIFY(!rows.next());
    QCOMPARE(db().scalar(QStringLiteral("SELECT gFile FROM smFileManage")).toByteArray(), bytes);
}

void TestConnection::columnNamesAreCanonical() {
    Result all = db().query(QStringLiteral("SELECT * FROM smControl"));
    QVERIFY(all.indexOf(QStringLiteral("usmcontrolguid")) >= 0);
    QCOMPARE(all.columnName(all.indexOf(QStringLiteral("usmcontrolguid"))),
             QStringLiteral("usmControlGUID"));
    QCOMPARE(all.columnName(all.indexOf(QStringLiteral("iformshowmodel"))),
             QStringLiteral("iFormShowModel"));

    Result aliased = db().query(QStringLiteral(
        "SELECT b.usmControlGuid usmControlParentGUID, b.sControlName AS sName, COUNT(*) AS nCount "
        "FROM smControl b GROUP BY b.usmControlGuid, b.sControlName"));
    QCOMPARE(aliased.columnName(0), QStringLiteral("usmControlParentGUID"));
    QCOMPARE(aliased.columnName(1), QStringLiteral("sName"));
    QCOMPARE(aliased.columnName(2), QStringLiteral("nCount"));
    QCOMPARE(db().query(QStringLiteral("SELECT 1 AS 'sLabel'")).columnName(0),
             QStringLiteral("sLabel"));
}

void TestConnection::dateRangeIncludesEndDay() {
    const QList<QDateTime> times{
        QDateTime(QDate(2008, 1, 4), QTime(23, 0)), QDateTime(QDate(2008, 1, 5), QTime(0, 0)),
        QDateTime(QDate(2008, 1, 5), QTime(23, 59, 59)), QDateTime(QDate(2008, 1, 6), QTime(0, 0))};
    for (const QDateTime& time : times)
        db().execute(
            QStringLiteral("INSERT INTO smLogLogin (sUserID, tLogintime) VALUES ('u', :t)"),
            {{"t", time}});
    QCOMPARE(
        db().scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM smLogLogin WHERE tLogintime >= '2008-01-05 00:00:00' "
                        "AND tLogintime <= '2008-01-05 23:59:59'"))
            .toInt(),
        2);
    QCOMPARE(
        db().scalar(
                QStringLiteral(
                    "SELECT COUNT(*) FROM smLogLogin WHERE tLogintime >= :a AND tLogintime < :b"),
                {{"a", QDate(2008, 1, 5)}, {"b", QDate(2008, 1, 6)}})
            .toInt(),
        2);
    QCOMPARE(db().scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM smLogLogin WHERE tLogintime-1 >= '2008-01-05'"))
                 .toInt(),
             1);
}

void TestConnection::comparisonsIgnoreCase_data() {
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("select");
    QTest::addColumn<int>("count");
    QTest::newRow("system user code")
        << "INSERT INTO smUser (uGUID, sUserID) VALUES ('{00000000-0000-0000-0000-000000000001}', "
           "'GwxSoft')"
        << "SELECT COUNT(*) FROM smUser WHERE sUserID = 'gwxsoft'" << 1;
    QTest::newRow("bound user code") << "INSERT INTO smUser (uGUID, sUserID) VALUES "
                                        "('{00000000-0000-0000-0000-000000000001}', 'GwxSoft')"
                                     << "SELECT COUNT(*) FROM smUser WHERE sUserID = :p" << 1;
    QTest::newRow("library files")
        << "INSERT INTO smFileManage (uGUID, sFileName) VALUES "
           "('{00000000-0000-0000-0000-000000000001}', 'MDP.DLL')"
        << "SELECT COUNT(*) FROM smFileManage WHERE sFileName LIKE '%.dll'" << 1;
    QTest::newRow("file name") << "INSERT INTO smFileManage (uGUID, sFileName) VALUES "
                                  "('{00000000-0000-0000-0000-000000000001}', 'MDP.dll')"
                               << "SELECT COUNT(*) FROM smFileManage WHERE sFileName='Mdp.dll'"
                               << 1;
    QTest::newRow("content factor")
        << "INSERT INTO smMsgFactor (uGUID, sFactorID) VALUES "
           "('{00000000-0000-0000-0000-000000000001}', 'FContent')"
        << "SELECT COUNT(*) FROM smMsgFactor WHERE sFactorID<>'FCONTENT'" << 0;
    QTest::newRow("guid spelled in lower case")
        << "INSERT INTO smRole (uGUID, sRoleID) VALUES ('{ABCDEF00-0000-0000-0000-000000000001}', "
           "'r')"
        << "SELECT COUNT(*) FROM smRole WHERE uGUID = '{abcdef00-0000-0000-0000-000000000001}'"
        << 1;
}

void TestConnection::comparisonsIgnoreCase() {
    QFETCH(QString, insert);
    QFETCH(QString, select);
    QFETCH(int, count);
    db().execute(insert);
    QCOMPARE(db().scalar(select, {{"p", QStringLiteral("GWXSOFT")}}).toInt(), count);
}

void TestConnection::serverDefaultsFillKeys() {
    db().execute(
        QStringLiteral(
            "INSERT INTO smControlParameterValue (usmControlGUID, usmFormClassParameterGUID, "
            "sParameterValue) VALUES (:c, :p, 'IsSystem=False')"),
        {{"c", guid(1)}, {"p", guid(2)}});
    const QString key =
        db().scalar(QStringLiteral("SELECT uGUID FROM smControlParameterValue")).toString();
    QVERIFY2(GuidShape.match(key).hasMatch(), qPrintable(key));
}

void TestConnection::serverFunctions() {
    const QDateTime server = db().scalar(QStringLiteral(" SELECT GetDate() ")).toDateTime();
    QVERIFY(server.isValid());
    QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 60);

    Result comb =
        db().query(QStringLiteral("SELECT CAST(CAST(NEWID() AS BINARY(10))+CAST(GETDATE() AS "
                                  "BINARY(6)) AS UNIQUEIDENTIFIER) AS uCombGUID "));
    QVERIFY(comb.next());
    QCOMPARE(comb.columnName(0), QStringLiteral("uCombGUID"));
    const QString key = comb.value(0).toString();
    QVERIFY2(GuidShape.match(key).hasMatch(), qPrintable(key));
    const int days = key.mid(25, 4).toInt(nullptr, 16);
    QCOMPARE(days, int(QDate(1900, 1, 1).daysTo(QDate::currentDate())) & 0xFFFF);
    QVERIFY(key.mid(29, 8).toUInt(nullptr, 16) >= 2000000000u);
    QVERIFY(GuidShape.match(db().scalar(QStringLiteral("SELECT NEWID()")).toString()).hasMatch());
}

void TestConnection::conflictCheck() {
    const QString control = guid(10);
    db().execute(
        QStringLiteral("INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlName, "
                       "sControlCaption) VALUES (:g, :e, 'FormControl', 'btnSave', '保存')"),
        {{"g", control}, {"e", EmptyKey}});
    for (int role : {1, 2}) {
        db().execute(QStringLiteral("INSERT INTO smRole (uGUID, sRoleID) VALUES (:g, :id)"),
                     {{"g", guid(role)}, {"id", QStringLiteral("r%1").arg(role)}});
        db().execute(QStringLiteral("INSERT INTO smUserRoleRelation (uGUID, sUserID, usmRoleGUID) "
                                    "VALUES (:g, 'zhangsan', :r)"),
                     {{"g", guid(20 + role)}, {"r", guid(role)}});
        db().execute(QStringLiteral(
                         "INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID, sProperty, "
                         "sPropertyValue) VALUES (:g, :r, :c, 'Enabled', :v)"),
                     {{"g", guid(30 + role)},
                      {"r", guid(role)},
                      {"c", control},
                      {"v", role == 1 ? QStringLiteral("True") : QStringLiteral("False")}});
    }
    Result conflicts = db().query(QStringLiteral("smCheckUserRight 'ZhangSan'"));
    QCOMPARE(conflicts.columnName(0), QStringLiteral("scontrolname"));
    QCOMPARE(conflicts.columnName(1), QStringLiteral("sControlCaption"));
    QCOMPARE(conflicts.columnName(2), QStringLiteral("sproperty"));
    QCOMPARE(conflicts.columnName(3), QStringLiteral("sCount"));
    QCOMPARE(conflicts.columnName(4), QStringLiteral("sControlType"));
    QVERIFY(conflicts.next());
    QCOMPARE(conflicts.value(0).toString(), QStringLiteral("btnSave"));
    QCOMPARE(conflicts.value(1).toString(), QStringLiteral("保存"));
    QCOMPARE(conflicts.value(3).toInt(), 2);
    QVERIFY(!conflicts.next());

    Result none = db().query(QStringLiteral("smCheckUserRight :sUserID"),
                             {{"sUserID", QStringLiteral("lisi")}});
    QVERIFY(!none.next());
}

void TestConnection::transactionsNest() {
    const QString insert = QStringLiteral("INSERT INTO smRole (uGUID, sRoleID) VALUES (:g, 'r')");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM smRole");
    db().beginTransaction();
    db().execute(insert, {{"g", guid(1)}});
    db().beginTransaction();
    db().execute(insert, {{"g", guid(2)}});
    QCOMPARE(db().transactionDepth(), 2);
    db().rollback();
    QCOMPARE(db().scalar(count).toInt(), 1);
    db().beginTransaction();
    db().execute(insert, {{"g", guid(3)}});
    db().commit();
    db().commit();
    QCOMPARE(db().transactionDepth(), 0);
    QCOMPARE(db().scalar(count).toInt(), 2);
    QVERIFY_THROWS_EXCEPTION(DbError, db().commit());
}

void TestConnection::transactionGuardRollsBack() {
    try {
        Transaction transaction(db());
        db().execute(QStringLiteral("INSERT INTO smRole (uGUID, sRoleID) VALUES (:g, 'r')"),
                     {{"g", guid(1)}});
        db().execute(QStringLiteral("INSERT INTO smRole (uGUID, sRoleID) VALUES (:g, 'r')"),
                     {{"g", guid(1)}});
        transaction.commit();
        QFAIL("a duplicate key was accepted");
    } catch (const DbError&) {
    }
    QCOMPARE(db().transactionDepth(), 0);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smRole")).toInt(), 0);
}

void TestConnection::failedTransactionNeverCommits() {
    const QString insert = QStringLiteral("INSERT INTO smRole (uGUID, sRoleID) VALUES (:g, 'r')");
    db().beginTransaction();
    db().execute(insert, {{"g", guid(1)}});
    QVERIFY_THROWS_EXCEPTION(DbError, db().execute(insert, {{"g", guid(1)}}));
    if (DatabaseFixture::currentBackend() == u"postgresql") {
        // The server has rolled the transaction back; a commit must say so.
        QVERIFY_THROWS_EXCEPTION(DbError, db().commit());
        QCOMPARE(db().transactionDepth(), 0);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smRole")).toInt(), 0);
    } else {
        db().commit();
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smRole")).toInt(), 1);
    }
}

void TestConnection::resultSurvivesOtherStatements() {
    for (int i = 1; i <= 5; ++i) {
        db().execute(QStringLiteral("INSERT INTO smRole (uGUID, sRoleID) VALUES (:g, :id)"),
                     {{"g", guid(i)}, {"id", QString::number(i)}});
    }
    Result roles = db().query(QStringLiteral("SELECT uGUID FROM smRole ORDER BY sRoleID"));
    int seen = 0;
    while (roles.next()) {
        ++seen;
        Transaction transaction(db());
        db().execute(QStringLiteral("UPDATE smRole SET sRoleName = 'x' WHERE uGUID = :g"),
                     {{"g", roles.value(0)}});
        QCOMPARE(db().scalar(QStringLiteral("SELECT TOP 1 sRoleName FROM smRole WHERE uGUID = :g"),
                             {{"g", roles.value(0)}})
                     .toString(),
                 QStringLiteral("x"));
        transaction.commit();
    }
    QCOMPARE(seen, 5);
}

void TestConnection::schemaFacts() {
    const TableSchema& user = db().schema().table(QStringLiteral("SMUSER"));
    QCOMPARE(user.name, QStringLiteral("smUser"));
    QCOMPARE(user.columns.first(), QStringLiteral("uGUID"));
    QVERIFY(user.writableColumns.contains(QStringLiteral("sPassWord")));
    QCOMPARE(user.writableColumns, user.columns);
    QVERIFY(user.isNotNull(QStringLiteral("ugUID")));
    QVERIFY(user.isNotNull(QStringLiteral("sUserID")));
    QVERIFY(!user.isNotNull(QStringLiteral("sRemark")));
    QVERIFY(!db().schema().table(QStringLiteral("noSuchTable")).exists());
}

void TestConnection::resultColumnNullability() {
    QVERIFY(!db().schema().isNullable(QStringLiteral("smUser"), QStringLiteral("sUserID")));
    QVERIFY(db().schema().isNullable(QStringLiteral("smUser"), QStringLiteral("sEMail")));
    QVERIFY(db().schema().isNullable(QString(), QStringLiteral("anything")));
    Result rows = db().query(QStringLiteral("SELECT sUserID, sEMail FROM smUser"));
    QCOMPARE(rows.sourceTable(0), QStringLiteral("smUser"));
    QVERIFY(!db().schema().isNullable(rows.sourceTable(0), rows.columnName(0)));
    QVERIFY(db().schema().isNullable(rows.sourceTable(1), rows.columnName(1)));
}

void TestConnection::errorsCarryMessageAndStatement() {
    try {
        db().execute(QStringLiteral("SELECT nothing FROM smUser WITH(NOLOCK)"));
        QFAIL("a bad column was accepted");
    } catch (const DbError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("nothing"), Qt::CaseInsensitive),
                 qPrintable(error.message()));
        QVERIFY(error.statement().startsWith(QStringLiteral("SELECT nothing FROM")));
    }
}

void TestConnection::missingParameterIsAnError() {
    QVERIFY_THROWS_EXCEPTION(DbError,
                             db().execute(QStringLiteral("DELETE smUser WHERE uGUID = :uGUID")));
    QCOMPARE(
        db().execute(QStringLiteral("DELETE smUser WHERE uGUID = :UGUID"), {{"uguid", guid(1)}}),
        0);
}

void TestConnection::scalarWithoutRows() {
    QVERIFY(!db().scalar(QStringLiteral("SELECT sUserID FROM smUser WHERE 1 = 0")).isValid());
}

void TestConnection::sharedSqliteFileUsesWal() {
    if (DatabaseFixture::currentBackend() != u"sqlite")
        QSKIP("SQLite only");
    QCOMPARE(db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    auto other = m_fixture.openAnother(QStringLiteral("sqlite"));
    Result reading = other->query(QStringLiteral("SELECT uGUID FROM smRole"));
    db().execute(QStringLiteral("INSERT INTO smRole (uGUID, sRoleID) VALUES (:g, 'r')"),
                 {{"g", guid(1)}});
    QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM smRole")).toInt(), 1);
}

void TestConnection::killedServerConnectionGivesError() {
    if (DatabaseFixture::currentBackend() != u"postgresql")
        QSKIP("PostgreSQL only");
    auto victim = m_fixture.openAnother(QStringLiteral("postgresql"));
    const int pid = victim->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    db().scalar(QStringLiteral("SELECT pg_terminate_backend(:p)"), {{"p", pid}});
    QVERIFY_THROWS_EXCEPTION(DbError, victim->scalar(QStringLiteral("SELECT 1")));
}

void TestConnection::triedStatementsChangeNothing_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("runs");
    QTest::newRow("select") << "SELECT sLinkName FROM smLinkAddress WHERE sLinkCode = 'T1'" << true;
    QTest::newRow("update") << "UPDATE smLinkAddress SET sLinkName = 'changed'" << false;
    QTest::newRow("insert") << "INSERT INTO smLinkAddress (uGUID, sLinkCode) VALUES "
                               "('{00000000-0000-0000-0000-0000000000B2}', 'T2')"
                            << false;
    QTest::newRow("delete") << "DELETE FROM smLinkAddress" << false;
    QTest::newRow("create table") << "CREATE TABLE qzTried (x INTEGER)" << false;
    QTest::newRow("faulty") << "SELEC 1" << false;
    QTest::newRow("a second statement") << "SELECT 1; DELETE FROM smLinkAddress" << false;
    QTest::newRow("commit first") << "COMMIT" << false;
}

// A statement is tried in a read-only transaction that is always rolled back: a query runs, a
// write fails, and neither leaves a trace; the connection writes again afterwards.
void TestConnection::triedStatementsChangeNothing() {
    QFETCH(QString, sql);
    QFETCH(bool, runs);
    db().execute(QStringLiteral("DELETE FROM smLinkAddress"));
    db().execute(QStringLiteral("INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) VALUES "
                                "(:k, 'T1', 'kept')"),
                 {{QStringLiteral("k"), guid(1)}});
    bool ran = true;
    try {
        db().tryReadOnly(sql);
    } catch (const DbError&) {
        ran = false;
    }
    QCOMPARE(ran, runs);
    QCOMPARE(db().transactionDepth(), 0);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLinkAddress")).toInt(), 1);
    QCOMPARE(db().scalar(QStringLiteral("SELECT sLinkName FROM smLinkAddress")).toString(),
             QStringLiteral("kept"));
    QCOMPARE(db().execute(QStringLiteral("UPDATE smLinkAddress SET sLinkName = 'written'")), 1);
    QVERIFY_THROWS_EXCEPTION(DbError, db().scalar(QStringLiteral("SELECT COUNT(*) FROM qzTried")));
    db().execute(QStringLiteral("DELETE FROM smLinkAddress"));
}

// A guard with ELSE, or with statements after its block, is not skipped silently: the batch runs
// as written and fails where the backend does not speak T-SQL; a block ended by ";" is a block.
void TestConnection::guardsTheRunnerDoesNotKnowFail() {
    if (db().backend() == Backend::SqlServer)
        QSKIP("SQL Server runs T-SQL itself");
    db().execute(QStringLiteral("DELETE FROM smLinkAddress"));
    const QString insert =
        QStringLiteral("INSERT INTO smLinkAddress (uGUID,sLinkCode) VALUES ('%1','%2')");
    const QString script =
        QStringLiteral("IF EXISTS (SELECT * FROM smLinkAddress) BEGIN %1 END ELSE BEGIN %2 END\n"
                       "GO\nIF NOT EXISTS (SELECT * FROM smLinkAddress) BEGIN %3 END;\nGO\n")
            .arg(insert.arg(guid(1), QStringLiteral("A")), insert.arg(guid(2), QStringLiteral("B")),
                 insert.arg(guid(3), QStringLiteral("C")));
    const ScriptRun run = runScript(db(), script);
    QCOMPARE(run.failures.size(), 1);
    QCOMPARE(run.failures.first().first, 1);
    QCOMPARE(db().scalar(QStringLiteral("SELECT sLinkCode FROM smLinkAddress")).toString(),
             QStringLiteral("C"));
    db().execute(QStringLiteral("DELETE FROM smLinkAddress"));
}

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"

// A line "GO" ends a batch whatever its case and blanks; "GO" inside a statement or a string
// does not, and blank batches are dropped.
void TestConnection::scriptBatchesSplitAtGoLines() {
    const QString script = QStringLiteral("SELECT 1\r\n go \r\nSELECT 'GO'\nGOTO_LABEL:\n"
                                          "GO\n\nGO\nSELECT 2");
    QCOMPARE(splitScriptBatches(script),
             (QStringList{QStringLiteral("SELECT 1"), QStringLiteral("SELECT 'GO'\nGOTO_LABEL:"),
                          QStringLiteral("SELECT 2")}));
}

// Guarded inserts run through the dialect: a missing key is inserted, an existing one left
// alone, so the script can run twice; a failing batch is reported and the next one still runs.
void TestConnection::scriptRunsGuardedBlocksOnEveryBackend() {
    db().execute(QStringLiteral("DELETE FROM smLinkAddress"));
    const QString script =
        QStringLiteral(
            "IF NOT EXISTS (SELECT * FROM smLinkAddress WITH(NOLOCK) WHERE uGUID = '%1')\n"
            "BEGIN\nINSERT INTO smLinkAddress (uGUID,sLinkCode,sLinkName,iOrderNo)\nVALUES "
            "('%1','L1','它''s (1)',1)\n"
            "END\nGO\n"
            "IF EXISTS (SELECT TOP 1 1 FROM smLinkAddress WHERE (sLinkName LIKE '%(1)'))\n"
            "BEGIN\nUPDATE smLinkAddress SET iOrderNo = iOrderNo + 1\nEND\nGO\n"
            "INSERT INTO smNoSuchTable (x) VALUES (1)\nGO\n"
            "IF NOT EXISTS (SELECT * FROM smLinkAddress WHERE uGUID = '%2') BEGIN END\nGO\n")
            .arg(guid(1), guid(2));
    QStringList heard;
    ScriptRun run = runScript(db(), script, [&heard](const BatchResult& batch) {
        heard << QStringLiteral("%1/%2:%3%4")
                     .arg(batch.number)
                     .arg(batch.count)
                     .arg(batch.rows)
                     .arg(batch.ok() ? QString() : QStringLiteral(" failed"));
        return true;
    });
    QCOMPARE(run.batches, 4);
    QCOMPARE(heard, (QStringList{QStringLiteral("1/4:1"), QStringLiteral("2/4:1"),
                                 QStringLiteral("3/4:0 failed"), QStringLiteral("4/4:-1")}));
    QCOMPARE(run.failures.size(), 1);
    QCOMPARE(run.failures.first().first, 3);
    QCOMPARE(db().scalar(QStringLiteral("SELECT sLinkName FROM smLinkAddress")).toString(),
             QStringLiteral("它's (1)"));
    QCOMPARE(db().scalar(QStringLiteral("SELECT iOrderNo FROM smLinkAddress")).toInt(), 2);
    run = runScript(db(), script);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLinkAddress")).toInt(), 1);
    QCOMPARE(db().scalar(QStringLiteral("SELECT iOrderNo FROM smLinkAddress")).toInt(), 3);
    // An observer that answers false stops the script after that batch.
    run = runScript(db(), script, [](const BatchResult& batch) { return batch.number < 2; });
    QVERIFY(run.stopped);
    QVERIFY(run.failures.isEmpty());
    QCOMPARE(db().scalar(QStringLiteral("SELECT iOrderNo FROM smLinkAddress")).toInt(), 4);
}
