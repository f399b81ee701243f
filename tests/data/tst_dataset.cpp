/*
 * Tests TgwxDataSet against a live database connection from DatabaseFixture. init gives every test
 * the two seeded companies, a fresh RecordingTarget and a dataset opened on smLocalCompany ordered
 * by uGUID, so the cache holds firstKey then secondKey. Tests drive the dataset by direct calls or
 * by SendMessage numbers. They then compare its state, its row cache, the sqlService key lists,
 * what RecordingTarget captured, and the table as read back through scalar queries on the same
 * connection. The batch tests swap in RecordingDataSet through openRecording and build pending
 * changes with makeBatch, then check that UpdateBatch either writes every change or leaves the
 * database and the pending lists as they were.
 */
#include "DataSetTestSupport.h"
#include "DatabaseFixture.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCache.h"

#include <QElapsedTimer>
#include <QTest>
#include <utility>

using namespace qz;
using namespace qz::data;
using namespace qz::messages;
using namespace qz::test;

namespace {

// newKey is absent from the seeded table and keys the rows tests append. otherKey is placed in a
// sqlService list beforehand, so a failed operation can be shown to leave earlier entries as they
// were and add none of its own.
const QString newKey = QStringLiteral("{00000000-0000-0000-0000-000000000009}");
const QString otherKey = QStringLiteral("{00000000-0000-0000-0000-000000000007}");

// A dataset whose insert hook writes to the table inside the post's transaction.
class HookedDataSet : public TgwxDataSet {
public:
    // Sets the city of every row, not one, so any 'Hook' city left after a failed post shows that
    // the hook's write outlived the rollback.
    void BeforeUpdateInsert(QStringList&) override {
        connection().execute(QStringLiteral("UPDATE smLocalCompany SET sCity = 'Hook'"));
    }
};

// A dataset that records the order of its apply steps; its delete hook can write to the table.
class RecordingDataSet : public TgwxDataSet {
public:
    // Pushes its step before doing anything else, so batchAppliesInOrder can read the order in
    // which the batch called the three hooks.
    void BeforeUpdateDelete(QStringList& keys) override {
        steps << "delete";
        if (writeInDelete)
            connection().execute(QStringLiteral("UPDATE smLocalCompany SET sCity = 'Hook'"));
        // The handler writes the deletes itself and leaves the dataset none.
        if (takeDeletes) {
            // std::exchange puts an empty list in the caller's place and iterates the old
            // contents. The dataset therefore finds nothing left to delete, and only this loop
            // deletes the taken keys.
            for (const QString& key : std::exchange(keys, {}))
                connection().execute(QStringLiteral("DELETE FROM smLocalCompany WHERE uGUID = :k"),
                                     {{"k", key}});
        }
    }
    // Same pattern as the delete hook: with takeModifies it empties the list and gives each taken
    // key the fixed new name. The retry test can then check that this name reached the row.
    void BeforeUpdateModify(ModifiedKeyList& keys) override {
        steps << "modify";
        if (takeModifies) {
            // The exchanged-out entries are iterated by value, so clearing the caller's list
            // cannot invalidate the loop.
            for (const ModifiedKey& entry : std::exchange(keys, {}))
                connection().execute(
                    QStringLiteral("UPDATE smLocalCompany SET sCompanyName = :n WHERE uGUID = :k"),
                    {{"n", QStringLiteral("改名")}, {"k", entry.key}});
        }
    }
    // Never takes keys, so inserted rows always reach the dataset's own insert statement.
    void BeforeUpdateInsert(QStringList&) override { steps << "insert"; }
    // As on a form that shows every field under its own name.
    QString captionForField(const QString& fieldName) const override { return fieldName; }

    // Filled only by the three hooks, so an empty list means no apply step ran
    // (batchRequiredFieldStopsSave relies on this).
    QStringList steps;
    // All three switches start off, so a freshly opened RecordingDataSet behaves like the base
    // dataset apart from recording steps.
    bool writeInDelete = false;
    bool takeDeletes = false;
    bool takeModifies = false;
};

// Matches the Before* event signature; clearing accept vetoes the operation. The tests expect a
// veto to surface as 0 from SendMessage, or as DataSetAbort from a direct call.
void refuse(TgwxDataSet&, bool& accept) {
    accept = false;
}

} // namespace

class TestDataSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The global data rows added here make QTest run every test once per row, with db() returning
    // that row's connection.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    // Destroys the dataset after each test so that init builds a new one. The dataset keeps
    // pointers to m_target and to the connection, which outlive it.
    void cleanup() { m_dataSet.reset(); }
    void openReadsRows();
    void appendPostWritesRow();
    void editPostWritesChangedColumnsOnly();
    void clearedFieldIsSavedAsNull();
    void cancelRestores();
    void deletePhysically();
    void deleteByMarking();
    void deleteAsksFirst();
    void serverErrorOnInsertRollsBack();
    void serverErrorOnEditKeepsState();
    void lockedRowFailsAfterCommandTimeout();
    void batchPostsOnlyRecord();
    void refusalsGiveFalse_data();
    void refusalsGiveFalse();
    void refusalRaisesError();
    void commandResults();
    void nullDefaults();
    void copyKeepsOwnKey();
    void copyRefused();
    void inBatchAnnounced();
    void serverErrorOnDeleteKeepsRow();
    void batchAppliesInOrder();
    void batchServerErrorRollsBackAndRetries();
    void batchRetryWritesRowsHandlersTook_data();
    void batchRetryWritesRowsHandlersTook();
    void batchRequiredFieldStopsSave();
    void batchRefusedWritesNothing();
    void cancelBatchRestoresCache();
    void changesRecordset();

private:
    RecordingDataSet& openRecording();
    void makeBatch();
    void checkDatabaseEqualsCache();
    db::Connection& db() { return m_fixture.current(); }
    // Always binds :k, passing an empty key when the statement has no :k, as the count queries do.
    QVariant scalar(const QString& sql, const QString& key = {}) {
        return db().scalar(sql, {{"k", key}});
    }
    int rowCount() { return scalar("SELECT COUNT(*) FROM smLocalCompany").toInt(); }
    db::RowCache& cache() { return m_dataSet->rowCache(); }
    void gotoKey(const QString& key) { QVERIFY(cache().locate("uGUID", {key})); }
    // SendMessage with only the message number. The tests read its result as 1 for a carried-out
    // command and 0 for a refused or failed one.
    qintptr send(quint32 number) { return m_dataSet->SendMessage(number); }

    DatabaseFixture m_fixture;
    RecordingTarget m_target;
    // Held through the base type so that tests can replace it with HookedDataSet or
    // RecordingDataSet.
    std::unique_ptr<TgwxDataSet> m_dataSet;
};

// Order matters. The table is seeded before Open, so the cache reads exactly the two rows. The
// target is reset before the dataset is wired to it, so numbers starts empty and openReadsRows can
// expect exactly DSM_OPEN and DSM_BROWSE.
void TestDataSet::init() {
    replaceSqlLog(std::make_unique<clSqlLog>(QString()));
    seedTwoCompanies(db());
    // Assigns into the existing object rather than replacing it, so the address the dataset holds
    // stays valid while the lists, answer and followsScroll go back to their defaults.
    m_target = RecordingTarget();
    m_dataSet = std::make_unique<TgwxDataSet>();
    m_dataSet->setConnection(&db());
    m_dataSet->setMessageTarget(&m_target);
    m_dataSet->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLocalCompany ORDER BY uGUID")});
    m_dataSet->Open();
}

void TestDataSet::openReadsRows() {
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
    QCOMPARE(cache().recordCount(), 2);
    QCOMPARE(cache().field("uGUID").tag(), TgwxFieldsOptions::requiredTag);
    QCOMPARE(cache().field("sCity").tag(), 0);
    QCOMPARE(m_target.numbers, (QList<quint32>{DSM_OPEN, DSM_BROWSE}));
    // Pushes a stray key into the pending inserted list to check that Refresh leaves no pending
    // keys.
    m_dataSet->sqlService().InsertedKeys() << otherKey;
    m_dataSet->Refresh();
    QVERIFY(!m_dataSet->sqlService().HasPending());
    m_dataSet->Close();
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsInactive);
}

void TestDataSet::appendPostWritesRow() {
    m_dataSet->Append();
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsInsert);
    m_dataSet->setFieldValue("uGUID", newKey);
    m_dataSet->setFieldValue("sCompanyCode", "C9");
    m_dataSet->setFieldValue("sCompanyName", QStringLiteral("新公司"));
    m_dataSet->Post();
    QVERIFY(m_dataSet->postedOk());
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
    QCOMPARE(rowCount(), 3);
    // sCity is never set, so the loop compares the database with whatever value the dataset holds
    // rather than with a literal.
    for (const char* column : {"sCompanyCode", "sCompanyName", "sCity"})
        QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM smLocalCompany WHERE uGUID = :k")
                            .arg(QLatin1String(column)),
                        newKey)
                     .toString(),
                 m_dataSet->fieldValue(QLatin1String(column)).toString());
    QCOMPARE(cache().status(), db::RowStatus::Unchanged);
    QVERIFY(!m_dataSet->sqlService().HasPending());
    // mid(2) skips the DSM_OPEN and DSM_BROWSE that Open sent during init.
    QCOMPARE(m_target.numbers.mid(2), (QList<quint32>{DSM_APPEND, DSM_BEFOREPOST, DSM_SAVE}));
    QCOMPARE(m_target.userMessages, QStringList{"SaveSucceed"});
}

