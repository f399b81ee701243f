/*
 * Tests RowCache, an in-memory set of rows loaded from a query result or built from columns. Every
 * test runs once per row of the global data from DatabaseFixture, and init resets smRole to four
 * known roles before each one. The tests walk the cursor, the per-row status kept for pending
 * edits, inserts and deletes, bookmarks, text filters, locate, read-only clones that share rows,
 * acceptChanges and cancelAll, the changesResult listing and the Field accessors. Most tests open
 * the same four rows ordered by uGUID, so visible row n starts out holding guid(n).
 */
#include "DatabaseFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/FilterError.h"
#include "platform/db/RowCache.h"

#include <QTest>

using namespace qz::db;
using qz::test::DatabaseFixture;

namespace {

// The four roles are keyed guid(1) to guid(4). They differ only in the zero-padded tail, so ORDER
// BY uGUID keeps them in that order.
QString guid(int n) {
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// The selected column order defines the Key, RoleId, RoleName and Remark indexes below.
const QString SelectRoles =
    QStringLiteral("SELECT uGUID, sRoleID, sRoleName, sRemark FROM smRole ORDER BY uGUID");
constexpr int Key = 0;
constexpr int RoleId = 1;
constexpr int RoleName = 2;
constexpr int Remark = 3;

// Turns a status into the text used by the statusTransitions data. Unchanged, and any value the
// switch does not list, give "unchanged". "gone" is never produced here.
QString statusName(RowStatus status) {
    switch (status) {
    case RowStatus::Inserted:
        return QStringLiteral("inserted");
    case RowStatus::Modified:
        return QStringLiteral("modified");
    case RowStatus::Deleted:
        return QStringLiteral("deleted");
    case RowStatus::Unchanged:
        break;
    }
    return QStringLiteral("unchanged");
}

// The given column of every visible row, in order; leaves the cursor at EOF.
QStringList columnTexts(RowCache& cache, int column) {
    QStringList texts;
    // Starts from first(), so the result shows exactly what the current filter and pending deletes
    // leave visible.
    for (cache.first(); !cache.eof(); cache.next())
        texts.append(cache.value(column).toString());
    return texts;
}

} // namespace

class TestRowCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Global data: QTest runs each test function once for every row added here.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();

    void columnsComeFromResultAndSchema_data();
    void columnsComeFromResultAndSchema();
    void cursorMoves_data();
    void cursorMoves();
    void emptyResultIsAtBofAndEof();
    void statusTransitions_data();
    void statusTransitions();
    void newRowsAndDeletesMoveTheCursor();
    void bookmarksSurviveFiltersAndEdits();
    void filterSelectsRows_data();
    void filterSelectsRows();
    void invalidFilterKeepsThePreviousOne();
    void equalityFilterFollowsEditsAndDeletes();
    void locate_data();
    void locate();
    void locateRejectsBadArguments();
    void cloneSharesRowsButNotCursorOrFilter();
    void acceptChangesKeepsCurrentValues();
    void changesResult_data();
    void changesResult();
    void fieldsDescribeColumnsAndCurrentRow();
    void cacheBuiltFromColumnsTakesProgramValues();

private:
    Connection& db() { return m_fixture.current(); }
    // Passing the schema supplies per-column details such as nullable and canModify.
    // emptyResultIsAtBofAndEof builds its cache without it.
    RowCache openRoles() { return RowCache::fromResult(db().query(SelectRoles), &db().schema()); }
    DatabaseFixture m_fixture;
};

// Rebuilds the same four rows before every test so edits never carry over. Rows 2 and 4 have a
// null sRemark, row 4's name contains an apostrophe, and row 1's name is non-ASCII text.
void TestRowCache::init() {
    db().execute(QStringLiteral("DELETE FROM smRole"));
    const QString insert = QStringLiteral("INSERT INTO smRole (uGUID, sRoleID, sRoleName, sRemark) "
                                          "VALUES (:uGUID, :sRoleID, :sRoleName, :sRemark)");
    const QVariant none;
    const QVariantList roles[] = {{guid(1), "ADMIN", QString::fromUtf8("管理员"), "all rights"},
                                  {guid(2), "clerk", "Clerk", none},
                                  {guid(3), "Viewer", "Viewer", "read only"},
                                  {guid(4), "guest", "O'Brien", none}};
    for (const QVariantList& role : roles) {
        db().execute(insert, {{"uGUID", role[0]},
                              {"sRoleID", role[1]},
                              {"sRoleName", role[2]},
                              {"sRemark", role[3]}});
    }
}

