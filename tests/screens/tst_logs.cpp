// The log screens on both backends: the filters of the login, use and key-data logs, the
// newest rows, deleting what matches (in chunks, stoppable) and deleting everything.
#include "BoxRecorder.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "TestKeys.h"
#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDateEdit.h"
#include "controls/editors/TgwxTextEdit.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "module/ModuleStart.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "screens/common/ScreenSupport.h"
#include "screens/logs/KeyDataFilter.h"
#include "screens/logs/LogFilter.h"
#include "screens/logs/LogListForm.h"
#include "screens/logs/LogPurge.h"
#include "screens/logs/TfrmsmLogKeyDataUpdate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QUuid>

using namespace qz;
using namespace qz::screens::logs;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;
using test::key;

namespace {

// Answers the message boxes in turn, each with the next of `answers` (Escape when it lacks that
// button or none is left), and records their texts.
class AnswersInTurn : public QObject {
public:
    // Opens each log screen over a database seeded by init with three users and four logins, once
    // per row that DatabaseFixture::addBackendRows adds as global data. open() serves a fresh
    // admin host and builds the screen; tests then set filter widgets, call the query or delete
    // handler, and count table rows directly. Confirmations are answered by test::BoxRecorder with
    // one button, or by AnswersInTurn when two questions need different answers. AnswersInTurn
    // filters events application-wide and queues a click on each QMessageBox as it shows.
    // keyDataCondition and purgeInChunks are also called without any screen.
    explicit AnswersInTurn(QList<QMessageBox::StandardButton> answers)
        : m_answers(std::move(answers)) {
        qApp->installEventFilter(this);
    }
    // Removing the filter ends the answering, so boxes shown after this object is gone are left
    // alone.
    ~AnswersInTurn() override { qApp->removeEventFilter(this); }

    QStringList shown;

protected:
    // Acts only on the Show event of a QMessageBox, and returns false so every event still goes on
    // as usual. The click is queued, so it runs from the event loop the box waits in, after it has
    // appeared. With no answers left, NoButton finds no button, and the box is rejected.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        shown << box->text();
        const QMessageBox::StandardButton answer =
            m_answers.isEmpty() ? QMessageBox::NoButton : m_answers.takeFirst();
        if (QAbstractButton* button = box->button(answer))
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(box, &QMessageBox::reject, Qt::QueuedConnection);
        return false;
    }

private:
    QList<QMessageBox::StandardButton> m_answers;
};

} // namespace

// Holds one screen of each kind; only the one a test opens is set, and cleanup drops all of them
// before the host.
class tst_Logs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    void loginLogFilter_data();
    void loginLogFilter();
    void useLogFilter();
    void newestRowsShownEveryMatchDeleted();
    void deleteAnsweredCancel();
    void stoppedPurgeKeepsTheRest();
    void keyDataCondition_data();
    void keyDataCondition();
    void keyDataList_data();
    void keyDataList();
    void keyDataDeleteSelected();
    void keyDataDeleteAll_data();
    void keyDataDeleteAll();

private:
    db::Connection& db() { return m_fixture.current(); }
    void serve();
    template <typename Screen> Screen* open(std::unique_ptr<Screen>& screen);
    void login(const QString& user, const QString& time);
    void keyData(int n, const QString& user, const QString& content, const QDateTime& time);
    // Table names come as fixed strings from the tests and are pasted into the query.
    int count(const QString& table) {
        return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toInt();
    }
    // -1 marks a closed dataset, so a closed list is told apart from an open, empty one.
    static int shown(data::TgwxDataSet* set) {
        return set->active() ? set->rowCache().recordCount() : -1;
    }
    // Reads the time from the database rather than the local clock; keyDataDeleteAll dates its
    // rows from it, and keyDataList checks the default end date against it.
    QDateTime serverNow() { return db().scalar(u"SELECT GETDATE()"_s).toDateTime(); }

    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    std::unique_ptr<test::ServedMainForm> m_host;
    std::unique_ptr<TfrmLoginLog> m_loginLog;
    std::unique_ptr<TfrmUseLog> m_useLog;
    std::unique_ptr<TfrmsmLogKeyDataUpdate> m_keyData;
};