void TestDataSet::editPostWritesChangedColumnsOnly() {
    gotoKey(firstKey);
    m_dataSet->Edit();
    m_dataSet->setFieldValue("sCompanyName", QStringLiteral("改名"));
    QCOMPARE(cache().status(), db::RowStatus::Modified);
    // Another write changes sCity between Edit and Post. Because Post must send only the changed
    // sCompanyName, the database keeps 'Elsewhere' (checked below) instead of getting the cached
    // 'City' back.
    db().execute("UPDATE smLocalCompany SET sCity = 'Elsewhere' WHERE uGUID = :k",
                 {{"k", firstKey}});
    m_dataSet->Post();
    const QString row = QStringLiteral("SELECT %1 FROM smLocalCompany WHERE uGUID = :k");
    QCOMPARE(scalar(row.arg("sCompanyName"), firstKey).toString(), QStringLiteral("改名"));
    QCOMPARE(scalar(row.arg("sCity"), firstKey).toString(), QStringLiteral("Elsewhere"));
    QCOMPARE(cache().status(), db::RowStatus::Unchanged);
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
}

// Clearing a nullable field and saving writes null, in a single post and in a batch.
void TestDataSet::clearedFieldIsSavedAsNull() {
    // The first pass posts singly. The second pass switches to batch locking, so Post only stores
    // the change in the cache and UpdateBatch(true) writes it.
    for (const bool batch : {false, true}) {
        m_dataSet->LockTypeEx =
            batch ? TgwxDataSet::ltBatchOptimisticEx : TgwxDataSet::ltOptimisticEx;
        // Undoes the first pass's null, and Refresh reloads the cache so the second pass also
        // starts from 'City'.
        db().execute("UPDATE smLocalCompany SET sCity = 'City'");
        m_dataSet->Refresh();
        gotoKey(firstKey);
        m_dataSet->Edit();
        m_dataSet->setFieldValue("sCity", QVariant());
        m_dataSet->Post();
        if (batch)
            QVERIFY(m_dataSet->UpdateBatch(true));
        QVERIFY2(scalar("SELECT sCity FROM smLocalCompany WHERE uGUID = :k", firstKey).isNull(),
                 batch ? "batch save" : "single post");
    }
}

void TestDataSet::cancelRestores() {
    gotoKey(firstKey);
    m_dataSet->Edit();
    m_dataSet->setFieldValue("sCity", "Changed");
    m_dataSet->Cancel();
    QCOMPARE(m_dataSet->fieldValue("sCity").toString(), QStringLiteral("City"));
    QCOMPARE(cache().status(), db::RowStatus::Unchanged);
    QVERIFY(!cache().hasPendingChanges());
    // The second half cancels an appended row. It must vanish from the cache without reaching the
    // table, which makes two DSM_CANCEL messages in all.
    m_dataSet->Append();
    m_dataSet->setFieldValue("uGUID", newKey);
    m_dataSet->Cancel();
    QCOMPARE(cache().recordCount(), 2);
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
    QCOMPARE(rowCount(), 2);
    QCOMPARE(m_target.numbers.count(DSM_CANCEL), 2);
}

void TestDataSet::deletePhysically() {
    m_dataSet->DeleteType = TgwxDataSet::ddtDelete;
    gotoKey(firstKey);
    m_dataSet->Delete();
    QCOMPARE(rowCount(), 1);
    QCOMPARE(cache().recordCount(), 1);
    QCOMPARE(m_dataSet->sqlService().DeletedKeys(), QStringList{firstKey});
    // One Delete is expected to send DSM_BEFOREDELETE and then DSM_DELETE twice.
    QCOMPARE(m_target.numbers.mid(2), (QList<quint32>{DSM_BEFOREDELETE, DSM_DELETE, DSM_DELETE}));
    // Deleting the only remaining row empties the set, and the last message sent is DSM_NORECORD.
    m_dataSet->Delete();
    QCOMPARE(rowCount(), 0);
    QCOMPARE(m_target.numbers.last(), DSM_NORECORD);
}

void TestDataSet::deleteByMarking() {
    // Mark is the default. The row stays in the table with bUsable set to 0, and only the cache
    // drops it.
    QCOMPARE(m_dataSet->deleteType(), ISqlServiceHost::DeleteType::Mark);
    gotoKey(firstKey);
    m_dataSet->Delete();
    QCOMPARE(rowCount(), 2);
    QCOMPARE(scalar("SELECT bUsable FROM smLocalCompany WHERE uGUID = :k", firstKey).toInt(), 0);
    QCOMPARE(cache().recordCount(), 1);
}

void TestDataSet::deleteAsksFirst() {
    // With answer false, ask returns false. The delete then gives 0 after asking "DeleteSingle"
    // and removes nothing; the second send, answered true, deletes.
    m_target.answer = false;
    QCOMPARE(send(DSM_DELETE), qintptr(0));
    QCOMPARE(m_target.questions, QStringList{"DeleteSingle"});
    QCOMPARE(cache().recordCount(), 2);
    m_target.answer = true;
    QCOMPARE(send(DSM_DELETE), qintptr(1));
    QCOMPARE(cache().recordCount(), 1);
}

