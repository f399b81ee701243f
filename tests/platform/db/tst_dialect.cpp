/*
 * Qt Test suite for `SqlDialect` and the tokenizer helpers. Each `_data` slot fills a table of
 * rows, and the slot of the same name without `_data` fetches each row and checks it. The
 * `rewrite` rows give one source statement and what it should become for SQLite and for
 * PostgreSQL. Both sides are passed through `normalised` before comparing, so only the placement
 * of blanks may differ. The other slots pin down lossless tokenizing, statement splitting, `?`
 * placeholders, alias spelling, procedure calls and source-table detection.
 */
#include "platform/db/SqlDialect.h"
#include "platform/db/SqlTokenizer.h"

#include <QRegularExpression>
#include <QTest>

using namespace qz::db;

namespace {

// Rewrites leave blanks where tokens went; compare texts with blanks normalised.
QString normalised(QString text) {
    // Runs of any whitespace, including the CR/LF pairs in some inputs, collapse to one space
    // first, so the two patterns below only ever see single spaces.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Drops the blank before a closing parenthesis or comma. For example, `LIMIT 1 )` becomes
    // `LIMIT 1)`. The replacement `\1` keeps the captured character.
    static const QRegularExpression beforeClose(QStringLiteral("\\s+([),])"));
    // Drops the blank after an opening parenthesis. For example, `( 'j'` becomes `('j'`.
    // `trimmed()` then removes edge blanks, so ` SELECT GetDate() ` compares equal to `SELECT
    // GetDate()`.
    static const QRegularExpression afterOpen(QStringLiteral("\\(\\s+"));
    text.replace(blanks, QStringLiteral(" "));
    text.replace(beforeClose, QStringLiteral("\\1"));
    text.replace(afterOpen, QStringLiteral("("));
    return text.trimmed();
}

// Shared by the `comb guid` row and `sqlServerKeepsText`. The trailing blank lets the SQL Server
// test show that `translate` returns its input trimmed, while the other dialects replace the whole
// cast expression with `newcombguid()`.
const QString CombGuidStatement = QStringLiteral(
    "SELECT CAST(CAST(NEWID() AS BINARY(10))+CAST(GETDATE() AS BINARY(6)) AS UNIQUEIDENTIFIER) "
    "AS uCombGUID ");

} // namespace

// QTest runs the private slots in declaration order, and each `_data` slot feeds the test slot
// declared right after it.
class TestDialect : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rewrite_data();
    void rewrite();
    void sqlServerKeepsText();
    void tokensJoinBackToInput_data();
    void tokensJoinBackToInput();
    void statementsSplitOutsideLiterals();
    void parametersBecomePlaceholders();
    void spellingRemembersAliases();
    void procedureCall_data();
    void procedureCall();
    void sourceTableOfQuery_data();
    void sourceTableOfQuery();
};

