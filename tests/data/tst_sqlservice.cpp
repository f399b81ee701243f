/*
 * Exercises the dataset's SQL service against the database connection the fixture provides for
 * each backend data row: pending-key bookkeeping, generated and given INSERT and UPDATE texts,
 * applying inserts, modifies and deletes, the required-field check and schema lookups. Before each
 * test, init swaps in an in-memory SQL log, refills smLocalCompany with two rows and opens a new
 * host on the table; cleanup drops the host. StandInHost implements both interfaces the service
 * asks for, owns the options and the service, and appends each host callback the service makes to
 * calls, so tests can check their order. Results are judged by the SQL that the log's last line
 * ends with, by whether that line carries the complete mark, and by reading the table back.
 */
#include "DatabaseFixture.h"
#include "data/options/IOptionsOwner.h"
#include "data/options/TgwxFieldsOptions.h"
#include "data/options/TgwxSQLOptions.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/TgwxSQLService.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCache.h"

#include <QTest>

using namespace qz;
using namespace qz::data;
using qz::test::DatabaseFixture;

namespace {

// Keys of the two rows init inserts; newKey is not in the table until a test inserts it.
const QString firstKey = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
const QString secondKey = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
const QString newKey = QStringLiteral("{00000000-0000-0000-0000-000000000009}");

// A dataset reduced to what the service asks of it: options, a row cache read from the
// database, and a record of the calls the service makes.
class StandInHost : public IOptionsOwner, public ISqlServiceHost {
public:
    // Construction order follows declaration order: m_connection is bound before the options and
    // service are built with this host, and sql exists before fields, which takes it.
    explicit StandInHost(db::Connection& connection)
        : m_connection(connection)
        , sql(*this, nullptr)
        , fields(*this, sql, nullptr)
        , service(*this, nullptr) {}

    // Sets the SELECT on the options, rebuilds the row cache from a new query of it, and discards
    // the service's generated texts so the next GetInsertSQL or GetModifySQL rebuilds them for
    // this table; calling it again replaces the previous cache.
    void open(const QString& select) {
        sql.setSql({select});
        cache = std::make_unique<db::RowCache>(
            db::RowCache::fromResult(m_connection.query(select), &m_connection.schema()));
        service.discardGenerated();
    }
    // Writes into the cache's current row, finding the column by name.
    void setValue(const QString& field, const QVariant& value) {
        cache->setValue(cache->indexOf(field), value);
    }

    // IOptionsOwner
    bool isLoading() const override { return false; }
    bool isDesigning() const override { return false; }
    void closeForNewSql() override {}
    void setCommandText(const QString&) override {}
    // False for every name while no cache is open.
    bool hasField(const QString& name) const override { return cache && cache->indexOf(name) >= 0; }
    QStringList fieldNames() const override {
        QStringList names;
        // The loop condition checks cache on each pass, so an unopened host yields an empty list.
        for (int i = 0; cache && i < cache->columnCount(); ++i)
            names << cache->column(i).name;
        return names;
    }
    // The not-null columns come from the connection's schema, not from the cache.
    QStringList notNullColumns(const QString& table) const override {
        return m_connection.schema().table(table).notNullColumns;
    }
    void setFieldTag(const QString&, int) override {}
    void optionsChanged() override { ++changes; }

    // ISqlServiceHost
    db::Connection& connection() override { return m_connection; }
    // Dereferences cache, so the service may only ask for it after open.
    db::RowCache& rowCache() override { return *cache; }
    bool isOpen() const override { return cache != nullptr; }
    TgwxSQLOptions& sqlOptions() override { return sql; }
    TgwxFieldsOptions& fieldsOptions() override { return fields; }
    // The three answers below are the switches tests set before calling the service.
    bool isEditingRow() const override { return editing; }
    DeleteType deleteType() const override { return deleteKind; }
    bool updateAllFields() const override { return allFields; }
    // These callbacks only record their order; insert, modify and delete tests compare calls
    // against the sequence they expect.
    void setRelationSync(bool enabled) override { calls << (enabled ? "sync on" : "sync off"); }
    void detachControls() override { calls << "detach"; }
    void attachControls() override { calls << "attach"; }
    void saveDetails() override { calls << "details"; }
    // Falls back to the field name when no caption is registered; an empty caption that is
    // registered is returned as it is.
    QString captionForField(const QString& fieldName) const override {
        return captions.value(fieldName, fieldName);
    }