void TestDataSet::serverErrorOnInsertRollsBack() {
    // Replaces init's dataset with one whose insert hook writes. No message target is set on it.
    m_dataSet = std::make_unique<HookedDataSet>();
    m_dataSet->setConnection(&db());
    m_dataSet->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLocalCompany ORDER BY uGUID")});
    m_dataSet->Open();
    // Set after Open so that only this post uses an insert naming a missing column; the server
    // rejects it after the hook has written.
    m_dataSet->oSQLOptions.setInsertSql(
        {"INSERT INTO smLocalCompany (uGUID,noSuchColumn) VALUES (:uGUID,:uGUID)"});
    // otherKey present beforehand shows that the failed post leaves InsertedKeys as it was,
    // without newKey.
    m_dataSet->sqlService().InsertedKeys() << otherKey;
    m_dataSet->Append();
    m_dataSet->setFieldValue("uGUID", newKey);
    m_dataSet->setFieldValue("sCompanyCode", "C9");
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_dataSet->Post());
    // After the throw: no row added, the hook's write undone, no transaction left open. The
    // appended row is still in the cache in insert state with its values, ready to be corrected
    // and posted again.
    QCOMPARE(rowCount(), 2);
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany WHERE sCity = 'Hook'").toInt(), 0);
    QCOMPARE(db().transactionDepth(), 0);
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsInsert);
    QCOMPARE(m_dataSet->sqlService().InsertedKeys(), QStringList{otherKey});
    QCOMPARE(cache().recordCount(), 3);
    QCOMPARE(cache().status(), db::RowStatus::Inserted);
    QCOMPARE(m_dataSet->fieldValue("sCompanyCode").toString(), QStringLiteral("C9"));
}

void TestDataSet::serverErrorOnEditKeepsState() {
    // The update names a missing column, so the server fails the edit's post.
    m_dataSet->oSQLOptions.setModifySql(
        {"UPDATE smLocalCompany SET noSuchColumn = :sCity WHERE uGUID = :OLD_uGUID"});
    gotoKey(firstKey);
    m_dataSet->Edit();
    m_dataSet->setFieldValue("sCity", "Changed");
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_dataSet->Post());
    // A failed edit post records no modified key, stays in dsEdit with the edited value and leaves
    // the table unchanged. Cancel then brings back the stored value.
    QVERIFY(m_dataSet->sqlService().ModifiedKeys().empty());
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsEdit);
    QCOMPARE(m_dataSet->fieldValue("sCity").toString(), QStringLiteral("Changed"));
    QCOMPARE(scalar("SELECT sCity FROM smLocalCompany WHERE uGUID = :k", firstKey).toString(),
             QStringLiteral("City"));
    m_dataSet->Cancel();
    QCOMPARE(m_dataSet->fieldValue("sCity").toString(), QStringLiteral("City"));
}

// Another connection holds the row: the post gives up after the dataset's CommandTimeout with
// an error that says so, and the edit stays for a retry.
void TestDataSet::lockedRowFailsAfterCommandTimeout() {
    const std::unique_ptr<db::Connection> other =
        m_fixture.openAnother(DatabaseFixture::currentBackend());
    // The uncommitted update on the second connection keeps firstKey locked until holder commits
    // below.
    db::Transaction holder(*other);
    other->execute(QStringLiteral("UPDATE smLocalCompany SET sCity = 'Held' WHERE uGUID = :k"),
                   {{"k", firstKey}});
    // One second; the error text checked below names this same value.
    m_dataSet->CommandTimeout = 1;
    gotoKey(firstKey);
    m_dataSet->Edit();
    m_dataSet->setFieldValue("sCity", "Changed");
    QElapsedTimer timer;
    timer.start();
    try {
        m_dataSet->Post();
        QFAIL("the post did not wait for the lock");
    } catch (const db::DbError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(u"did not finish within 1 s"),
                 error.what());
    }
    // The 20 000 ms bound only checks that the post gave up instead of waiting for the holder.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsEdit);
    // Committing releases the lock, and the same pending edit then posts, replacing 'Held' with
    // 'Changed'.
    holder.commit();
    m_dataSet->Post();
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
    QCOMPARE(scalar("SELECT sCity FROM smLocalCompany WHERE uGUID = :k", firstKey).toString(),
             QStringLiteral("Changed"));
}