void tst_Logs::initTestCase() {
    module::startModule();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

// Clears five tables and adds users u1, u2 and o'brien under keys U1 to U3. Then come four logins:
// u1 at 12-01 10:00 and 12-02 23:59:59.500, and u2 at 12-02 08:00 and 12-03 00:00. These times sit
// on the edges of the day filters.
void tst_Logs::init() {
    for (const char* table :
         {"smLogLogin", "smLogMenuUse", "smLogKeyDataUpdate", "smUser", "smControl"})
        db().execute(u"DELETE FROM "_s + QLatin1String(table));
    int n = 0;
    for (const char* user : {"u1", "u2", "o'brien"})
        db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName, bUsable) VALUES "
                     "(:k, :c, :c, 1)"_s,
                     {{"k", key('U', ++n)}, {"c", QString::fromUtf8(user)}});
    login(u"u1"_s, u"2026-12-01 10:00:00"_s);
    login(u"u1"_s, u"2026-12-02 23:59:59.500"_s);
    login(u"u2"_s, u"2026-12-02 08:00:00"_s);
    login(u"u2"_s, u"2026-12-03 00:00:00"_s);
}

// Screens are destroyed before the host they were opened under.
void tst_Logs::cleanup() {
    m_loginLog.reset();
    m_useLog.reset();
    m_keyData.reset();
    m_host.reset();
}

void tst_Logs::serve() {
    cleanup();
    m_host = std::make_unique<test::ServedMainForm>(db(), u"admin"_s);
}

// Serves a fresh host first, then shows the screen before InitForm. The member owns the screen,
// and the returned pointer stays valid until the next open or cleanup.
template <typename Screen> Screen* tst_Logs::open(std::unique_ptr<Screen>& screen) {
    serve();
    screen = std::make_unique<Screen>();
    screen->show();
    screen->InitForm();
    return screen.get();
}

// Keys are fresh uppercase UUIDs; ISODateWithMs keeps the .500 of 23:59:59.500.
void tst_Logs::login(const QString& user, const QString& time) {
    db().execute(u"INSERT INTO smLogLogin (uGUID, sUserID, sComputerName, tLogintime) VALUES "
                 "(:k, :u, 'PC', :t)"_s,
                 {{"k", QUuid::createUuid().toString().toUpper()},
                  {"u", user},
                  {"t", QDateTime::fromString(time, Qt::ISODateWithMs)}});
}

// Key data rows get keys K1, K2 and so on from `n`, always for table smUser.
void tst_Logs::keyData(int n, const QString& user, const QString& content, const QDateTime& time) {
    db().execute(u"INSERT INTO smLogKeyDataUpdate (uGUID, sTableName, sUserID, sContent, "
                 "tOperateTime) VALUES (:k, 'smUser', :u, :c, :t)"_s,
                 {{"k", key('K', n)}, {"u", user}, {"c", content}, {"t", time}});
}

// `shown` counts what the query lists, and `left` what stays after deleting it. From 12-02 on
// lists 12-02 08:00, 12-02 23:59:59.500 and 12-03 00:00, leaving the 12-01 login. Up to 12-02
// lists 12-01, 12-02 08:00 and 23:59:59.500, leaving 12-03 00:00. u2 on 12-02 lists only 08:00.
void tst_Logs::loginLogFilter_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("left"); // after deleting what is shown
    const QDate first(2026, 12, 2);
    QTest::newRow("everything: a truncate") << AllUsers << QDate() << QDate() << 4 << 0;
    QTest::newRow("no user chosen is everybody") << u""_s << QDate() << QDate() << 4 << 0;
    QTest::newRow("user only") << u"u1"_s << QDate() << QDate() << 2 << 2;
    QTest::newRow("from a day on") << AllUsers << first << QDate() << 3 << 1;
    QTest::newRow("up to a day, its last second included")
        << AllUsers << QDate() << first << 3 << 1;
    QTest::newRow("user and one day") << u"u2"_s << first << first << 1 << 3;
    // o'brien has no logins; the quote is taken as part of the value, so nothing is listed and
    // nothing is deleted.
    QTest::newRow("a quote in the user is a value") << u"o'brien"_s << QDate() << QDate() << 0 << 4;
}