// Columns are the input, then the expected SQLite and PostgreSQL text. Across the rows, the NOLOCK
// hints go on both backends, while a `dbo.` prefix is dropped only for SQLite.
void TestDialect::rewrite_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgresql");

    QTest::newRow("with(nolock) hint")
        << "SELECT gFile FROM smFileManage WITH(NOLOCK) WHERE sFileName='Mdp.dll'"
        << "SELECT gFile FROM smFileManage WHERE sFileName='Mdp.dll'"
        << "SELECT gFile FROM smFileManage WHERE sFileName='Mdp.dll'";
    QTest::newRow("with (nolock) lower case, alias")
        << "select A.* from smLogLogin A with (nolock) LEFT JOIN smUser B WITH(NOLOCK) ON "
           "B.sUserID = A.sUserID"
        << "select A.* from smLogLogin A LEFT JOIN smUser B ON B.sUserID = A.sUserID"
        << "select A.* from smLogLogin A LEFT JOIN smUser B ON B.sUserID = A.sUserID";
    // The bare `(NOLOCK)` form sits directly after the table name with no `WITH`. It is removed
    // like the `WITH` form.
    QTest::newRow("legacy hint after table")
        << "SELECT usmRoleGUID FROM dbo.smUserRoleRelation(NOLOCK) WHERE sUserID='x'"
        << "SELECT usmRoleGUID FROM smUserRoleRelation WHERE sUserID='x'"
        << "SELECT usmRoleGUID FROM dbo.smUserRoleRelation WHERE sUserID='x'";
    // A `WITH` that opens a common table expression must not be taken for a table hint.
    QTest::newRow("common table expression kept") << "WITH x AS (SELECT 1 AS n) SELECT n FROM x"
                                                  << "WITH x AS (SELECT 1 AS n) SELECT n FROM x"
                                                  << "WITH x AS (SELECT 1 AS n) SELECT n FROM x";
    // Quoted text is one token, so hint removal never reaches inside it.
    QTest::newRow("nolock inside a literal kept") << "SELECT 'WITH(NOLOCK)' AS s FROM smUser"
                                                  << "SELECT 'WITH(NOLOCK)' AS s FROM smUser"
                                                  << "SELECT 'WITH(NOLOCK)' AS s FROM smUser";
    // `TOP n` is removed and `LIMIT n` goes after `ORDER BY`, at the very end of the statement.
    QTest::newRow("top at statement end after order by")
        << "select top 5000 A.* from smLogLogin A order by A.tlogintime desc"
        << "select A.* from smLogLogin A order by A.tlogintime desc LIMIT 5000"
        << "select A.* from smLogLogin A order by A.tlogintime desc LIMIT 5000";
    // Inside a subquery, `LIMIT` is placed before that subquery's closing parenthesis rather than
    // at the end of the outer statement.
    QTest::newRow("top inside exists")
        << "SELECT 1 WHERE EXISTS(SELECT TOP 1 1 FROM smUser WHERE bUsable = 1)"
        << "SELECT 1 WHERE EXISTS(SELECT 1 FROM smUser WHERE bUsable = 1 LIMIT 1)"
        << "SELECT 1 WHERE EXISTS(SELECT 1 FROM smUser WHERE bUsable = 1 LIMIT 1)";
    QTest::newRow("top in parentheses") << "SELECT TOP (10) sUserID FROM smUser"
                                        << "SELECT sUserID FROM smUser LIMIT 10"
                                        << "SELECT sUserID FROM smUser LIMIT 10";
    // Combines `TOP`, a schema prefix, a hint and a trailing blank in one statement. All of them
    // must be handled together.
    QTest::newRow("top of a search template after its condition")
        << "SELECT TOP 10000 * FROM dbo.smLogKeyDataUpdate WITH(NOLOCK) WHERE 1=1 ORDER BY "
           "tOperateTime DESC "
        << "SELECT * FROM smLogKeyDataUpdate WHERE 1=1 ORDER BY tOperateTime DESC LIMIT 10000"
        << "SELECT * FROM dbo.smLogKeyDataUpdate WHERE 1=1 ORDER BY tOperateTime DESC LIMIT 10000";
    // `TOP` may follow `DISTINCT`. `DISTINCT` stays where it is.
    QTest::newRow("top with distinct") << "SELECT DISTINCT TOP 3 sUserID FROM smLogLogin"
                                       << "SELECT DISTINCT sUserID FROM smLogLogin LIMIT 3"
                                       << "SELECT DISTINCT sUserID FROM smLogLogin LIMIT 3";
    // Only the identifier loses `dbo.` on SQLite; the literal keeps it.
    QTest::newRow("dbo inside a literal kept") << "SELECT 'dbo.smUser' AS s FROM dbo.smUser"
                                               << "SELECT 'dbo.smUser' AS s FROM smUser"
                                               << "SELECT 'dbo.smUser' AS s FROM dbo.smUser";
    QTest::newRow("comb guid") << CombGuidStatement << "SELECT newcombguid() AS uCombGUID"
                               << "SELECT newcombguid() AS uCombGUID";
    // A lone `GetDate()` with no following `+` or `-` number is left alone, case included.
    QTest::newRow("getdate stays a function") << " SELECT GetDate() "
                                              << "SELECT GetDate()"
                                              << "SELECT GetDate()";
    // Matching is by column position in every `VALUES` tuple: `-1` becomes `1` under `bUsable` and
    // `bDesignReport` but stays under `iOrder`. The spaced form `- 1` is also caught.
    QTest::newRow("flag -1 of an insert becomes 1")
        << "INSERT INTO smFormClass (uGUID,bUsable,iOrder,[bDesignReport]) VALUES ('k',-1,-1,-1),"
           "('j',0,-1, - 1)"
        << "INSERT INTO smFormClass (uGUID,bUsable,iOrder,[bDesignReport]) VALUES ('k',1,-1,1),"
           "('j',0,-1, 1)"
        << "INSERT INTO smFormClass (uGUID,bUsable,iOrder,[bDesignReport]) VALUES ('k',1,-1,1),"
           "('j',0,-1, 1)";
    // Date minus a number of days: SQLite gets `adddays(tFileTime, -1)`, and PostgreSQL gets
    // `(tFileTime - 1 * interval '1 day')`.
    QTest::newRow("column minus days")
        << "SELECT tFileTime-1 AS tFileTime FROM smFileManage"
        << "SELECT adddays(tFileTime, -1) AS tFileTime FROM smFileManage"
        << "SELECT (tFileTime - 1 * interval '1 day') AS tFileTime FROM smFileManage";
    // A qualified column works as well, and the sign is kept explicitly as `+2` in the SQLite
    // call.
    QTest::newRow("qualified column plus days")
        << "SELECT a.tOpenTime + 2 FROM smLogMenuUse a"
        << "SELECT adddays(a.tOpenTime, +2) FROM smLogMenuUse a"
        << "SELECT (a.tOpenTime + 2 * interval '1 day') FROM smLogMenuUse a";
    // A function call can be the date operand. The same row also checks that `DELETE` without
    // `FROM` gains `FROM`.
    QTest::newRow("getdate minus days")
        << "DELETE smLogLogin WHERE tLogintime < GETDATE()-30"
        << "DELETE FROM smLogLogin WHERE tLogintime < adddays(GETDATE(), -30)"
        << "DELETE FROM smLogLogin WHERE tLogintime < (GETDATE() - 30 * interval '1 day')";
    // Pins that `iMenuOrder-1` is not rewritten as date arithmetic on either backend.
    QTest::newRow("integer column arithmetic untouched")
        << "UPDATE smControl SET iMenuOrder = iMenuOrder-1 WHERE iMenuOrder > 3"
        << "UPDATE smControl SET iMenuOrder = iMenuOrder-1 WHERE iMenuOrder > 3"
        << "UPDATE smControl SET iMenuOrder = iMenuOrder-1 WHERE iMenuOrder > 3";
    // `FROM` is inserted after `DELETE`. The braced literal passes through unchanged.
    QTest::newRow("delete without from")
        << "DELETE dbo.smUser WHERE uGUID ='{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}'"
        << "DELETE FROM smUser WHERE uGUID ='{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}'"
        << "DELETE FROM dbo.smUser WHERE uGUID ='{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}'";
    // A statement that already has `FROM` is unchanged, and a `:g` parameter survives `translate`.
    // Placeholders are only produced by `prepare`.
    QTest::newRow("delete from untouched") << "delete from smroleright where usmcontrolGuid=:g"
                                           << "delete from smroleright where usmcontrolGuid=:g"
                                           << "delete from smroleright where usmcontrolGuid=:g";
    // SQLite turns `truncate table` into `DELETE FROM`; PostgreSQL keeps the original text.
    QTest::newRow("truncate") << "truncate table smLogLogin"
                              << "DELETE FROM smLogLogin"
                              << "truncate table smLogLogin";
    // The guarded insert is turned inside out. `VALUES` becomes `SELECT` of the same values, with
    // the `IF NOT EXISTS` condition moved into a `WHERE NOT EXISTS` clause.
    QTest::newRow("if not exists insert")
        << "if not exists(select * from smcontrolProperty\r\nwhere usmControlGUID ='{A}' and "
           "sProperty='Enabled')\r\ninsert into smControlProperty(usmControlGUID,sProperty,"
           "sPropertyValueList) values('{A}','Enabled','True,False')"
        << "INSERT INTO smControlProperty(usmControlGUID,sProperty,sPropertyValueList) SELECT "
           "'{A}','Enabled','True,False' WHERE NOT EXISTS (select * from smcontrolProperty where "
           "usmControlGUID ='{A}' and sProperty='Enabled')"
        << "INSERT INTO smControlProperty(usmControlGUID,sProperty,sPropertyValueList) SELECT "
           "'{A}','Enabled','True,False' WHERE NOT EXISTS (select * from smcontrolProperty where "
           "usmControlGUID ='{A}' and sProperty='Enabled')";
    // A `BEGIN … END` wrapper is dropped, and an `INSERT` without `INTO` gains it. The `:g`
    // parameter moves into the select list.
    QTest::newRow("if not exists begin insert end")
        << "IF NOT EXISTS (SELECT 1 FROM smRole WHERE sRoleID='x') BEGIN INSERT smRole (uGUID, "
           "sRoleID) VALUES (:g, 'x') END"
        << "INSERT INTO smRole (uGUID, sRoleID) SELECT :g, 'x' WHERE NOT EXISTS (SELECT 1 FROM "
           "smRole WHERE sRoleID='x')"
        << "INSERT INTO smRole (uGUID, sRoleID) SELECT :g, 'x' WHERE NOT EXISTS (SELECT 1 FROM "
           "smRole WHERE sRoleID='x')";
    // A `FROM` that names the updated table again is removed.
    QTest::newRow("update from the same table")
        << "UPDATE smControl SET iMenuOrder = 2 FROM smControl WHERE uGUID = :g"
        << "UPDATE smControl SET iMenuOrder = 2 WHERE uGUID = :g"
        << "UPDATE smControl SET iMenuOrder = 2 WHERE uGUID = :g";
    // A `FROM` naming a different table is kept, because the `WHERE` clause refers to it.
    QTest::newRow("update from another table kept")
        << "UPDATE smControl SET iMenuOrder = 2 FROM smRole WHERE smRole.uGUID = :g"
        << "UPDATE smControl SET iMenuOrder = 2 FROM smRole WHERE smRole.uGUID = :g"
        << "UPDATE smControl SET iMenuOrder = 2 FROM smRole WHERE smRole.uGUID = :g";
    // SQLite keeps single-quoted aliases. PostgreSQL turns them into double-quoted identifiers and
    // adds `AS` before an alias that followed a column directly.
    QTest::newRow("literal column alias")
        << "select a.uGUID,'{00000000-0000-0000-0000-000000000000}' as "
           "'usmMsgGroupGuid',a.sGroupID "
           "'code' from smMsgGroup a"
        << "select a.uGUID,'{00000000-0000-0000-0000-000000000000}' as "
           "'usmMsgGroupGuid',a.sGroupID "
           "'code' from smMsgGroup a"
        << "select a.uGUID,'{00000000-0000-0000-0000-000000000000}' as "
           "\"usmMsgGroupGuid\",a.sGroupID "
           "AS \"code\" from smMsgGroup a";
    // Literals after `=`, `THEN`, `ELSE`, `LIKE` and inside `IN` lists are operands, so none of
    // them gets an `AS` or double quotes.
    QTest::newRow("literal operands are no aliases")
        << "SELECT CASE WHEN x = 'a' THEN 'b' ELSE 'c' END FROM t WHERE s LIKE 'd%' AND s IN ('e', "
           "'f')"
        << "SELECT CASE WHEN x = 'a' THEN 'b' ELSE 'c' END FROM t WHERE s LIKE 'd%' AND s IN ('e', "
           "'f')"
        << "SELECT CASE WHEN x = 'a' THEN 'b' ELSE 'c' END FROM t WHERE s LIKE 'd%' AND s IN ('e', "
           "'f')";
    // A closing quote directly followed by `AND` must not merge the literal and the keyword.
    QTest::newRow("literal glued to a keyword")
        << "SELECT 1 FROM smLocalCompany WHERE uGUID<>'{A}'AND sCompanyCode='x'"
        << "SELECT 1 FROM smLocalCompany WHERE uGUID<>'{A}'AND sCompanyCode='x'"
        << "SELECT 1 FROM smLocalCompany WHERE uGUID<>'{A}'AND sCompanyCode='x'";
    // Each statement of a batch is rewritten on its own, and the semicolon between them is kept.
    QTest::newRow("two statements")
        << "DELETE smUser WHERE uGUID=:g; DELETE smUserRoleRelation WHERE sUserID=:u"
        << "DELETE FROM smUser WHERE uGUID=:g; DELETE FROM smUserRoleRelation WHERE sUserID=:u"
        << "DELETE FROM smUser WHERE uGUID=:g; DELETE FROM smUserRoleRelation WHERE sUserID=:u";
}