void TestRowCache::columnsComeFromResultAndSchema_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<char>("letter");
    QTest::addColumn<bool>("nullable");
    QTest::addColumn<bool>("canModify");
    QTest::newRow("key") << "uGUID" << 'u' << false << true;
    QTest::newRow("required text") << "sRoleID" << 's' << false << true;
    QTest::newRow("optional text") << "sRoleName" << 's' << true << true;
    // sRoleKey is an expression over sRoleID, so it cannot be modified and is reported nullable,
    // although sRoleID itself is required.
    QTest::newRow("computed") << "sRoleKey" << 's' << true << false;
}

void TestRowCache::columnsComeFromResultAndSchema() {
    QFETCH(QString, name);
    QFETCH(char, letter);
    QFETCH(bool, nullable);
    QFETCH(bool, canModify);
    RowCache cache = RowCache::fromResult(
        db().query(QStringLiteral("SELECT uGUID, sRoleID, sRoleName, UPPER(sRoleID) AS sRoleKey "
                                  "FROM smRole ORDER BY uGUID")),
        &db().schema());
    QCOMPARE(cache.columnCount(), 4);
    // The upper-cased name still resolves, so indexOf ignores case.
    const int index = cache.indexOf(name.toUpper());
    QVERIFY(index >= 0);
    const CacheColumn& column = cache.column(index);
    // The column keeps the query's own spelling of its name.
    QCOMPARE(column.name, name);
    QCOMPARE(column.typeLetter, letter);
    QCOMPARE(column.type, QMetaType::fromType<QString>());
    QCOMPARE(column.sourceTable, QStringLiteral("smRole"));
    QCOMPARE(column.nullable, nullable);
    QCOMPARE(column.canModify, canModify);
    QCOMPARE(column.tag, 0);
    QCOMPARE(cache.recordCount(), 4);
    QCOMPARE(cache.value(cache.indexOf(QStringLiteral("uGUID"))).toString(), guid(1));
    // Row 1 is ADMIN, which is unchanged by UPPER.
    QCOMPARE(cache.value(cache.indexOf(QStringLiteral("sRoleKey"))).toString(), "ADMIN");
    QVERIFY(!cache.hasPendingChanges());
}

// recNo is 1-based and reads -1 whenever the cursor sits before the first row (bof) or past the
// last (eof). "by" and "rec" steps carry a signed number: "last by-9" goes from row 4 to before
// the first row. "rec5" is out of range for four rows and leaves the cursor on row 3.
void TestRowCache::cursorMoves_data() {
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<bool>("bof");
    QTest::addColumn<bool>("eof");
    QTest::newRow("opened") << "" << 1 << false << false;
    QTest::newRow("last") << "last" << 4 << false << false;
    QTest::newRow("past the last") << "last next" << -1 << false << true;
    QTest::newRow("stays at EOF") << "last next next" << -1 << false << true;
    QTest::newRow("back from EOF") << "last next prior" << 4 << false << false;
    QTest::newRow("before the first") << "prior" << -1 << true << false;
    QTest::newRow("back from BOF") << "prior next" << 1 << false << false;
    QTest::newRow("by two") << "by2" << 3 << false << false;
    QTest::newRow("by too many") << "by9" << -1 << false << true;
    QTest::newRow("back by too many") << "last by-9" << -1 << true << false;
    QTest::newRow("record number") << "rec3" << 3 << false << false;
    QTest::newRow("record number out of range") << "rec3 rec5" << 3 << false << false;
    QTest::newRow("first again") << "last first" << 1 << false << false;
}

void TestRowCache::cursorMoves() {
    QFETCH(QString, moves);
    QFETCH(int, recNo);
    QFETCH(bool, bof);
    QFETCH(bool, eof);
    RowCache cache = openRoles();
    // Space-separated steps. The text after "by" or "rec" is parsed with toInt.
    for (const QString& move : moves.split(u' ', Qt::SkipEmptyParts)) {
        if (move == u"first")
            cache.first();
        else if (move == u"last")
            cache.last();
        else if (move == u"next")
            cache.next();
        else if (move == u"prior")
            cache.prior();
        else if (move.startsWith(u"by"))
            cache.moveBy(move.mid(2).toInt());
        else if (move.startsWith(u"rec"))
            cache.setRecNo(move.mid(3).toInt());
    }
    QCOMPARE(cache.recNo(), recNo);
    QCOMPARE(cache.bof(), bof);
    QCOMPARE(cache.eof(), eof);
    // A current row exists exactly when recNo is positive.
    QCOMPARE(cache.hasCurrent(), recNo > 0);
    QCOMPARE(cache.recordCount(), 4);
    // With no current row, value() returns null rather than throwing.
    if (recNo > 0)
        QCOMPARE(cache.value(Key).toString(), guid(recNo));
    else
        QVERIFY(cache.value(Key).isNull());
}