void TestDataSet::batchPostsOnlyRecord() {
    m_dataSet->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    gotoKey(firstKey);
    // Two edit-and-post rounds on one row in batch mode must merge into one ModifiedKeys entry.
    // Its field list marks both edited columns as changed and leaves sCompanyCode unchanged, while
    // the table keeps 'City'.
    for (const char* column : {"sCity", "sCompanyName"}) {
        m_dataSet->Edit();
        m_dataSet->setFieldValue(QLatin1String(column), "X");
        m_dataSet->Post();
    }
    const ModifiedKeyList& modified = m_dataSet->sqlService().ModifiedKeys();
    QCOMPARE(modified.size(), size_t(1));
    QCOMPARE(modified.front().key, firstKey);
    const QStringList unchanged = modified.front().fields->unchangedNames();
    QVERIFY(!unchanged.contains("sCity") && !unchanged.contains("sCompanyName"));
    QVERIFY(unchanged.contains("sCompanyCode"));
    QCOMPARE(scalar("SELECT sCity FROM smLocalCompany WHERE uGUID = :k", firstKey).toString(),
             QStringLiteral("City"));
    // A row appended and then deleted before any batch save leaves no entry in either InsertedKeys
    // or DeletedKeys, and the table keeps two rows.
    m_dataSet->Append();
    m_dataSet->setFieldValue("uGUID", newKey);
    m_dataSet->Post();
    m_dataSet->Delete();
    QVERIFY(m_dataSet->sqlService().InsertedKeys().isEmpty());
    QVERIFY(m_dataSet->sqlService().DeletedKeys().isEmpty());
    QCOMPARE(rowCount(), 2);
}

void TestDataSet::refusalsGiveFalse_data() {
    QTest::addColumn<quint32>("command");
    QTest::addColumn<bool>("editFirst");
    // editFirst marks the commands that need an open edit, save and cancel, before they can be
    // refused.
    QTest::newRow("append") << DSM_APPEND << false;
    QTest::newRow("edit") << DSM_EDIT << false;
    QTest::newRow("save") << DSM_SAVE << true;
    QTest::newRow("cancel") << DSM_CANCEL << true;
    QTest::newRow("delete") << DSM_DELETE << false;
}

void TestDataSet::refusalsGiveFalse() {
    QFETCH(quint32, command);
    QFETCH(bool, editFirst);
    gotoKey(firstKey);
    if (editFirst) {
        m_dataSet->Edit();
        m_dataSet->setFieldValue("sCity", "Changed");
    }
    TgwxDataSet& ds = *m_dataSet;
    // Every Before* event refuses, so whichever one the fetched command fires vetoes it. One row
    // covers each command.
    for (auto* event :
         {&ds.BeforeAppend, &ds.BeforeEdit, &ds.BeforePost, &ds.BeforeCancel, &ds.BeforeDelete})
        *event = refuse;
    QCOMPARE(send(command), qintptr(0));
    QCOMPARE(cache().recordCount(), 2);
    // A refused command leaves the state it found: dsEdit when an edit was opened, otherwise
    // dsBrowse.
    QCOMPARE(m_dataSet->state(), editFirst ? TgwxDataSet::dsEdit : TgwxDataSet::dsBrowse);
    QCOMPARE(scalar("SELECT sCity FROM smLocalCompany WHERE uGUID = :k", firstKey).toString(),
             QStringLiteral("City"));
}

void TestDataSet::refusalRaisesError() {
    m_dataSet->BeforeAppend = refuse;
    try {
        // A direct call reports the veto by throwing DataSetAbort rather than returning a result.
        m_dataSet->Append();
        QFAIL("the append was not refused");
    } catch (const DataSetAbort& error) {
        QCOMPARE(error.message(), QStringLiteral("AbortInsert"));
    }
    // An exception other than a veto from a handler is not turned into 0; it propagates out of
    // SendMessage.
    m_dataSet->BeforeEdit = [](TgwxDataSet&, bool&) { throw db::DbError("other"); };
    QVERIFY_THROWS_EXCEPTION(db::DbError, send(DSM_EDIT));
}

void TestDataSet::commandResults() {
    // Saving in browse state with nothing pending still counts as done.
    QCOMPARE(send(DSM_SAVE), qintptr(1));
    QCOMPARE(send(DSM_APPEND), qintptr(1));
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsInsert);
    QCOMPARE(send(DSM_CANCEL), qintptr(1));
    gotoKey(firstKey);
    QCOMPARE(send(DSM_NEXT), qintptr(1));
    QCOMPARE(m_dataSet->fieldValue("uGUID").toString(), secondKey);
    QCOMPARE(send(DSM_PRIOR), qintptr(1));
    QCOMPARE(m_dataSet->fieldValue("uGUID").toString(), firstKey);
    QCOMPARE(send(DSM_CLOSE), qintptr(1));
    QVERIFY(!m_dataSet->active());
    QCOMPARE(send(DSM_OPEN), qintptr(1));
    QVERIFY(m_dataSet->active());
    QCOMPARE(send(DSM_REFRESH), qintptr(1));
    QCOMPARE(send(DSM_GRIDBROWSE), qintptr(1));
    // DSM_NORECORD is not a command the dataset carries out, so it gives 0.
    QCOMPARE(send(DSM_NORECORD), qintptr(0));
    // The search condition fills the %s of the search SQL. Code '2' matches one seeded row; a
    // condition on a missing column gives 0 instead of throwing.
    m_dataSet->oSQLOptions.setSearchSql({"SELECT * FROM smLocalCompany WHERE %s"});
    m_dataSet->oSQLOptions.setSearchCondition(QStringLiteral("sCompanyCode = '2'"));
    QCOMPARE(send(DSM_FIND), qintptr(1));
    QCOMPARE(cache().recordCount(), 1);
    m_dataSet->oSQLOptions.setSearchCondition(QStringLiteral("noSuchColumn = 1"));
    QCOMPARE(send(DSM_FIND), qintptr(0));
    QObject other;
    // The same DSM_OPEN that gave 1 above gives 0 when its object parameter points at an unrelated
    // QObject.
    QCOMPARE(m_dataSet->SendMessage(DSM_OPEN, 0, TgwxMessage::objectParam(&other)), qintptr(0));
}