    // Whether a row is being edited, whether updates write every column, and whether deletes
    // remove rows or mark them.
    bool editing = false;
    bool allFields = false;
    DeleteType deleteKind = DeleteType::Delete;
    int changes = 0;
    QStringList calls;
    QHash<QString, QString> captions;
    // Null until open; isOpen reports this, and rowCache dereferences it.
    std::unique_ptr<db::RowCache> cache;

private:
    db::Connection& m_connection;

public:
    TgwxSQLOptions sql;
    TgwxFieldsOptions fields;
    TgwxSQLService service;
};

} // namespace

// Each slot gets a new log, two fresh rows and a new host from init.
class TestSqlService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every test runs once for each backend row the fixture adds.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    // Destroys the service and options before the next init replaces the log and the table
    // contents.
    void cleanup() { m_host.reset(); }
    void pendingKeys();
    void pendingKeysEditedFromOutside();
    void generatedTexts();
    void givenTextsWin();
    void insertLeavesNullColumnsOut();
    void insertFromCacheKeepsFilterAndCursor();
    void updateSetList_data();
    void updateSetList();
    void deleteDoublesApostrophes();
    void deleteByMarking();
    void repeatedDeleteRunsAgain();
    void serverErrorLeavesLogIncomplete();
    void requiredCheck_data();
    void requiredCheck();
    void requiredCheckOfChangeListing();
    void schemaColumns();

private:
    db::Connection& db() { return m_fixture.current(); }
    // Requires at least one logged line; each test that calls it first makes the service run SQL.
    QString lastLog() const { return m_log->lines().last(); }
    QVariant scalar(const QString& sql) { return db().scalar(sql); }

    DatabaseFixture m_fixture;
    clSqlLog* m_log = nullptr;
    std::unique_ptr<StandInHost> m_host;
};

// The log is global; m_log keeps a raw pointer because ownership passes to replaceSqlLog, so
// lastLog sees only this test's statements.
void TestSqlService::init() {
    auto log = std::make_unique<clSqlLog>(QString());
    m_log = log.get();
    replaceSqlLog(std::move(log));
    // Clearing the table first means every test starts from exactly the two rows below.
    db().execute(QStringLiteral("DELETE FROM smLocalCompany"));
    // Each company code is the key's character just before its closing brace, so the two rows get
    // different codes.
    for (const QString& key : {firstKey, secondKey})
        db().execute(
            QStringLiteral("INSERT INTO smLocalCompany (uGUID, sCompanyCode) VALUES (:g, :c)"),
            {{"g", key}, {"c", key.chopped(1).right(1)}});
    m_host = std::make_unique<StandInHost>(db());
    // Ordering by key keeps the row order the same on every backend.
    m_host->open(QStringLiteral("SELECT * FROM smLocalCompany ORDER BY uGUID"));
}

// Traces the list rules: a repeated insert is kept once, an empty key is ignored, and editing an
// inserted key creates no modify record.
void TestSqlService::pendingKeys() {
    PendingKeys keys;
    keys.recordInsert("a");
    keys.recordInsert("a");
    keys.recordInsert({});
    QCOMPARE(keys.inserted(), QStringList{"a"});
    // Null because "a" is pending as an insert; "b" gets a new record.
    QVERIFY(!keys.recordEdit("a"));
    QVERIFY(keys.recordEdit("b"));
    // A second edit of the same key returns the record already held.
    QCOMPARE(keys.recordEdit("b"), keys.findModified("b")->fields.get());
    QCOMPARE(keys.modified().size(), size_t(1));
    // Deleting a key that was only inserted drops it without listing it as deleted.
    keys.recordDelete("a");
    // Deleting an edited key moves it from modified to deleted; the repeated delete adds nothing.
    keys.recordDelete("b");
    keys.recordDelete("b");
    QVERIFY(keys.inserted().isEmpty());
    QVERIFY(keys.modified().empty());
    QCOMPARE(keys.deleted(), QStringList{"b"});
    QVERIFY(keys.hasPending());
    keys.clear();
    QVERIFY(!keys.hasPending());
}