// Built without a schema. With no rows the cursor is at bof and eof at once. remove and setValue
// need a current row and throw DbError, while append still works and makes the new row 1,
// Inserted.
void TestRowCache::emptyResultIsAtBofAndEof() {
    RowCache cache = RowCache::fromResult(db().query(
        QStringLiteral("SELECT uGUID, sRoleID, sRoleName, sRemark FROM smRole WHERE 1 = 0")));
    QCOMPARE(cache.columnCount(), 4);
    QCOMPARE(cache.recordCount(), 0);
    QVERIFY(cache.isEmpty());
    QVERIFY(cache.bof());
    QVERIFY(cache.eof());
    QCOMPARE(cache.recNo(), -1);
    QVERIFY(!cache.next());
    QCOMPARE(cache.bookmark(), RowCache::NoBookmark);
    QVERIFY_THROWS_EXCEPTION(DbError, cache.remove());
    QVERIFY_THROWS_EXCEPTION(DbError, cache.setValue(RoleName, QStringLiteral("x")));
    cache.append();
    QCOMPARE(cache.recNo(), 1);
    QCOMPARE(cache.status(), RowStatus::Inserted);
}

// status is the expected status text, or "gone" when the row no longer exists at all. name and
// oldName are the current and original sRoleName. pending counts rows with pending changes.
void TestRowCache::statusTransitions_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("oldName");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<int>("pending");
    const QVariant clerk = QStringLiteral("Clerk");
    const QVariant none;
    QTest::newRow("edit") << "edit:A"
                          << "modified" << QVariant("A") << clerk << 4 << 1;
    QTest::newRow("edit twice") << "edit:A edit:B"
                                << "modified" << QVariant("B") << clerk << 4 << 1;
    // Writing the value a row already holds still marks it Modified.
    QTest::newRow("edit to the same value") << "edit:Clerk"
                                            << "modified" << clerk << clerk << 4 << 1;
    QTest::newRow("edit cancelled") << "edit:A cancel"
                                    << "unchanged" << clerk << clerk << 4 << 0;
    QTest::newRow("edit accepted") << "edit:A accept"
                                   << "unchanged" << QVariant("A") << QVariant("A") << 4 << 0;
    QTest::newRow("edit, all cancelled") << "edit:A cancelAll"
                                         << "unchanged" << clerk << clerk << 4 << 0;
    // A deleted row leaves the visible count (3) but stays pending until accepted or cancelled.
    QTest::newRow("delete") << "delete"
                            << "deleted" << clerk << clerk << 3 << 1;
    QTest::newRow("edit then delete") << "edit:A delete"
                                      << "deleted" << QVariant("A") << clerk << 3 << 1;
    QTest::newRow("delete accepted") << "delete accept"
                                     << "gone" << none << none << 3 << 0;
    QTest::newRow("delete, all cancelled") << "edit:A delete cancelAll"
                                           << "unchanged" << clerk << clerk << 4 << 0;
    QTest::newRow("append") << "append edit:N"
                            << "inserted" << QVariant("N") << none << 5 << 1;
    QTest::newRow("insert") << "insert edit:N"
                            << "inserted" << QVariant("N") << none << 5 << 1;
    // Deleting a row that was only appended removes it outright, so nothing is left pending.
    QTest::newRow("append then delete") << "append edit:N delete"
                                        << "gone" << none << none << 4 << 0;
    QTest::newRow("append cancelled") << "append edit:N cancel"
                                      << "gone" << none << none << 4 << 0;
    QTest::newRow("append, all cancelled") << "append edit:N cancelAll"
                                           << "gone" << none << none << 4 << 0;
    // Accepting turns the appended row into an ordinary unchanged row whose old value equals its
    // current one.
    QTest::newRow("append accepted") << "append edit:N accept"
                                     << "unchanged" << QVariant("N") << QVariant("N") << 5 << 0;
}