// The list shows what matches; deleting removes exactly that.
void tst_Logs::loginLogFilter() {
    QFETCH(QString, user);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, shown);
    QFETCH(int, left);
    TfrmLoginLog* screen = open(m_loginLog);
    // AllUsers heads the box, followed by the three users.
    QCOMPARE(screen->userBox()->items().first(), AllUsers);
    QCOMPARE(screen->userBox()->items().size(), 4);
    // Before any query, every login is listed.
    QCOMPARE(this->shown(screen->list()), 4);
    screen->userBox()->setText(user);
    screen->fromEdit()->setDate(from);
    screen->toEdit()->setDate(to);
    screen->btnQueryClick(nullptr);
    QCOMPARE(this->shown(screen->list()), shown);
    test::BoxRecorder boxes(QMessageBox::Ok);
    screen->btnDeleteClick(nullptr);
    // The confirmation comes only when something is listed; with nothing listed, no box appears
    // and the table keeps its 4 rows.
    QCOMPARE(boxes.shown(),
             shown > 0 ? QStringList{u"确信要删除当前所有数据吗？"_s} : QStringList{});
    QCOMPARE(count(u"smLogLogin"_s), shown > 0 ? left : 4);
    QCOMPARE(this->shown(screen->list()), 0); // open again, without the deleted rows
}

void tst_Logs::useLogFilter() {
    db().execute(u"INSERT INTO smControl (uGUID, sControlCaption, sControlType) VALUES "
                 "(:k, '菜单一', 'MainMenu')"_s,
                 {{"k", key('C', 1)}});
    // Two menu uses of control C1, u1's a day before u2's.
    for (const auto& [user, time] :
         {std::pair{"u1", "2026-12-01 09:00:00"}, std::pair{"u2", "2026-12-02 09:00:00"}})
        db().execute(u"INSERT INTO smLogMenuUse (uGUID, sUserID, usmControlGUID, tOpenTime) "
                     "VALUES (:k, :u, :c, :t)"_s,
                     {{"k", QUuid::createUuid().toString().toUpper()},
                      {"u", QString::fromLatin1(user)},
                      {"c", key('C', 1)},
                      {"t", QDateTime::fromString(QString::fromLatin1(time), Qt::ISODate)}});
    TfrmUseLog* screen = open(m_useLog);
    QCOMPARE(shown(screen->list()), 2);
    // The caption comes from smControl through the use row's control key.
    QCOMPARE(screen->list()->fieldValue(u"sControlCaption"_s).toString(), u"菜单一"_s);
    QCOMPARE(screen->list()->fieldValue(u"sUserID"_s).toString(), u"u2"_s); // newest first
    screen->userBox()->setText(u"u1"_s);
    screen->btnQueryClick(nullptr);
    QCOMPARE(shown(screen->list()), 1);
    test::BoxRecorder boxes(QMessageBox::Ok);
    screen->btnDeleteClick(nullptr);
    // Only u1's use is deleted; the login log is untouched.
    QCOMPARE(count(u"smLogMenuUse"_s), 1);
    QCOMPARE(count(u"smLogLogin"_s), 4);
}

// The list holds the newest 5,000; the delete takes every matching row.
void tst_Logs::newestRowsShownEveryMatchDeleted() {
    {
        // 5003 logins for u3, a minute apart, inserted in one transaction; key L5002 is the
        // newest.
        db::Transaction transaction(db());
        const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
        for (int n = 0; n < 5003; ++n)
            db().execute(u"INSERT INTO smLogLogin (uGUID, sUserID, tLogintime) VALUES "
                         "(:k, 'u3', :t)"_s,
                         {{"k", key('L', n)}, {"t", start.addSecs(n * 60)}});
        transaction.commit();
    }
    TfrmLoginLog* screen = open(m_loginLog);
    screen->userBox()->setText(u"u3"_s);
    screen->btnQueryClick(nullptr);
    // The list stops at 5000 rows.
    QCOMPARE(shown(screen->list()), 5000);
    screen->list()->First();
    // The first row is the newest, L5002.
    QCOMPARE(screen->list()->fieldValue(u"uGUID"_s).toString(), key('L', 5002));
    test::BoxRecorder boxes(QMessageBox::Ok);
    // The delete reaches all 5003 rows, not just the 5000 listed, leaving the four seeded logins.
    screen->btnDeleteClick(nullptr);
    QCOMPARE(count(u"smLogLogin"_s), 4);
}