// Event handlers may edit the lists directly; recording afterwards must see those edits.
void TestSqlService::pendingKeysEditedFromOutside() {
    PendingKeys keys;
    keys.recordEdit("m1");
    keys.recordEdit("m2");
    // A key added to the list directly is still found by recordDelete, which drops it as a pending
    // insert.
    keys.inserted() << "x";
    keys.recordDelete("x");
    QVERIFY(keys.inserted().isEmpty());
    QVERIFY(keys.deleted().isEmpty());
    // The records keep their recording order, so erasing the first one removes m1.
    keys.modified().erase(keys.modified().begin());
    QVERIFY(!keys.findModified("m1"));
    QVERIFY(keys.findModified("m2"));
    keys.recordDelete("m2");
    QVERIFY(keys.modified().empty());
    QCOMPARE(keys.deleted(), QStringList{"m2"});
    // Two equal entries added directly; recordInsert removes every one of them from deleted before
    // listing d as inserted.
    keys.deleted() << "d"
                   << "d";
    keys.recordInsert("d");
    QCOMPARE(keys.deleted(), QStringList{"m2"});
    QCOMPARE(keys.inserted(), QStringList{"d"});

    // The copy keeps its own lists: editing e afterwards shows up in keys only, and the copy still
    // has no modify records.
    const PendingKeys copy = keys;
    QVERIFY(keys.recordEdit("e"));
    QCOMPARE(copy.modified().size(), size_t(0));
    QCOMPARE(copy.inserted(), QStringList{"d"});
}

void TestSqlService::generatedTexts() {
    // The table name is taken from the SELECT without the dbo prefix and the NOLOCK hint.
    m_host->open(QStringLiteral("SELECT * FROM dbo.smLocalCompany WITH(NOLOCK)"));
    m_host->fields.setUpdateFields({"uGUID", "sCompanyName"});
    QCOMPARE(m_host->service.GetInsertSQL(),
             QStringLiteral("INSERT INTO smLocalCompany (uGUID,sCompanyName) VALUES "
                            "(:uGUID,:sCompanyName)"));
    QCOMPARE(m_host->service.GetModifySQL(),
             QStringLiteral("UPDATE smLocalCompany SET uGUID=:uGUID,sCompanyName=:sCompanyName "
                            "WHERE uGUID = :OLD_uGUID"));
    // Generated texts stay cached until discardGenerated, so changing the update fields alone
    // leaves the old INSERT in place.
    m_host->fields.setUpdateFields({"sCity", "noSuchField"});
    QVERIFY(m_host->service.GetInsertSQL().contains("sCompanyName"));
    m_host->service.discardGenerated();
    // noSuchField is not a cache column and is left out; the WHERE still uses uGUID and OLD_uGUID
    // even though uGUID is not an update field.
    QCOMPARE(m_host->service.GetInsertSQL(),
             QStringLiteral("INSERT INTO smLocalCompany (sCity) VALUES (:sCity)"));
    QCOMPARE(m_host->service.GetModifySQL(),
             QStringLiteral("UPDATE smLocalCompany SET sCity=:sCity WHERE uGUID = :OLD_uGUID"));
}

void TestSqlService::givenTextsWin() {
    // An insert text set on the options is returned instead of a generated one.
    m_host->sql.setInsertSql({"INSERT INTO smLocalCompany (uGUID) VALUES (:uGUID)"});
    QCOMPARE(m_host->service.GetInsertSQL().trimmed(),
             QStringLiteral("INSERT INTO smLocalCompany (uGUID) VALUES (:uGUID)"));
    // With a blank and then an empty table name and a SELECT without FROM, no table can be found,
    // so after discarding no UPDATE text is produced.
    m_host->sql.setTableName(QStringLiteral(" "));
    m_host->sql.setTableName({});
    m_host->sql.setSql({"SELECT 1"});
    m_host->service.discardGenerated();
    QVERIFY(m_host->service.GetModifySQL().isEmpty());
}

