/*
 * Checks the text helpers that the SQL service builds on, without a database: finding the table
 * and alias in a SELECT, generating INSERT and UPDATE texts with named parameters, trimming an
 * INSERT to the columns a predicate keeps, trimming unchanged columns from an UPDATE's SET list,
 * and building delete and mark-deleted statements by key. Every case compares a produced string
 * with an expected one, except the INSERT whose column and value lists differ in length, which
 * must raise DbError with a fixed message.
 */
#include "data/sqlservice/SqlText.h"
#include "platform/db/DbError.h"

#include <QSet>
#include <QTest>

using namespace qz::data::sqltext;

class TestSqlText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableAndAlias_data();
    void tableAndAlias();
    void generated();
    void trimmedInsert_data();
    void trimmedInsert();
    void trimmedInsertCountMismatch();
    void trimmedUpdate_data();
    void trimmedUpdate();
    void deletesByKey();
};

// The expected alias is the word right after the table, even the W of a WITH hint or of a WHERE on
// the next line; with nothing after the table it is the table name, and a SELECT without FROM
// gives empty results for both.
void TestSqlText::tableAndAlias_data() {
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("alias");
    // The dbo prefix is dropped from the table name, in upper case as well.
    QTest::newRow("dbo and hint") << "SELECT * FROM dbo.smLocalCompany WITH(NOLOCK)"
                                  << "smLocalCompany"
                                  << "W";
    QTest::newRow("two blanks") << "select * from  smFormClass"
                                << "smFormClass"
                                << "smFormClass";
    QTest::newRow("alias") << "SELECT a.* FROM smUserRoleRelation a WHERE a.sUserID = 'x'"
                           << "smUserRoleRelation"
                           << "a";
    QTest::newRow("line break after the table") << "SELECT *\r\nFROM smUser\r\nWHERE bUsable = 1"
                                                << "smUser"
                                                << "W";
    QTest::newRow("no from") << "SELECT GETDATE()"
                             << ""
                             << "";
    QTest::newRow("upper-case schema") << "SELECT * FROM DBO.smRole r"
                                       << "smRole"
                                       << "r";
}

void TestSqlText::tableAndAlias() {
    QFETCH(QString, select);
    QFETCH(QString, table);
    QFETCH(QString, alias);
    QCOMPARE(deriveTableName(select), table);
    QCOMPARE(deriveAlias(select), alias);
}

// An empty table name or an empty column list gives an empty text instead of a broken statement.
void TestSqlText::generated() {
    const QStringList columns{QStringLiteral("uGUID"), QStringLiteral("sName")};
    QCOMPARE(generateInsert(QStringLiteral("t"), columns),
             QStringLiteral("INSERT INTO t (uGUID,sName) VALUES (:uGUID,:sName)"));
    QCOMPARE(generateUpdate(QStringLiteral("t"), columns, QStringLiteral("uGUID")),
             QStringLiteral("UPDATE t SET uGUID=:uGUID,sName=:sName WHERE uGUID = :OLD_uGUID"));
    QVERIFY(generateInsert(QString(), columns).isEmpty());
    QVERIFY(generateUpdate(QStringLiteral("t"), {}, QStringLiteral("uGUID")).isEmpty());
}

// The predicate decides which parameter columns stay; a value that is a literal or a function call
// keeps its column, and blanks after commas disappear from the result.
void TestSqlText::trimmedInsert_data() {
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("trimmed");
    const QString insert =
        QStringLiteral("INSERT INTO t (uGUID,sName,iOrder) VALUES (:uGUID,:sName,:iOrder)");
    QTest::newRow("null name dropped") << insert << QStringList{"uGUID", "iOrder"}
                                       << "INSERT INTO t (uGUID,iOrder) VALUES (:uGUID,:iOrder)";
    QTest::newRow("all kept") << insert << QStringList{"uGUID", "sName", "iOrder"} << insert;
    QTest::newRow("nothing left") << insert << QStringList{} << "";
    // tCreateTime and sKind stay because their values are not parameters, and the comma inside the
    // quoted 'A,B' does not split the value list.
    QTest::newRow("literals and functions stay")
        << "INSERT INTO t (uGUID, tCreateTime, sName, sKind) VALUES (:uGUID, GETDATE(), :sName, "
           "'A,B')"
        << QStringList{"uGUID"}
        << "INSERT INTO t (uGUID,tCreateTime,sKind) VALUES (:uGUID,GETDATE(),'A,B')";
    // Anything that is not an INSERT, or an INSERT without a value list, gives an empty string.
    QTest::newRow("not an insert") << "UPDATE t SET a=:a" << QStringList{"a"} << "";
    QTest::newRow("text around the lists kept")
        << "insert into t(a,b)values(:a,:b) -- end" << QStringList{"b"}
        << "insert into t(b)values(:b) -- end";
    // The #13#10 codes are treated as blanks and dropped with them.
    QTest::newRow("line break codes are blanks")
        << "INSERT INTO t (a,#13#10b) VALUES (:a,#13#10:b)" << QStringList{"a", "b"}
        << "INSERT INTO t (a,b) VALUES (:a,:b)";
    // The column sValuesA must not be taken for the VALUES keyword.
    QTest::newRow("VALUES only as a whole word")
        << "INSERT INTO t (sValuesA) VALUES (:sValuesA)" << QStringList{"sValuesA"}
        << "INSERT INTO t (sValuesA) VALUES (:sValuesA)";
    QTest::newRow("no value list") << "INSERT INTO t (a) VALUES" << QStringList{"a"} << "";
}