// Only normalised texts are compared, so expected strings may space tokens freely.
void TestDialect::rewrite() {
    QFETCH(QString, input);
    QFETCH(QString, sqlite);
    QFETCH(QString, postgresql);
    QCOMPARE(normalised(SqlDialect(Backend::SQLite).translate(input)), normalised(sqlite));
    QCOMPARE(normalised(SqlDialect(Backend::PostgreSQL).translate(input)), normalised(postgresql));
}

// SQL Server text is not translated: `DELETE` stays without `FROM`. `prepare` still replaces named
// parameters with `?`, giving exactly one statement.
void TestDialect::sqlServerKeepsText() {
    const SqlDialect dialect(Backend::SqlServer);
    QCOMPARE(dialect.translate(CombGuidStatement), CombGuidStatement.trimmed());
    const auto prepared = dialect.prepare(QStringLiteral("DELETE smUser WHERE uGUID = :uGUID"));
    QCOMPARE(prepared->statements.size(), 1);
    QCOMPARE(prepared->statements[0].text, QStringLiteral("DELETE smUser WHERE uGUID = ?"));
}

// Several inputs are malformed on purpose (unterminated literal or comment). Doubled quotes,
// bracketed names, `$$` bodies, `::` casts and non-Latin text are included too.
void TestDialect::tokensJoinBackToInput_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("plain") << "SELECT a, b FROM t WHERE c = :p";
    QTest::newRow("unterminated literal") << "SELECT 'abc";
    QTest::newRow("unterminated comment") << "SELECT 1 /* open";
    QTest::newRow("doubled quotes") << "SELECT 'it''s' AS \"a\"\"b\" FROM [x]]y]";
    QTest::newRow("dollar body")
        << "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;";
    QTest::newRow("cast") << "SELECT x::text, '2008-01-05 10:00:00' FROM t";
    QTest::newRow("chinese") << "SELECT '系统管理' AS 名称 -- 注释\nFROM t";
}