void TestDataSet::nullDefaults() {
    m_dataSet->Append();
    QVERIFY(!m_dataSet->IsColumnNullable("uGUID"));
    QVERIFY(m_dataSet->IsColumnNullable("sCity"));
    // An unknown column is reported as not nullable.
    QVERIFY(!m_dataSet->IsColumnNullable("noSuchColumn"));
    // Null on the non-nullable uGUID is not kept as null; the field reads back a fixed key string.
    // Null on nullable sCity stays null.
    m_dataSet->setFieldValue("uGUID", QVariant());
    QCOMPARE(m_dataSet->fieldValue("uGUID").toString(),
             QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    m_dataSet->setFieldValue("sCity", QVariant());
    QVERIFY(m_dataSet->fieldValue("sCity").isNull());
}

void TestDataSet::copyKeepsOwnKey() {
    gotoKey(firstKey);
    // Copy opens an insert holding the current row's values except uGUID, which is left null, so a
    // new key must be set before Post can add a third row.
    QVERIFY(m_dataSet->Copy());
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsInsert);
    QVERIFY(m_dataSet->fieldValue("uGUID").isNull());
    QCOMPARE(m_dataSet->fieldValue("sCompanyCode").toString(), QStringLiteral("1"));
    QCOMPARE(m_dataSet->fieldValue("sCity").toString(), QStringLiteral("City"));
    m_dataSet->setFieldValue("uGUID", newKey);
    m_dataSet->Post();
    QCOMPARE(rowCount(), 3);
}

void TestDataSet::copyRefused() {
    m_dataSet->BeforeCopy = refuse;
    QCOMPARE(send(DSM_COPY), qintptr(0));
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
    QCOMPARE(cache().recordCount(), 2);
}

void TestDataSet::inBatchAnnounced() {
    QList<bool> seen;
    m_dataSet->OnChangeInBatch = [&seen](TgwxDataSet&, bool inBatch) { seen << inBatch; };
    // Entering grid edit turns batch mode on. It calls OnChangeInBatch once with true and ends
    // with DSM_INBATCHON.
    QCOMPARE(send(DSM_GRIDEDIT), qintptr(1));
    QVERIFY(m_dataSet->InBatch());
    QCOMPARE(seen, QList<bool>{true});
    QCOMPARE(m_target.numbers.last(), DSM_INBATCHON);
}

RecordingDataSet& TestDataSet::openRecording() {
    // m_dataSet takes ownership. The returned reference stays valid until the next reset or
    // cleanup.
    auto* recording = new RecordingDataSet;
    m_dataSet.reset(recording);
    m_dataSet->setConnection(&db());
    m_dataSet->setMessageTarget(&m_target);
    m_dataSet->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLocalCompany ORDER BY uGUID")});
    // Physical deletes with batch locking, so deletes, edits and inserts wait in the cache until
    // UpdateBatch writes them.
    m_dataSet->DeleteType = TgwxDataSet::ddtDelete;
    m_dataSet->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    m_dataSet->Open();
    return *recording;
}

// One deleted, one modified and one inserted row, pending in the cache.
void TestDataSet::makeBatch() {
    gotoKey(firstKey);
    m_dataSet->Delete();
    gotoKey(secondKey);
    // No Edit call precedes this change. The Post that follows is still expected to record it as a
    // modification, as batchAppliesInOrder's single modify step shows.
    m_dataSet->setFieldValue("sCompanyName", QStringLiteral("改名"));
    m_dataSet->Post();
    m_dataSet->Append();
    m_dataSet->setFieldValue("uGUID", newKey);
    m_dataSet->setFieldValue("sCompanyCode", "C9");
    m_dataSet->Post();
}

// Counts first, so a missing or extra row fails even though the loop only checks keys found in the
// cache. The loop leaves the cache cursor past the last row.
void TestDataSet::checkDatabaseEqualsCache() {
    QCOMPARE(rowCount(), cache().recordCount());
    for (cache().first(); cache().hasCurrent(); cache().next()) {
        const QString key = m_dataSet->fieldValue("uGUID").toString();
        for (const char* column : {"sCompanyCode", "sCompanyName", "sCity"})
            QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM smLocalCompany WHERE uGUID = :k")
                                .arg(QLatin1String(column)),
                            key)
                         .toString(),
                     m_dataSet->fieldValue(QLatin1String(column)).toString());
    }
}

