/*
 * Checks how a TModifyFields record tracks which columns of a cached row were written between
 * saves. Each test builds a one-row RowCache. editAndPost then takes a fresh snapshot of names and
 * values, writes one cell and lets the record compare that snapshot with the cache, so the
 * record's flags build up over successive posts until Clear. The flags are read back as per-column
 * changed bits, as HasChanges, or as the unchangedNames list that trimUpdate uses to drop
 * untouched columns from a generated UPDATE.
 */
#include "data/batch/TModifyFields.h"
#include "data/sqlservice/SqlText.h"
#include "platform/db/RowCache.h"

#include <QDateTime>
#include <QTest>

using namespace qz;

namespace {

// A cache with one row: uGUID, sName, iOrder, tUpdateTime.
db::RowCache oneRow() {
    // The column order fixes the indexes the tests pass as column: 0 is uGUID, 1 sName, 2 iOrder
    // and 3 tUpdateTime.
    db::RowCache cache({db::CacheColumn::named(QStringLiteral("uGUID")),
                        db::CacheColumn::named(QStringLiteral("sName")),
                        db::CacheColumn::named(QStringLiteral("iOrder")),
                        db::CacheColumn::named(QStringLiteral("tUpdateTime"))});
    cache.append();
    cache.setValue(0, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    cache.setValue(1, QStringLiteral("name"));
    cache.setValue(2, 1);
    cache.setValue(3, QDateTime(QDate(2008, 1, 5), QTime(10, 0)));
    cache.acceptChanges();
    cache.first();
    return cache;
}

// What editing a row records: the snapshot at edit, the row's record marked before post.
void editAndPost(db::RowCache& cache, data::TModifyFields& record, int column,
                 const QVariant& value) {
    // The snapshot is new on every call, so it holds the values from just before this one write
    // and the comparison sees only this post's edit.
    data::TModifyFields snapshot;
    snapshot.SnapshotNames(cache);
    snapshot.SnapshotValues(cache);
    cache.setValue(column, value);
    // Names are snapshotted only while the record is still empty. Later posts reuse the same
    // entries, so flags set by earlier posts stay in place.
    if (record.entries().isEmpty())
        record.SnapshotNames(cache);
    // The record compares the pre-edit snapshot with the cache. flagsAccumulateOverPosts shows
    // that a flag, once set, survives later posts that leave its column alone.
    record.MarkChanges(snapshot, cache);
}

} // namespace

class TestModifyFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void changes_data();
    void changes();
    void flagsAccumulateOverPosts();
    void onlyChangedColumnsAreUpdated();
    void missingRecordCountsAsChanged();
};

// The rows cover the comparison rules. Text comparison is case-sensitive. The text "1" written
// over the number 1 counts as unchanged. A null written over text counts as changed. Date-times
// that differ by one minute are told apart.
void TestModifyFields::changes_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("changed");
    QTest::newRow("text") << 1 << QVariant(QStringLiteral("other")) << true;
    QTest::newRow("case counts") << 1 << QVariant(QStringLiteral("NAME")) << true;
    QTest::newRow("same text") << 1 << QVariant(QStringLiteral("name")) << false;
    QTest::newRow("same number as text") << 2 << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("null") << 1 << QVariant() << true;
    QTest::newRow("same time") << 3 << QVariant(QDateTime(QDate(2008, 1, 5), QTime(10, 0)))
                               << false;
    QTest::newRow("other time") << 3 << QVariant(QDateTime(QDate(2008, 1, 5), QTime(10, 1)))
                                << true;
}

void TestModifyFields::changes() {
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(bool, changed);
    db::RowCache cache = oneRow();
    data::TModifyFields record;
    editAndPost(cache, record, column, value);
    // Entries are indexed in the cache's column order, so the data column's index picks the edited
    // column's entry.
    QCOMPARE(record.entries()[column].changed, changed);
    QCOMPARE(record.HasChanges(), changed);
}

void TestModifyFields::flagsAccumulateOverPosts() {
    db::RowCache cache = oneRow();
    data::TModifyFields record;
    editAndPost(cache, record, 1, QStringLiteral("first"));
    editAndPost(cache, record, 2, 7);
    // Changing a field back to its first value keeps it marked: it was written since the save.
    editAndPost(cache, record, 1, QStringLiteral("name"));
    // After the three posts, sName and iOrder are marked. That leaves uGUID and tUpdateTime,
    // listed in cache column order.
    QCOMPARE(record.unchangedNames(),
             (QStringList{QStringLiteral("uGUID"), QStringLiteral("tUpdateTime")}));
    record.Clear();
    QVERIFY(!record.HasChanges());
}

void TestModifyFields::onlyChangedColumnsAreUpdated() {
    db::RowCache cache = oneRow();
    data::TModifyFields record;
    editAndPost(cache, record, 1, QStringLiteral("other"));
    const QString update =
        data::sqltext::generateUpdate(QStringLiteral("t"),
                                      {QStringLiteral("uGUID"), QStringLiteral("sName"),
                                       QStringLiteral("iOrder"), QStringLiteral("tUpdateTime")},
                                      QStringLiteral("uGUID"));
    // Only sName was marked, so trimUpdate removes the other three SET assignments while the WHERE
    // clause on :OLD_uGUID stays as generated.
    QCOMPARE(data::sqltext::trimUpdate(update, record.unchangedNames()),
             QStringLiteral("UPDATE t SET sName=:sName WHERE uGUID = :OLD_uGUID"));
}

void TestModifyFields::missingRecordCountsAsChanged() {
    // A null record pointer counts as changed, while an empty record reports no changes.
    QVERIFY(data::hasChanges(nullptr));
    data::TModifyFields empty;
    QVERIFY(!data::hasChanges(&empty));
}

QTEST_GUILESS_MAIN(TestModifyFields)
#include "tst_modifyfields.moc"