// The tokenizer must be lossless: joining the tokens reproduces the input character for character.
void TestDialect::tokensJoinBackToInput() {
    QFETCH(QString, input);
    QCOMPARE(joinTokens(tokenizeSql(input)), input);
}

// Semicolons inside a literal, a comment, parentheses or a `$$` body do not split statements. The
// empty statement between `; ;` is dropped, which leaves three. The checked texts show that the
// separating semicolon is not part of a statement.
void TestDialect::statementsSplitOutsideLiterals() {
    const auto statements = splitStatements(tokenizeSql(QStringLiteral(
        "SELECT ';' AS a; -- c;\n SELECT (1;2); ; CREATE FUNCTION f() AS $$ a; b $$;")));
    QCOMPARE(statements.size(), 3);
    QCOMPARE(joinTokens(statements[0]).trimmed(), QStringLiteral("SELECT ';' AS a"));
    QCOMPARE(joinTokens(statements[2]).trimmed(),
             QStringLiteral("CREATE FUNCTION f() AS $$ a; b $$"));
}

// Parameters are listed in order of appearance with repeats kept, so `:a` appears twice, and their
// case is preserved (`OLD_k`). `':b'`, the `::text` cast and `:c` in the comment are not
// parameters. The comment is absent from the prepared text.
void TestDialect::parametersBecomePlaceholders() {
    const auto prepared =
        SqlDialect(Backend::PostgreSQL)
            .prepare(QStringLiteral("UPDATE t SET a = :a, b = ':b' WHERE k = :OLD_k "
                                    "AND x::text = :a -- :c\n"));
    QCOMPARE(prepared->statements.size(), 1);
    QCOMPARE(prepared->statements[0].parameters,
             (QStringList{QStringLiteral("a"), QStringLiteral("OLD_k"), QStringLiteral("a")}));
    QCOMPARE(prepared->statements[0].text,
             QStringLiteral("UPDATE t SET a = ?, b = ':b' WHERE k = ? AND x::text = ?"));
}