void TestDataSet::serverErrorOnDeleteKeepsRow() {
    // Mark deletes with a usable-flag column that does not exist, outside batch mode: the marking
    // update fails after the delete hook has written.
    openRecording().writeInDelete = true;
    m_dataSet->LockTypeEx = TgwxDataSet::ltOptimisticEx;
    m_dataSet->DeleteType = TgwxDataSet::ddtMark;
    m_dataSet->oFieldsOptions.fieldNames()->setUsableFieldName("noSuchColumn");
    m_dataSet->sqlService().DeletedKeys() << otherKey;
    gotoKey(firstKey);
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_dataSet->Delete());
    // After the throw the hook's write is undone, both rows remain in table and cache, the cursor
    // stays on firstKey, and DeletedKeys holds only the preset otherKey.
    QCOMPARE(db().transactionDepth(), 0);
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany WHERE sCity = 'Hook'").toInt(), 0);
    QCOMPARE(rowCount(), 2);
    QCOMPARE(cache().recordCount(), 2);
    QCOMPARE(m_dataSet->fieldValue("uGUID").toString(), firstKey);
    QCOMPARE(cache().status(), db::RowStatus::Unchanged);
    QCOMPARE(m_dataSet->sqlService().DeletedKeys(), QStringList{otherKey});
}

void TestDataSet::batchAppliesInOrder() {
    openRecording();
    makeBatch();
    QCOMPARE(rowCount(), 2);
    // Cleared so that the last number is the one UpdateBatch sent, expected to be DSM_BROWSE.
    m_target.numbers.clear();
    QCOMPARE(send(DSM_UPDATEBATCH), qintptr(1));
    // The batch applies deletes, then modifications, then inserts.
    QCOMPARE(static_cast<RecordingDataSet&>(*m_dataSet).steps,
             (QStringList{"delete", "modify", "insert"}));
    QVERIFY(!m_dataSet->sqlService().HasPending());
    QVERIFY(!cache().hasPendingChanges());
    QCOMPARE(m_target.userMessages.last(), QStringLiteral("UpdateBatchSuccess"));
    QCOMPARE(m_target.numbers.last(), DSM_BROWSE);
    checkDatabaseEqualsCache();
}

void TestDataSet::batchServerErrorRollsBackAndRetries() {
    RecordingDataSet& recording = openRecording();
    recording.writeInDelete = true;
    makeBatch();
    // Only the modification fails, after the delete step and its hook have run. The rollback must
    // undo both and restore all three pending lists and the three pending cache rows.
    m_dataSet->oSQLOptions.setModifySql(
        {"UPDATE smLocalCompany SET noSuchColumn = :sCompanyName WHERE uGUID = :OLD_uGUID"});
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_dataSet->UpdateBatch(true));
    QCOMPARE(db().transactionDepth(), 0);
    QCOMPARE(rowCount(), 2);
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany WHERE sCity = 'Hook'").toInt(), 0);
    QCOMPARE(m_dataSet->sqlService().DeletedKeys(), QStringList{firstKey});
    QCOMPARE(m_dataSet->sqlService().InsertedKeys(), QStringList{newKey});
    QCOMPARE(m_dataSet->sqlService().ModifiedKeys().size(), size_t(1));
    QCOMPARE(cache().pendingRows().size(), size_t(3));
    // With the failing statement removed and the hook quiet, the same pending batch is expected to
    // write every row.
    m_dataSet->oSQLOptions.setModifySql({});
    recording.writeInDelete = false;
    QVERIFY(m_dataSet->UpdateBatch(true));
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany WHERE uGUID = :k", newKey).toInt(), 1);
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany WHERE uGUID = :k", firstKey).toInt(), 0);
    checkDatabaseEqualsCache();
}

void TestDataSet::batchRetryWritesRowsHandlersTook_data() {
    QTest::addColumn<bool>("takeDeletes");
    QTest::addColumn<QString>("failingOption");
    // Deletes are applied before modifications and modifications before inserts, so in each case
    // the failing statement comes after the step whose handler took the keys.
    QTest::newRow("deletes taken, updates fail") << true << "ModifySQL";
    QTest::newRow("updates taken, inserts fail") << false << "InsertSQL";
}