void TestSqlService::insertLeavesNullColumnsOut() {
    // The new row is written while it is still being edited; the expected calls have no detach or
    // attach.
    m_host->editing = true;
    m_host->cache->append();
    m_host->setValue("uGUID", newKey);
    m_host->setValue("sCompanyCode", "C9");
    // Only the two columns given values appear in the statement, with the values inlined and
    // quoted in the logged text.
    QVERIFY(m_host->service.ApplyInserts());
    QCOMPARE(
        lastLog().endsWith(
            QStringLiteral("INSERT INTO smLocalCompany (uGUID,sCompanyCode) VALUES ('%1','C9')")
                .arg(newKey) +
            clSqlLog::CompleteMark),
        true);
    QVERIFY(scalar("SELECT sCompanyName FROM smLocalCompany WHERE sCompanyCode = 'C9'").isNull());
    // bUsable reads 1 although the statement never names it, so the value comes from the database
    // side.
    QCOMPARE(scalar("SELECT bUsable FROM smLocalCompany WHERE sCompanyCode = 'C9'").toInt(), 1);
    QCOMPARE(m_host->calls, (QStringList{"sync off", "details", "sync on"}));
}

void TestSqlService::insertFromCacheKeepsFilterAndCursor() {
    // Each key drops newKey's last three characters and appends 8, the code's digit and a closing
    // brace, giving two new keys; each is recorded as a pending insert.
    for (const QString& code : QStringList{"N1", "N2"}) {
        m_host->cache->append();
        m_host->setValue("uGUID", QString(newKey.chopped(3) + u'8' + code.right(1) + u'}'));
        m_host->setValue("sCompanyCode", code);
        m_host->service.pending().recordInsert(m_host->cache->field("uGUID").value().toString());
    }
    // The filter keeps only the row whose code came from firstKey; after applying, the filter and
    // the cursor must be back as they were.
    m_host->cache->setFilter(QStringLiteral("sCompanyCode = '1'"));
    QVERIFY(m_host->service.ApplyInserts());
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany WHERE sCompanyCode LIKE 'N%'").toInt(), 2);
    QCOMPARE(m_host->cache->filter(), QStringLiteral("sCompanyCode = '1'"));
    QCOMPARE(m_host->cache->field("uGUID").value().toString(), firstKey);
    // Applying from the pending list detaches and reattaches the controls around its walk through
    // the cache.
    QCOMPARE(m_host->calls, (QStringList{"sync off", "detach", "attach", "details", "sync on"}));
    // One complete mark for each inserted row.
    QCOMPARE(m_log->lines().filter(clSqlLog::CompleteMark).size(), 2);
}

// Changed-only updates set just the edited column; the all-columns case writes every update field,
// with the null sCity as NULL.
void TestSqlService::updateSetList_data() {
    QTest::addColumn<bool>("allFields");
    QTest::addColumn<QString>("expected");
    QTest::newRow("changed column only")
        << false
        << QStringLiteral("UPDATE smLocalCompany SET sCompanyName='新名' WHERE uGUID = '%1'");
    QTest::newRow("all columns")
        << true
        << QStringLiteral("UPDATE smLocalCompany SET uGUID='%1',sCompanyName='新名',sCity=NULL "
                          "WHERE uGUID = '%1'");
}