// `aliases` maps the lower-cased alias to its written spelling for `AS` aliases, with the quotes
// of `'sLabel'` removed. `spelling` also covers an alias written without `AS`.
void TestDialect::spellingRemembersAliases() {
    const auto prepared =
        SqlDialect(Backend::PostgreSQL)
            .prepare(QStringLiteral("SELECT b.usmControlGuid usmControlParentGUID, "
                                    "'x' AS 'sLabel', n AS nCount FROM t b"));
    QCOMPARE(prepared->aliases.value(QStringLiteral("ncount")), QStringLiteral("nCount"));
    QCOMPARE(prepared->aliases.value(QStringLiteral("slabel")), QStringLiteral("sLabel"));
    QCOMPARE(prepared->spelling.value(QStringLiteral("usmcontrolparentguid")),
             QStringLiteral("usmControlParentGUID"));
}

// A call is recognised with or without `EXEC` and a `dbo.` prefix. The same name used as a plain
// column is not a call.
void TestDialect::procedureCall_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgresql");
    QTest::newRow("literal") << "smCheckUserRight 'zhangsan'"
                             << "SELECT c FROM r WHERE u = 'zhangsan' OR v = 'zhangsan'"
                             << "SELECT * FROM smCheckUserRight('zhangsan')";
    QTest::newRow("exec with parameter") << "EXEC dbo.smCheckUserRight :sUserID"
                                         << "SELECT c FROM r WHERE u = :sUserID OR v = :sUserID"
                                         << "SELECT * FROM smCheckUserRight(:sUserID)";
    QTest::newRow("other words untouched") << "SELECT smCheckUserRight FROM t"
                                           << "SELECT smCheckUserRight FROM t"
                                           << "SELECT smCheckUserRight FROM t";
}