// Cancel on the confirmation deletes nothing and leaves the full list open.
void tst_Logs::deleteAnsweredCancel() {
    TfrmLoginLog* screen = open(m_loginLog);
    test::BoxRecorder boxes(QMessageBox::Cancel);
    screen->btnDeleteClick(nullptr);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(count(u"smLogLogin"_s), 4);
    QCOMPARE(shown(screen->list()), 4);
}

// Each chunk is committed, so another program writes log rows between chunks; a stop keeps
// what was not yet deleted.
void tst_Logs::stoppedPurgeKeepsTheRest() {
    // Starts from an empty table, so the counts below are exact.
    db().execute(u"DELETE FROM smLogLogin"_s);
    {
        db::Transaction transaction(db());
        for (int n = 0; n < 1000; ++n)
            db().execute(u"INSERT INTO smLogLogin (uGUID, sUserID) VALUES (:k, 'u9')"_s,
                         {{"k", key('P', n)}});
        transaction.commit();
    }
    // A second connection on the same backend acts as the other program. A one-second command
    // timeout keeps a blocked insert from stalling the test.
    const std::unique_ptr<db::Connection> host =
        m_fixture.openAnother(DatabaseFixture::currentBackend());
    host->setCommandTimeout(1);
    int calls = 0;
    // Chunks of 100: the callback gets the running total after each chunk and says whether to go
    // on, so 100 and 200 continue and 300 stops. Each call inserts a 'host' row, so the table ends
    // at 1000 - 300 + 3 = 703.
    const PurgeOutcome outcome = purgeInChunks(
        db(), u"smLogLogin"_s, u"sUserID = :user"_s, {{u"user"_s, u"u9"_s}},
        [&calls, &host](qint64 deleted) {
            ++calls;
            host->execute(u"INSERT INTO smLogLogin (uGUID, sUserID) VALUES (:k, 'host')"_s,
                          {{"k", key('H', calls)}});
            return deleted < 300;
        },
        100);
    QVERIFY(outcome.stopped);
    QCOMPARE(outcome.deleted, 300);
    QCOMPARE(calls, 3);
    QCOMPARE(count(u"smLogLogin"_s), 703);
    // Chunks of 300 take the remaining 700 u9 rows as 300, 300 and 100, leaving the three host
    // rows.
    const PurgeOutcome rest = purgeInChunks(
        db(), u"smLogLogin"_s, u"sUserID = :user"_s, {{u"user"_s, u"u9"_s}},
        [](qint64) { return true; }, 300);
    QVERIFY(!rest.stopped);
    QCOMPARE(rest.deleted, 700);
    QCOMPARE(count(u"smLogLogin"_s), 3);
}

// Expected WHERE text and LIKE parameter for each filter, with dates 12-01 to 12-02. A user of 所有,
// spaces trimmed, means every user and gives 1=1, while an empty user adds nothing. Content is
// trimmed and wrapped in %, with %, _, [ and ! escaped by !, so "a_b![c]" becomes %a!_b!!![c]%.
// Unticking the user box drops both user and content, and with neither box ticked the condition is
// 1=2, which matches nothing.
void tst_Logs::keyDataCondition_data() {
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("pattern");
    const QString dates = u"tOperateTime >= :fromTime AND tOperateTime< :beforeTime"_s;
    QTest::newRow("all users, no content, no dates")
        << true << u" 所有 "_s << u""_s << false << u"1=1"_s << QString();
    QTest::newRow("one user and dates")
        << true << u"u1"_s << u""_s << true << u"sUserID = :user AND "_s + dates << QString();
    QTest::newRow("all users with content")
        << true << u"所有"_s << u" 50% "_s << false
        << u"1=1 AND sContent LIKE :content ESCAPE '!'"_s << u"%50!%%"_s;
    QTest::newRow("content alone") << true << u""_s << u"a_b![c]"_s << false
                                   << u"sContent LIKE :content ESCAPE '!'"_s << u"%a!_b!!![c]%"_s;
    QTest::newRow("user box unticked: content ignored")
        << false << u"u1"_s << u"x"_s << true << dates << QString();
    QTest::newRow("nothing asked") << false << u"u1"_s << u"x"_s << false << u"1=2"_s << QString();
}