void TestSqlService::updateSetList() {
    QFETCH(bool, allFields);
    QFETCH(QString, expected);
    m_host->allFields = allFields;
    m_host->fields.setUpdateFields({"uGUID", "sCompanyName", "sCity"});
    db::RowCache& cache = *m_host->cache;
    // Both snapshots are taken on firstKey's row before the edit, because MarkChanges compares the
    // current values against them.
    QVERIFY(cache.locate("uGUID", {firstKey}));
    TModifyFields& snapshot = m_host->service.currentSnapshot();
    snapshot.SnapshotNames(cache);
    snapshot.SnapshotValues(cache);
    m_host->setValue("sCompanyName", QStringLiteral("新名"));
    // A key that is not pending as an insert gets a new modify record, which learns the column
    // names and then which columns differ from the snapshot.
    TModifyFields* record = m_host->service.pending().recordEdit(firstKey);
    record->SnapshotNames(cache);
    record->MarkChanges(snapshot, cache);
    QVERIFY(m_host->service.ApplyModifies());
    QVERIFY(lastLog().endsWith(expected.arg(firstKey) + clSqlLog::CompleteMark));
    QCOMPARE(scalar(QStringLiteral("SELECT sCompanyName FROM smLocalCompany WHERE uGUID = '%1'")
                        .arg(firstKey))
                 .toString(),
             QStringLiteral("新名"));
}

void TestSqlService::deleteDoublesApostrophes() {
    // The key goes straight into the list, and the apostrophe must come out doubled in the
    // statement.
    m_host->service.DeletedKeys() << QStringLiteral("it's");
    QVERIFY(m_host->service.ApplyDeletes());
    QVERIFY(lastLog().endsWith(QStringLiteral("DELETE smLocalCompany WHERE uGUID='it''s'") +
                               clSqlLog::CompleteMark));
    // Applying leaves the deleted list as it was, and a delete calls neither detach nor
    // saveDetails.
    QCOMPARE(m_host->service.DeletedKeys(), QStringList{"it's"});
    QCOMPARE(m_host->calls, (QStringList{"sync off", "sync on"}));
}

void TestSqlService::deleteByMarking() {
    // Mark mode turns the delete into an UPDATE that clears bUsable; the two blanks before WHERE
    // belong to the expected text.
    m_host->deleteKind = ISqlServiceHost::DeleteType::Mark;
    m_host->service.pending().recordDelete(firstKey);
    QVERIFY(m_host->service.ApplyDeletes());
    QVERIFY(lastLog().endsWith(
        QStringLiteral("UPDATE smLocalCompany SET bUsable = 0  WHERE uGUID='%1'").arg(firstKey) +
        clSqlLog::CompleteMark));
    QCOMPARE(
        scalar(
            QStringLiteral("SELECT bUsable FROM smLocalCompany WHERE uGUID = '%1'").arg(firstKey))
            .toInt(),
        0);
}

// Deleted keys stay listed after an apply, so the second apply deletes firstKey again, and
// firstKey is logged twice and secondKey once.
void TestSqlService::repeatedDeleteRunsAgain() {
    m_host->service.pending().recordDelete(firstKey);
    QVERIFY(m_host->service.ApplyDeletes());
    m_host->service.pending().recordDelete(secondKey);
    QVERIFY(m_host->service.ApplyDeletes());
    QCOMPARE(m_log->lines().filter(firstKey).size(), 2);
    QCOMPARE(m_log->lines().filter(secondKey).size(), 1);
    QCOMPARE(scalar("SELECT COUNT(*) FROM smLocalCompany").toInt(), 0);
    // Only ClearPending empties the lists.
    m_host->service.ClearPending();
    QVERIFY(!m_host->service.HasPending());
}

void TestSqlService::serverErrorLeavesLogIncomplete() {
    // The given insert names a column the table lacks, so the server rejects it.
    m_host->sql.setInsertSql({"INSERT INTO smLocalCompany (uGUID,noSuchColumn) VALUES "
                              "(:uGUID,:uGUID)"});
    m_host->editing = true;
    m_host->cache->append();
    m_host->setValue("uGUID", newKey);
    // The DbError reaches the caller; the logged statement holds the key but no complete mark, and
    // relation sync is still switched back on last.
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_host->service.ApplyInserts());
    QVERIFY(lastLog().contains(newKey));
    QVERIFY(!lastLog().endsWith(clSqlLog::CompleteMark));
    QCOMPARE(m_host->calls.last(), QStringLiteral("sync on"));
}