// SQLite inlines the defined body, replacing every `:user` with the call's argument, whether a
// literal or a parameter. PostgreSQL, given an empty body, turns the call into `SELECT * FROM
// name(args)`. Only the output is normalised here, so expected texts are written in normalised
// form.
void TestDialect::procedureCall() {
    QFETCH(QString, call);
    QFETCH(QString, sqlite);
    QFETCH(QString, postgresql);
    const QString body = QStringLiteral("SELECT c FROM r WHERE u = :user OR v = :user");
    SqlDialect sqliteDialect(Backend::SQLite);
    sqliteDialect.defineProcedure(QStringLiteral("smCheckUserRight"), body);
    SqlDialect postgresDialect(Backend::PostgreSQL);
    postgresDialect.defineProcedure(QStringLiteral("smCheckUserRight"), {});
    QCOMPARE(normalised(sqliteDialect.translate(call)), sqlite);
    QCOMPARE(normalised(postgresDialect.translate(call)), postgresql);
}

// An empty expected table means no single source. The query joins, lists tables with commas, or
// has no `FROM`.
void TestDialect::sourceTableOfQuery_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("table");
    // The schema prefix and hint are stripped from the reported name.
    QTest::newRow("one table") << "SELECT * FROM dbo.smUser WITH(NOLOCK) WHERE bUsable = 1"
                               << "smUser";
    QTest::newRow("alias") << "SELECT A.sUserID FROM smUser A ORDER BY 1"
                           << "smUser";
    QTest::newRow("join") << "SELECT * FROM smUser A JOIN smRole B ON 1=1"
                          << "";
    QTest::newRow("left join") << "SELECT * FROM smUser A left join smRole B ON 1=1"
                               << "";
    QTest::newRow("comma after alias") << "SELECT * FROM smUser A, smRole B"
                                       << "";
    QTest::newRow("comma after table") << "SELECT * FROM smUser, smRole"
                                       << "";
    // A subquery in the `WHERE` clause does not count as a second table.
    QTest::newRow("subquery in condition")
        << "SELECT * FROM smRole WHERE uGUID IN (SELECT usmRoleGUID FROM smUserRoleRelation)"
        << "smRole";
    QTest::newRow("no table") << "SELECT GETDATE()"
                              << "";
}

// Detection is read from `prepare`'s result on the PostgreSQL dialect.
void TestDialect::sourceTableOfQuery() {
    QFETCH(QString, query);
    QFETCH(QString, table);
    QCOMPARE(SqlDialect(Backend::PostgreSQL).prepare(query)->sourceTable, table);
}

// Runs the suite with a non-GUI application object. The `.moc` include is needed because the
// `Q_OBJECT` class is declared in this source file.
QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