void tst_Logs::keyDataCondition() {
    QFETCH(bool, byUser);
    QFETCH(QString, user);
    QFETCH(QString, content);
    QFETCH(bool, byDate);
    QFETCH(QString, sql);
    QFETCH(QString, pattern);
    const KeyDataCondition made = screens::logs::keyDataCondition(
        {byUser, user, content, byDate, QDate(2026, 12, 1), QDate(2026, 12, 2)});
    QCOMPARE(made.sql, sql);
    // Rows without content expect a null string here, as an absent parameter reads.
    QCOMPARE(made.params.value(u"content"_s).toString(), pattern);
}

// Runs against the four rows seeded in keyDataList. Days 0 to 1 list the 01:00 and 20:00 rows of
// 12-01 but not the row at 12-02 00:00, since the end date is excluded. Equal dates list nothing.
// 100% matches only 涨价 100% 了, not 1000 [x], and a_c matches only itself, not abc, because both
// wildcards are escaped.
void tst_Logs::keyDataList_data() {
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<int>("fromDay"); // days after 2026-12-01
    QTest::addColumn<int>("toDay");
    QTest::addColumn<int>("shown");
    QTest::newRow("all users, any time") << true << u"所有"_s << u""_s << false << 0 << 0 << 4;
    QTest::newRow("a day, its end excluded") << true << u"所有"_s << u""_s << true << 0 << 1 << 2;
    QTest::newRow("both dates equal: nothing") << true << u"所有"_s << u""_s << true << 1 << 1 << 0;
    QTest::newRow("one user") << true << u"u2"_s << u""_s << false << 0 << 0 << 2;
    QTest::newRow("a percent sign taken literally")
        << true << u"所有"_s << u"100%"_s << false << 0 << 0 << 1;
    QTest::newRow("an underscore taken literally")
        << true << u"所有"_s << u"a_c"_s << false << 0 << 0 << 1;
}

// The list answers the filter; an empty one says so.
void tst_Logs::keyDataList() {
    QFETCH(bool, byUser);
    QFETCH(QString, user);
    QFETCH(QString, content);
    QFETCH(bool, byDate);
    QFETCH(int, fromDay);
    QFETCH(int, toDay);
    QFETCH(int, shown);
    const QDateTime day(QDate(2026, 12, 1), QTime(0, 0));
    keyData(1, u"u1"_s, u"涨价 100% 了"_s, day.addSecs(3600));
    keyData(2, u"u1"_s, u"abc"_s, day.addSecs(20 * 3600));
    keyData(3, u"u2"_s, u"a_c"_s, day.addDays(1));
    keyData(4, u"u2"_s, u"1000 [x]"_s, day.addDays(2));
    TfrmsmLogKeyDataUpdate* screen = open(m_keyData);
    // On opening, the default filter lists nothing and the host shows the no-records message once.
    QCOMPARE(this->shown(screen->list()), 0);
    QCOMPARE(m_host->control().shownMessages, QStringList{u"没有符合条件的查询记录!"_s});
    // The end date defaults to the server's date.
    QCOMPARE(screen->findChild<controls::TgwxDateEdit*>(u"edTo"_s)->date(), serverNow().date());
    screen->findChild<controls::TgwxCheckBox*>(u"cbkUser"_s)->setChecked(byUser);
    screen->findChild<controls::TgwxComboBox*>(u"cboUserID"_s)->setText(user);
    screen->findChild<controls::TgwxTextEdit*>(u"txeContent"_s)->lineEdit()->setText(content);
    screen->findChild<controls::TgwxCheckBox*>(u"cbkDate"_s)->setChecked(byDate);
    // The start date is enabled only while the date box is ticked.
    QCOMPARE(screen->findChild<QWidget*>(u"edFrom"_s)->isEnabled(), byDate);
    screen->findChild<controls::TgwxDateEdit*>(u"edFrom"_s)->setDate(day.date().addDays(fromDay));
    screen->findChild<controls::TgwxDateEdit*>(u"edTo"_s)->setDate(day.date().addDays(toDay));
    // Cleared so the count below covers this query alone.
    m_host->control().shownMessages.clear();
    screen->btnQueryClick(nullptr);
    QCOMPARE(this->shown(screen->list()), shown);
    // The message appears only when the list is empty.
    QCOMPARE(m_host->control().shownMessages.size(), shown == 0 ? 1 : 0);
}