// Only a field tagged 2, in a row whose value was set, that is not listed in canNull (compared
// without case) fails on null, empty or blank text; the message quotes the caption when one is
// set, else the field name.
void TestSqlService::requiredCheck_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("canNull");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("changeRow");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("error");
    const QString message = QStringLiteral("“sCompanyName”不能为空！");
    const QStringList none;
    // QString() here gives a null string; the next row tests text of only blanks.
    QTest::newRow("empty text") << QVariant(QString()) << none << 2 << true << QString() << message;
    QTest::newRow("blank text") << QVariant(" \t") << none << 2 << true << QString() << message;
    QTest::newRow("null value") << QVariant() << none << 2 << true << QString() << message;
    QTest::newRow("value present") << QVariant("甲") << none << 2 << true << QString() << QString();
    QTest::newRow("exempt, any case") << QVariant(QString()) << QStringList{"SCOMPANYNAME"} << 2
                                      << true << QString() << QString();
    QTest::newRow("tag not 2") << QVariant(QString()) << none << 1 << true << QString()
                               << QString();
    QTest::newRow("row unchanged") << QVariant() << none << 2 << false << QString() << QString();
    QTest::newRow("caption used") << QVariant(QString()) << none << 2 << true
                                  << QStringLiteral("名称") << QStringLiteral("“名称”不能为空！");
}

void TestSqlService::requiredCheck() {
    QFETCH(QVariant, value);
    QFETCH(QStringList, canNull);
    QFETCH(int, tag);
    QFETCH(bool, changeRow);
    QFETCH(QString, caption);
    QFETCH(QString, error);
    db::RowCache& cache = *m_host->cache;
    QVERIFY(cache.locate("uGUID", {firstKey}));
    cache.setTag(cache.indexOf("sCompanyName"), tag);
    m_host->fields.setCanNullFields(canNull);
    if (!caption.isEmpty())
        m_host->captions.insert("sCompanyName", caption);
    if (changeRow)
        m_host->setValue("sCompanyName", value);
    // A pass requires an empty expected error; a throw must carry exactly the expected message, so
    // a throw when none was expected fails the comparison.
    try {
        m_host->service.CheckNotNullFields(cache);
        QVERIFY2(error.isEmpty(), "the check passed");
    } catch (const RequiredFieldError& failure) {
        QCOMPARE(failure.message(), error);
    }
}

// sCity is tagged 2 and left null in a newly appended row; the listing taken from the cache holds
// that row as it is at this point.
void TestSqlService::requiredCheckOfChangeListing() {
    db::RowCache& cache = *m_host->cache;
    cache.setTag(cache.indexOf("sCity"), 2);
    m_host->captions.insert("sCity", QString());
    m_host->editing = true;
    cache.append();
    m_host->setValue("uGUID", newKey);
    db::RowCache changes = cache.changesResult();
    QVERIFY(changes.hasCurrent());
    // Passes while an empty caption is registered for sCity; once it is removed, the same listing
    // fails.
    m_host->service.CheckNotNullFields(changes);
    m_host->captions.remove("sCity");
    QVERIFY_THROWS_EXCEPTION(RequiredFieldError, m_host->service.CheckNotNullFields(changes));
    // Setting sCity on the cache does not change the listing taken earlier, which still fails; a
    // new listing carries the value and passes.
    m_host->setValue("sCity", "上海");
    QVERIFY_THROWS_EXCEPTION(RequiredFieldError, m_host->service.CheckNotNullFields(changes));
    db::RowCache fresh = cache.changesResult();
    m_host->service.CheckNotNullFields(fresh);
}

void TestSqlService::schemaColumns() {
    // uGUID comes first among the writable columns, and the not-null lookup matches the table name
    // without regard to case.
    const QStringList writable = m_host->service.GetWritableColumns("smLocalCompany");
    QCOMPARE(writable.first(), QStringLiteral("uGUID"));
    QVERIFY(writable.contains("sCompanyName"));
    QCOMPARE(m_host->service.GetNotNullColumns("SMLOCALCOMPANY"), QStringList{"uGUID"});
    // An unknown table yields an empty list, not an error.
    QVERIFY(m_host->service.GetWritableColumns("noSuchTable").isEmpty());
}

// Runs without a GUI application.
QTEST_GUILESS_MAIN(TestSqlService)
#include "tst_sqlservice.moc"