// Each case works on the second row (clerk), or on the row it appends or inserts there.
void TestRowCache::statusTransitions() {
    QFETCH(QString, steps);
    QFETCH(QString, status);
    QFETCH(QVariant, name);
    QFETCH(QVariant, oldName);
    QFETCH(int, recordCount);
    QFETCH(int, pending);
    RowCache cache = openRoles();
    QVERIFY(cache.setRecNo(2));
    // The bookmark follows the clerk row. It is replaced after append or insert so that later
    // steps and checks follow the new row instead.
    RowCache::Bookmark row = cache.bookmark();
    for (const QString& step : steps.split(u' ')) {
        if (step.startsWith(u"edit:"))
            cache.setValue(RoleName, step.mid(5));
        else if (step == u"append" || step == u"insert") {
            step == u"append" ? cache.append() : cache.insert();
            row = cache.bookmark();
        } else if (step == u"delete")
            cache.remove();
        else if (step == u"cancel")
            cache.cancelRow();
        else if (step == u"cancelAll")
            cache.cancelAll();
        else if (step == u"accept")
            cache.acceptChanges();
    }
    QCOMPARE(cache.recordCount(), recordCount);
    QCOMPARE(int(cache.pendingRows().size()), pending);
    QCOMPARE(cache.hasPendingChanges(), pending > 0);
    // valueAt and oldValueAt read through the bookmark, so they still work for a deleted row the
    // cursor can no longer reach. For a gone row both return null.
    QCOMPARE(cache.valueAt(row, RoleName), name);
    QCOMPARE(cache.oldValueAt(row, RoleName), oldName);
    const bool visible = status != u"gone" && status != u"deleted";
    // gotoBookmark fails for deleted and gone rows, and succeeds only for visible ones.
    QCOMPARE(cache.gotoBookmark(row), visible);
    // statusAt still reports Deleted for a deleted row; a gone row has no status to check.
    if (status != u"gone")
        QCOMPARE(statusName(cache.statusAt(row)), status);
    if (visible) {
        QCOMPARE(statusName(cache.status()), status);
        QCOMPARE(cache.value(RoleName), name);
        QCOMPARE(cache.oldValue(RoleName), oldName);
    }
}

// insert puts the new row at the cursor and pushes clerk down to row 3. append adds at the end,
// making row 6 of 6.
void TestRowCache::newRowsAndDeletesMoveTheCursor() {
    RowCache cache = openRoles();
    cache.setRecNo(2);
    cache.insert();
    QCOMPARE(cache.recNo(), 2);
    QVERIFY(cache.value(Key).isNull());
    cache.next();
    QCOMPARE(cache.value(Key).toString(), guid(2));
    cache.append();
    QCOMPARE(cache.recNo(), 6);
    QCOMPARE(cache.recordCount(), 6);

    // Row 3 is clerk. Removing it leaves the cursor at 3, which is now Viewer.
    cache.setRecNo(3);
    cache.remove();
    QCOMPARE(cache.recNo(), 3);
    QCOMPARE(cache.value(Key).toString(), guid(3));
    cache.last();
    cache.remove(); // the appended row: the cursor moves to the new last row
    QCOMPARE(cache.recNo(), 4);
    QCOMPARE(cache.value(Key).toString(), guid(4));
    // The inserted row is still pending, and so is the clerk delete. The appended-then-removed row
    // left nothing.
    QCOMPARE(int(cache.pendingRows(RowStatus::Inserted).size()), 1);
    QCOMPARE(int(cache.pendingRows(RowStatus::Deleted).size()), 1);
}