// Two columns against three values must raise DbError; returning normally fails the test.
void TestSqlText::trimmedInsertCountMismatch() {
    const auto keepAll = [](const QString&) { return true; };
    try {
        trimInsert(QStringLiteral("INSERT INTO t (a,b) VALUES (:a,:b,:c)"), keepAll);
        QFAIL("lists of different lengths were accepted");
    } catch (const qz::db::DbError& error) {
        QCOMPARE(error.message(), QStringLiteral("字段和值个数不匹配！"));
    }
}

void TestSqlText::trimmedInsert() {
    QFETCH(QString, insert);
    QFETCH(QStringList, present);
    QFETCH(QString, trimmed);
    // The present names become a set, and the predicate keeps a column exactly when its name is in
    // it.
    const QSet<QString> fields(present.cbegin(), present.cend());
    QCOMPARE(trimInsert(insert, [&fields](const QString& name) { return fields.contains(name); }),
             trimmed);
}

// Assignments of the listed unchanged columns are removed; names match without case but in full,
// so sName does not remove sName2.
void TestSqlText::trimmedUpdate_data() {
    QTest::addColumn<QString>("update");
    QTest::addColumn<QStringList>("unchanged");
    QTest::addColumn<QString>("trimmed");
    const QString update = QStringLiteral(
        "UPDATE t SET uGUID=:uGUID,sName=:sName,sName2=:sName2 WHERE uGUID = :OLD_uGUID");
    QTest::newRow("only the changed name") << update << QStringList{"uGUID", "sName2"}
                                           << "UPDATE t SET sName=:sName WHERE uGUID = :OLD_uGUID";
    QTest::newRow("prefix name kept")
        << update << QStringList{"sName"}
        << "UPDATE t SET uGUID=:uGUID,sName2=:sName2 WHERE uGUID = :OLD_uGUID";
    QTest::newRow("case ignored") << update << QStringList{"UGUID", "SNAME"}
                                  << "UPDATE t SET sName2=:sName2 WHERE uGUID = :OLD_uGUID";
    // Assignments written with blanks around the equals sign are not recognised, so nothing is
    // removed.
    QTest::newRow("blanks around equals kept")
        << "UPDATE t SET a = :a, b = :b WHERE k = :OLD_k" << QStringList{"a"}
        << "UPDATE t SET a = :a, b = :b WHERE k = :OLD_k";
}

void TestSqlText::trimmedUpdate() {
    QFETCH(QString, update);
    QFETCH(QStringList, unchanged);
    QFETCH(QString, trimmed);
    QCOMPARE(trimUpdate(update, unchanged), trimmed);
}

// The key is quoted with its apostrophe doubled; the mark-deleted text has two blanks before
// WHERE.
void TestSqlText::deletesByKey() {
    QCOMPARE(deleteByKey(QStringLiteral("smLinkAddress"), QStringLiteral("uGUID"),
                         QStringLiteral("it's")),
             QStringLiteral("DELETE smLinkAddress WHERE uGUID='it''s'"));
    QCOMPARE(markDeletedByKey(QStringLiteral("smUser"), QStringLiteral("bUsable"),
                              QStringLiteral("uGUID"), QStringLiteral("{A}")),
             QStringLiteral("UPDATE smUser SET bUsable = 0  WHERE uGUID='{A}'"));
}

QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