// Handlers took keys out of the lists and wrote those rows themselves, then a later statement
// failed: the rollback undid their writes too, so the lists come back whole and the retry, whose
// handlers leave the lists alone, writes every row.
void TestDataSet::batchRetryWritesRowsHandlersTook() {
    QFETCH(bool, takeDeletes);
    QFETCH(QString, failingOption);
    RecordingDataSet& recording = openRecording();
    makeBatch();
    // Set only after makeBatch, so the hooks act during the failing UpdateBatch.
    recording.takeDeletes = takeDeletes;
    recording.takeModifies = !takeDeletes;
    const QStringList failing{failingOption == u"ModifySQL"
                                  ? "UPDATE smLocalCompany SET noSuchColumn = 1 WHERE uGUID = "
                                    ":OLD_uGUID"
                                  : "INSERT INTO smLocalCompany (noSuchColumn) VALUES (1)"};
    const auto setOption = [&](const QStringList& sql) {
        if (failingOption == u"ModifySQL")
            m_dataSet->oSQLOptions.setModifySql(sql);
        else
            m_dataSet->oSQLOptions.setInsertSql(sql);
    };
    setOption(failing);
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_dataSet->UpdateBatch(true));
    // Although a handler emptied one list, all three lists come back whole after the rollback.
    QCOMPARE(m_dataSet->sqlService().DeletedKeys(), QStringList{firstKey});
    QCOMPARE(m_dataSet->sqlService().ModifiedKeys().size(), size_t(1));
    QCOMPARE(m_dataSet->sqlService().InsertedKeys(), QStringList{newKey});

    setOption({});
    // The retry leaves every list to the dataset, which must then write all three rows itself.
    recording.takeDeletes = recording.takeModifies = false;
    QVERIFY(m_dataSet->UpdateBatch(true));
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany WHERE uGUID = :k", firstKey).toInt(), 0);
    QCOMPARE(
        scalar("SELECT sCompanyName FROM smLocalCompany WHERE uGUID = :k", secondKey).toString(),
        QStringLiteral("改名"));
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany WHERE uGUID = :k", newKey).toInt(), 1);
    checkDatabaseEqualsCache();
}

void TestDataSet::batchRequiredFieldStopsSave() {
    openRecording();
    makeBatch();
    // Required now, while the pending new row has an empty code. UpdateBatch must stop before any
    // apply step, send no messages and warn once. Because captionForField returns the field name,
    // the warning contains sCompanyCode.
    m_dataSet->setFieldTag("sCompanyCode", TgwxFieldsOptions::requiredTag);
    gotoKey(newKey);
    m_dataSet->setFieldValue("sCompanyCode", QString());
    m_dataSet->Post();
    m_target.numbers.clear();
    QCOMPARE(send(DSM_UPDATEBATCH), qintptr(0));
    QCOMPARE(m_target.numbers, QList<quint32>{});
    QCOMPARE(m_target.warnings.size(), 1);
    QVERIFY(m_target.warnings.first().contains("sCompanyCode"));
    QVERIFY(static_cast<RecordingDataSet&>(*m_dataSet).steps.isEmpty());
    QCOMPARE(rowCount(), 2);
    QCOMPARE(cache().pendingRows().size(), size_t(3));
    QVERIFY(m_dataSet->sqlService().HasPending());
}

void TestDataSet::batchRefusedWritesNothing() {
    openRecording();
    makeBatch();
    // A vetoed batch gives 0 with no user message, writes nothing and keeps all three pending
    // rows.
    m_dataSet->BeforeUpdateBatch = refuse;
    m_target.userMessages.clear();
    QCOMPARE(send(DSM_UPDATEBATCH), qintptr(0));
    QVERIFY(m_target.userMessages.isEmpty());
    QCOMPARE(rowCount(), 2);
    QCOMPARE(cache().pendingRows().size(), size_t(3));
}

void TestDataSet::cancelBatchRestoresCache() {
    openRecording();
    makeBatch();
    gotoKey(secondKey);
    // An unposted edit on top of the pending batch; DSM_CANCELBATCH must drop it along with the
    // batch.
    m_dataSet->setFieldValue("sCity", "Editing");
    QCOMPARE(send(DSM_CANCELBATCH), qintptr(1));
    QVERIFY(!m_dataSet->sqlService().HasPending());
    QVERIFY(!cache().hasPendingChanges());
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
    // With everything discarded, the cache matches the two seeded rows in the table again.
    checkDatabaseEqualsCache();
    // Cancelling again with nothing pending still returns true.
    QVERIFY(m_dataSet->CancelBatch());
}

void TestDataSet::changesRecordset() {
    openRecording();
    m_dataSet->Append();
    m_dataSet->setFieldValue("uGUID", newKey);
    // Asking for changes with an unposted insert ends the insert, returning the dataset to browse.
    // It returns one row whose RecordUpdateStatus is 0.
    const std::unique_ptr<db::RowCache> changes = m_dataSet->GetChangesRecordset(1);
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
    QCOMPARE(changes->recordCount(), 1);
    QCOMPARE(changes->field("RecordUpdateStatus").value().toInt(), 0);
    QCOMPARE(m_dataSet->GetChangesRecordset(4)->recordCount(), 0);
    m_dataSet->Close();
    // On a closed dataset the call returns no row cache at all.
    QVERIFY(!m_dataSet->GetChangesRecordset(7));
}

// The moc include below is needed because the Q_OBJECT test class is declared in this source file.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