void TestRowCache::bookmarksSurviveFiltersAndEdits() {
    RowCache cache = openRoles();
    cache.setRecNo(2);
    const RowCache::Bookmark clerk = cache.bookmark();
    cache.setRecNo(3);
    const RowCache::Bookmark viewer = cache.bookmark();

    // While hidden by the filter, Viewer's bookmark cannot be reached, but clerk's still can.
    cache.setFilter(QStringLiteral("sRoleID <> 'Viewer'"));
    QVERIFY(!cache.gotoBookmark(viewer));
    QVERIFY(cache.gotoBookmark(clerk));
    cache.setFilter(QString());
    QVERIFY(cache.gotoBookmark(viewer));
    QCOMPARE(cache.value(RoleId).toString(), "Viewer");

    cache.first();
    cache.setValue(RoleName, QStringLiteral("Boss"));
    cache.gotoBookmark(clerk);
    // Deleting clerk moves Viewer up to row 2. A failed gotoBookmark leaves the cursor where it
    // was.
    cache.remove();
    QVERIFY(cache.gotoBookmark(viewer));
    QCOMPARE(cache.recNo(), 2);
    QVERIFY(!cache.gotoBookmark(clerk));
    QCOMPARE(cache.recNo(), 2);

    // After accept, clerk's deletion is final, and bookmarks still work, including in a clone made
    // afterwards.
    cache.acceptChanges();
    QVERIFY(cache.gotoBookmark(viewer));
    QVERIFY(!cache.gotoBookmark(clerk));
    RowCache clone = cache.clone();
    QVERIFY(clone.gotoBookmark(viewer));
    QCOMPARE(clone.value(RoleId).toString(), "Viewer");
    // No-bookmark, negative and never-issued values are all refused without throwing.
    for (const RowCache::Bookmark invalid : {RowCache::NoBookmark, -7, 12345})
        QVERIFY(!cache.gotoBookmark(invalid));
}

void TestRowCache::filterSelectsRows_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("roles");
    QTest::newRow("none") << "" << QStringList{"ADMIN", "clerk", "Viewer", "guest"};
    QTest::newRow("case-insensitive") << "sRoleID = 'admin'" << QStringList{"ADMIN"};
    QTest::newRow("apostrophe in like") << "sRoleName LIKE 'o''b%'" << QStringList{"guest"};
    // Matches clerk and guest, the two rows with a null sRemark.
    QTest::newRow("null") << "sRemark = NULL" << QStringList{"clerk", "guest"};
    QTest::newRow("not null and") << "sRemark <> NULL AND sRoleID <> 'ADMIN'"
                                  << QStringList{"Viewer"};
    // The GUID compared here is written with braces. LIKE 'C%' is case-insensitive, so it matches
    // clerk.
    QTest::newRow("guid or like")
        << "uGUID = '{00000000-0000-0000-0000-000000000003}' OR sRoleID LIKE 'C%'"
        << QStringList{"clerk", "Viewer"};
    QTest::newRow("nothing") << "sRoleID = 'nobody'" << QStringList{};
    QTest::newRow("text beyond ASCII")
        << QString::fromUtf8("sRoleName = '管理员'") << QStringList{"ADMIN"};
}

void TestRowCache::filterSelectsRows() {
    QFETCH(QString, filter);
    QFETCH(QStringList, roles);
    RowCache cache = openRoles();
    // The cursor is moved off row 1 first, to show that setFilter puts it back on row 1, or at -1
    // when nothing matches.
    cache.last();
    cache.setFilter(filter);
    QCOMPARE(cache.filter(), filter);
    QCOMPARE(cache.recordCount(), roles.size());
    QCOMPARE(cache.recNo(), roles.isEmpty() ? -1 : 1);
    QCOMPARE(cache.bof() && cache.eof(), roles.isEmpty());
    QCOMPARE(columnTexts(cache, RoleId), roles);
}

// A "field = 'text'" filter is answered from an index of the column; setting it again must see
// every value edited and every row deleted since.
void TestRowCache::equalityFilterFollowsEditsAndDeletes() {
    RowCache cache = openRoles();
    const QString admins = QStringLiteral("sRoleID = 'admin'");
    cache.setFilter(admins);
    QCOMPARE(columnTexts(cache, RoleId), QStringList{"ADMIN"});
    cache.setFilter({});
    // locate moves the cursor to guest so that its sRoleID can be edited.
    QVERIFY(cache.locate(QStringLiteral("sRoleID"), {QStringLiteral("guest")}));
    cache.setValue(RoleId, QStringLiteral("Admin"));
    cache.setFilter(admins);
    // The edited guest row now matches case-insensitively and is listed after ADMIN, in row order.
    QCOMPARE(columnTexts(cache, RoleId), (QStringList{"ADMIN", "Admin"}));
    cache.first();
    // Deleting ADMIN must drop it from the next equality filter.
    cache.remove();
    cache.setFilter(admins);
    QCOMPARE(columnTexts(cache, RoleId), QStringList{"Admin"});
    // cancelAll restores both the deleted ADMIN and guest's original sRoleID.
    cache.cancelAll();
    cache.setFilter(admins);
    QCOMPARE(columnTexts(cache, RoleId), QStringList{"ADMIN"});
}