// Two selected rows go, or the current one alone.
void tst_Logs::keyDataDeleteSelected() {
    const QDateTime day(QDate(2026, 12, 1), QTime(0, 0));
    // K1 to K4, a minute apart, with K4 the newest.
    for (int n = 1; n <= 4; ++n)
        keyData(n, u"u1"_s, u"c"_s, day.addSecs(n * 60));
    TfrmsmLogKeyDataUpdate* screen = open(m_keyData);
    screen->findChild<controls::TgwxCheckBox*>(u"cbkDate"_s)->setChecked(false);
    screen->btnQueryClick(nullptr);
    QCOMPARE(shown(screen->list()), 4);
    QAbstractItemView* view = screens::gridRowView(screen, "grdMain");
    QVERIFY(view);
    // In newest-first order, grid rows 0 and 2 are K4 and K2.
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    {
        test::BoxRecorder boxes(QMessageBox::Ok);
        screen->btnDeleteClick(nullptr);
        // One confirmation, worded for a selection.
        QCOMPARE(boxes.shown(), QStringList{u"确认删除选中的记录!"_s});
    }
    // Newest first: rows 4 and 2 were selected.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smLogKeyDataUpdate WHERE uGUID IN (:a, :b)"_s,
                         {{"a", key('K', 1)}, {"b", key('K', 3)}})
                 .toInt(),
             2);
    QCOMPARE(count(u"smLogKeyDataUpdate"_s), 2);
    // With no selection, the delete falls back to the current row, set here to K1.
    view->selectionModel()->clearSelection();
    QVERIFY(screen->list()->Locate(u"uGUID"_s, {key('K', 1)}));
    test::BoxRecorder boxes(QMessageBox::Ok);
    screen->btnDeleteClick(nullptr);
    // K3 alone remains.
    QCOMPARE(count(u"smLogKeyDataUpdate"_s), 1);
}

// Ages are counted from the server clock: 40 days, 31 days, 29 days and one minute. Keeping the
// last 30 days removes the first two, No removes all four, and Cancel on the second question keeps
// all four.
void tst_Logs::keyDataDeleteAll_data() {
    QTest::addColumn<QMessageBox::StandardButton>("keepMonth");
    QTest::addColumn<int>("left");
    QTest::newRow("keep the last 30 days") << QMessageBox::Yes << 2;
    QTest::newRow("everything") << QMessageBox::No << 0;
    QTest::newRow("closing the question keeps everything") << QMessageBox::Cancel << 4;
}

// Counted from the server's clock.
void tst_Logs::keyDataDeleteAll() {
    QFETCH(QMessageBox::StandardButton, keepMonth);
    QFETCH(int, left);
    const QDateTime now = serverNow();
    keyData(1, u"u1"_s, u"c"_s, now.addDays(-40));
    keyData(2, u"u1"_s, u"c"_s, now.addDays(-31));
    keyData(3, u"u1"_s, u"c"_s, now.addDays(-29));
    keyData(4, u"u1"_s, u"c"_s, now.addSecs(-60));
    TfrmsmLogKeyDataUpdate* screen = open(m_keyData);
    // With delete-all ticked, the delete asks two questions in turn.
    screen->findChild<controls::TgwxCheckBox*>(u"cbkDelAll"_s)->setChecked(true);
    // Ok gets past the warning, and the row's button answers the keep-a-month question.
    AnswersInTurn answers({QMessageBox::Ok, keepMonth});
    screen->btnDeleteClick(nullptr);
    QCOMPARE(answers.shown,
             (QStringList{u"继续操作将删除所有日志记录,修改历史将无法查证,是否继续?"_s,
                          u"建议您保留最近一个月的操作日志,是否保留?"_s}));
    QCOMPARE(count(u"smLogKeyDataUpdate"_s), left);
}

QTEST_MAIN(tst_Logs)
#include "tst_logs.moc"
