// The message screens on both backends: the texts of the factor menu and their test.
#include "DatabaseFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "screens/messages/FactorText.h"

#include <QTest>

using namespace qz;
using namespace qz::screens::messages;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;

Q_DECLARE_METATYPE(qz::screens::messages::FactorMenuMode)

class tst_MsgSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }

    void testStatements_data();
    void testStatements();
    void destructiveWords_data();
    void destructiveWords();
    void menuTexts();

private:
    db::Connection& db() { return m_fixture.current(); }

    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
};

void tst_MsgSet::testStatements_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<FactorMenuMode>("mode");
    QTest::addColumn<QString>("valueType");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("runs");
    using enum FactorMenuMode;
    QTest::newRow("TEXT content, INT tokens as 0") << " [Cnt] + [cnt] * 2 " << Content << "TEXT"
                                                   << "select 0 + 0 * 2" << true;
    QTest::newRow("SQL content, date and key")
        << "SELECT COUNT(*) FROM smLogLogin WHERE tLoginTime < [Day] AND uGUID <> [Key]" << Content
        << "sql"
        << "SELECT COUNT(*) FROM smLogLogin WHERE tLoginTime < '2060-01-01 00:00:00' AND uGUID "
           "<> '{00000000-0000-0000-0000-000000000000}'"
        << true;
    QTest::newRow("empty TEXT content") << "  " << Content << "TEXT"
                                        << "select ''" << true;
    QTest::newRow("empty SQL content") << "" << Content << "SQL"
                                       << "''" << false;
    QTest::newRow("TEXT factor value, string") << "[name]" << FactorValue << "TEXT"
                                               << "select 'None'" << true;
    QTest::newRow("SQL factor value, float") << "select [Rate] * 2" << FactorValue << "SQL"
                                             << "select 0 * 2" << true;
    QTest::newRow("empty condition") << "" << Condition << ""
                                     << "select 1 where 1=1" << true;
    QTest::newRow("condition with tokens") << "[Cnt] > 5 AND [Name] <> 'x'" << Condition << ""
                                           << "select 1 where 0 > 5 AND 'None' <> 'x'" << true;
    QTest::newRow("unknown token stays") << "[Other] > 1" << Condition << ""
                                         << "select 1 where [Other] > 1" << false;
    QTest::newRow("an UPDATE is tried and fails")
        << "UPDATE smUser SET sUserName = [Name]" << Content << "SQL"
        << "UPDATE smUser SET sUserName = 'None'" << false;
}

// Tokens become test values by data type, the statement is framed by mode, and trying it never
// changes data.
void tst_MsgSet::testStatements() {
    QFETCH(QString, text);
    QFETCH(FactorMenuMode, mode);
    QFETCH(QString, valueType);
    QFETCH(QString, statement);
    QFETCH(bool, runs);
    const QList<TMsgFactorRec> factors{{u"Cnt"_s, u"SQL"_s, u"int"_s, {}, 1},
                                       {u"Day"_s, u"SYSTEM"_s, u"DATE"_s, {}, 2},
                                       {u"Key"_s, u"TEXT"_s, u"GUID"_s, {}, 3},
                                       {u"Name"_s, u"TEXT"_s, u"STR"_s, {}, 4},
                                       {u"Rate"_s, u"TEXT"_s, u"FLOAT"_s, {}, 5}};
    const QString made = factorTestStatement(text, factors, mode, valueType);
    QCOMPARE(made, statement);
    QVERIFY(!hasDestructiveWord(made));
    db().execute(u"DELETE FROM smUser"_s);
    db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName) VALUES "
                 "('{00000000-0000-0000-0000-0000000000C1}', 'u1', 'kept')"_s);
    bool ran = true;
    try {
        db().tryReadOnly(made);
    } catch (const db::DbError&) {
        ran = false;
    }
    QCOMPARE(ran, runs);
    QCOMPARE(db().scalar(u"SELECT sUserName FROM smUser"_s).toString(), u"kept"_s);
}

void tst_MsgSet::destructiveWords_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("refused");
    QTest::newRow("plain select") << "select 1" << false;
    QTest::newRow("drop") << "drop table smUser" << true;
    QTest::newRow("truncate, lower case") << "truncate table smLogLogin" << true;
    QTest::newRow("inside a longer word") << "select bIsDeleted from smUser" << true;
    QTest::newRow("an UPDATE is no such word") << "update smUser set sUserName = ''" << false;
}

void tst_MsgSet::destructiveWords() {
    QFETCH(QString, statement);
    QFETCH(bool, refused);
    QCOMPARE(hasDestructiveWord(statement), refused);
}

void tst_MsgSet::menuTexts() {
    QCOMPARE(factorCaption({u"LoginCount"_s, u"SQL"_s, u"INT"_s, {}, 1}, u"登录次数"_s),
             u"[LoginCount] - 登录次数 - INT"_s);
    QCOMPARE(factorOperators(),
             (QStringList{u" + "_s, u" - "_s, u" * "_s, u" / "_s, u" > "_s, u">="_s, u" < "_s,
                          u"<="_s, u"<>"_s, u" AND "_s, u" OR "_s}));
}

QTEST_GUILESS_MAIN(tst_MsgSet)
#include "tst_msgset.moc"