// A failing setFilter, whether from unclosed text or an unknown field, throws FilterError and
// leaves the earlier filter and its two-row selection in place.
void TestRowCache::invalidFilterKeepsThePreviousOne() {
    RowCache cache = openRoles();
    cache.setFilter(QStringLiteral("sRemark = NULL"));
    QVERIFY_THROWS_EXCEPTION(FilterError, cache.setFilter(QStringLiteral("sRemark = 'x")));
    QVERIFY_THROWS_EXCEPTION(FilterError, cache.setFilter(QStringLiteral("nosuch = 1")));
    QCOMPARE(cache.filter(), QStringLiteral("sRemark = NULL"));
    QCOMPARE(cache.recordCount(), 2);
}

// options is a LocateOption mask passed as int. Field lists may be split by ';' or ',' with spaces
// around the names, and field names ignore case. PartialKey alone still compares case-sensitively,
// so "vie" fails against "Viewer". A lower-case GUID without braces matches the stored braced one.
// A null value matches a null field.
void TestRowCache::locate_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("found");
    const int caseInsensitive = int(RowCache::LocateOption::CaseInsensitive);
    const int partial = int(RowCache::LocateOption::PartialKey);
    const QVariant none;
    QTest::newRow("exact") << "sRoleID" << QVariantList{"clerk"} << 0 << "clerk";
    QTest::newRow("exact, other case") << "sRoleID" << QVariantList{"CLERK"} << 0 << "";
    QTest::newRow("case-insensitive")
        << "sRoleID" << QVariantList{"CLERK"} << caseInsensitive << "clerk";
    QTest::newRow("partial, other case") << "sRoleID" << QVariantList{"vie"} << partial << "";
    QTest::newRow("partial, case-insensitive")
        << "sRoleID" << QVariantList{"vie"} << (partial | caseInsensitive) << "Viewer";
    QTest::newRow("two fields") << "uGUID;sRoleID" << QVariantList{guid(3), "Viewer"} << 0
                                << "Viewer";
    QTest::newRow("two fields, one differs")
        << "uGUID,sRoleID" << QVariantList{guid(3), "ADMIN"} << 0 << "";
    QTest::newRow("guid in another spelling")
        << "UGUID" << QVariantList{guid(2).mid(1, 36).toLower()} << 0 << "clerk";
    QTest::newRow("null") << "sRemark" << QVariantList{none} << 0 << "clerk";
    QTest::newRow("text and null")
        << "sRoleID; sRemark" << QVariantList{"guest", none} << 0 << "guest";
}

void TestRowCache::locate() {
    QFETCH(QString, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(QString, found);
    RowCache cache = openRoles();
    // Starting from guest shows two things: a failed locate leaves the cursor there, and the null
    // case finds clerk, so the search starts at the first row even though guest also has a null
    // sRemark.
    cache.last();
    const bool located = cache.locate(fields, values, RowCache::LocateOptions::fromInt(options));
    QCOMPARE(located, !found.isEmpty());
    QCOMPARE(cache.value(RoleId).toString(), located ? found : QStringLiteral("guest"));
}

// Unknown field, more fields than values, and an empty field list are all rejected with DbError.
void TestRowCache::locateRejectsBadArguments() {
    RowCache cache = openRoles();
    QVERIFY_THROWS_EXCEPTION(DbError, cache.locate(QStringLiteral("nosuch"), {1}));
    QVERIFY_THROWS_EXCEPTION(DbError, cache.locate(QStringLiteral("uGUID;sRoleID"), {guid(1)}));
    QVERIFY_THROWS_EXCEPTION(DbError, cache.locate(QString(), {}));
    try {
        // The message quotes the field list verbatim, so %1%3 must come through without
        // substitution. The list splits into two names against one value.
        cache.locate(QStringLiteral("sRoleID;%1%3"), {1});
        QFAIL("two fields with one value were accepted");
    } catch (const DbError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Locate: 2 field(s) \"sRoleID;%1%3\" but 1 value(s)"));
    }
}

// Clones are read-only and share the row data, but each has its own cursor and filter.
void TestRowCache::cloneSharesRowsButNotCursorOrFilter() {
    RowCache cache = openRoles();
    RowCache admins = cache.clone();
    RowCache all = cache.clone();
    QVERIFY(admins.isReadOnly());
    admins.setFilter(QStringLiteral("sRoleID = 'ADMIN'"));
    all.last();
    QCOMPARE(admins.recordCount(), 1);
    QCOMPARE(cache.recordCount(), 4);
    QCOMPARE(cache.recNo(), 1);
    QCOMPARE(all.recNo(), 4);

    // An edit through the original shows up in the clone, status included.
    cache.setValue(RoleName, QStringLiteral("Boss"));
    QCOMPARE(admins.value(RoleName).toString(), "Boss");
    QCOMPARE(admins.status(), RowStatus::Modified);
    cache.remove();
    cache.append();
    cache.setValue(RoleId, QStringLiteral("new"));
    // The admins clone's only row is now deleted. all still shows four rows: ADMIN is hidden, the
    // appended row is added, and all's cursor stays on guest.
    QCOMPARE(admins.recordCount(), 0);
    QCOMPARE(all.recordCount(), 4);
    QCOMPARE(all.recNo(), 3); // still on guest, now the third row
    QCOMPARE(columnTexts(all, RoleId), (QStringList{"clerk", "Viewer", "guest", "new"}));

    // The read-only clone refuses edits, appends and accept with DbError, and the shared rows are
    // left unchanged.
    QVERIFY_THROWS_EXCEPTION(DbError, all.setValue(RoleName, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(DbError, all.append());
    QVERIFY_THROWS_EXCEPTION(DbError, all.acceptChanges());
    QCOMPARE(cache.recordCount(), 4);
}

void TestRowCache::acceptChangesKeepsCurrentValues() {
    RowCache cache = openRoles();
    cache.setValue(RoleName, QStringLiteral("Boss"));
    cache.next();
    cache.remove();
    cache.append();
    cache.setValue(RoleId, QStringLiteral("new"));
    // Accept makes the ADMIN edit, the clerk delete and the appended row permanent. The cursor
    // stays on the appended row, now row 4 of 4.
    cache.acceptChanges();
    QVERIFY(!cache.hasPendingChanges());
    QCOMPARE(cache.recordCount(), 4);
    QCOMPARE(cache.recNo(), 4);
    for (cache.first(); !cache.eof(); cache.next()) {
        QCOMPARE(cache.status(), RowStatus::Unchanged);
        QCOMPARE(cache.oldValue(RoleName), cache.value(RoleName));
        QCOMPARE(cache.oldValue(RoleId), cache.value(RoleId));
    }
    cache.first();
    QCOMPARE(cache.value(RoleName).toString(), "Boss");
    QCOMPARE(cache.changesResult().recordCount(), 0);
    // Once accepted there is nothing left to cancel, so cancelAll keeps the accepted rows.
    cache.cancelAll();
    QCOMPARE(columnTexts(cache, RoleId), (QStringList{"ADMIN", "Viewer", "guest", "new"}));
}

// kinds is a RowStatuses mask passed as int. statuses lists the RecordUpdateStatus values
// expected: in these cases the modified ADMIN row shows 1, the inserted row 0 and the deleted
// clerk row 2, with clerk listed after the others. The deleted row shows its original name Clerk,
// not the "Gone" written before removal. The new row's null name reads as empty text.
void TestRowCache::changesResult_data() {
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all") << int(PendingStatuses) << QList<int>{1, 0, 2}
                         << QStringList{"ADMIN", "new", "clerk"}
                         << QStringList{"Boss", "", "Clerk"};
    QTest::newRow("inserted") << int(RowStatus::Inserted) << QList<int>{0} << QStringList{"new"}
                              << QStringList{""};
    QTest::newRow("modified and deleted")
        << int(RowStatus::Modified | RowStatus::Deleted) << QList<int>{1, 2}
        << QStringList{"ADMIN", "clerk"} << QStringList{"Boss", "Clerk"};
    QTest::newRow("inserted and modified")
        << int(RowStatus::Inserted | RowStatus::Modified) << QList<int>{1, 0}
        << QStringList{"ADMIN", "new"} << QStringList{"Boss", ""};
    QTest::newRow("none") << 0 << QList<int>{} << QStringList{} << QStringList{};
}

// Pending: ADMIN modified, clerk modified then deleted, a new row appended; Viewer and guest
// unchanged.
void TestRowCache::changesResult() {
    QFETCH(int, kinds);
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, roles);
    QFETCH(QStringList, names);
    RowCache cache = openRoles();
    cache.setValue(RoleName, QStringLiteral("Boss"));
    cache.next();
    cache.setValue(RoleName, QStringLiteral("Gone"));
    cache.remove();
    cache.append();
    cache.setValue(RoleId, QStringLiteral("new"));

    // The listing is a separate read-only cache. It adds RecordUpdateStatus as column 0, which
    // shifts every cache column i to i + 1.
    RowCache changes = cache.changesResult(RowStatuses::fromInt(kinds));
    QVERIFY(changes.isReadOnly());
    QCOMPARE(changes.columnCount(), cache.columnCount() + 1);
    QCOMPARE(changes.column(0).name, QStringLiteral("RecordUpdateStatus"));
    QCOMPARE(changes.column(0).type, QMetaType::fromType<int>());
    QCOMPARE(changes.column(1 + Key).name, QStringLiteral("uGUID"));
    QCOMPARE(changes.column(1 + RoleName).nullable, true);
    QCOMPARE(changes.recordCount(), statuses.size());
    QList<int> actualStatuses;
    for (changes.first(); !changes.eof(); changes.next())
        actualStatuses.append(changes.value(0).toInt());
    QCOMPARE(actualStatuses, statuses);
    QCOMPARE(columnTexts(changes, 1 + RoleId), roles);
    QCOMPARE(columnTexts(changes, 1 + RoleName), names);
    QCOMPARE(cache.recordCount(), 4); // the listing leaves the cache as it was
    QCOMPARE(int(cache.pendingRows().size()), 3);
}

void TestRowCache::fieldsDescribeColumnsAndCurrentRow() {
    RowCache cache = openRoles();
    cache.setRecNo(2);
    // Field lookup ignores case, but name() keeps the column's own spelling.
    Field roleId = cache.field(QStringLiteral("SROLEID"));
    QCOMPARE(roleId.name(), QStringLiteral("sRoleID"));
    QCOMPARE(roleId.index(), RoleId);
    QCOMPARE(roleId.typeLetter(), 's');
    QCOMPARE(roleId.tag(), 0);
    // sRoleID is not nullable yet is not reported as required: isRequired follows the tag alone.
    QVERIFY(!roleId.isRequired());
    // The tag is written through to the cache's column, as the next checks show.
    roleId.setTag(RequiredTag);
    QVERIFY(roleId.isRequired());
    QCOMPARE(cache.column(RoleId).tag, RequiredTag);
    QVERIFY(roleId.canModify());
    QVERIFY(!roleId.isNullable());

    Field remark = cache.field(Remark);
    QVERIFY(remark.isNull());
    QVERIFY(remark.isNullable());
    // Setting a value through a Field marks the row Modified, and the original stays in oldValue.
    remark.setValue(QStringLiteral("now set"));
    QCOMPARE(remark.value().toString(), "now set");
    QVERIFY(remark.oldValue().isNull());
    QCOMPARE(roleId.oldValue().toString(), "clerk");
    QCOMPARE(cache.status(), RowStatus::Modified);
    remark.clear();
    QVERIFY(remark.isNull());
    // An unknown name and an index past the four columns both throw DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, cache.field(QStringLiteral("nosuch")));
    QVERIFY_THROWS_EXCEPTION(DbError, cache.field(9));
}

void TestRowCache::cacheBuiltFromColumnsTakesProgramValues() {
    // Built from names alone, the cache starts with no rows. The name is enough to give
    // tCreateTime a QDateTime type.
    RowCache cache({CacheColumn::named(QStringLiteral("uGUID")),
                    CacheColumn::named(QStringLiteral("bUsable")),
                    CacheColumn::named(QStringLiteral("tCreateTime"))});
    QVERIFY(cache.isEmpty());
    QCOMPARE(cache.column(2).type, QMetaType::fromType<QDateTime>());
    cache.append();
    // Values from the program are converted to each column's form. The unbraced GUID is stored
    // braced, true is stored as 1, and date-time text becomes a QDateTime.
    cache.setValue(0, guid(7).mid(1, 36).toLower());
    cache.setValue(1, true);
    cache.setValue(2, QStringLiteral("2008-01-05 10:00:00"));
    QCOMPARE(cache.value(0).toString(), guid(7));
    QCOMPARE(cache.value(1), QVariant(1));
    QCOMPARE(cache.value(2), QVariant(QDateTime(QDate(2008, 1, 5), QTime(10, 0))));
    QCOMPARE(cache.status(), RowStatus::Inserted);
    // changesResult with no argument lists the one inserted row.
    QCOMPARE(cache.changesResult().recordCount(), 1);
}

QTEST_GUILESS_MAIN(TestRowCache)
#include "tst_rowcache.moc"
