// Random sequences of dataset commands, checked against the database after every save: whatever
// the order of appends, edits, deletes, posts, cancels and batch saves, the table holds exactly
// the rows the dataset's cache shows.
#include "DatabaseFixture.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/DbError.h"
#include "platform/db/Result.h"
#include "platform/db/RowCache.h"

#include <QRandomGenerator>
#include <QTest>
#include <QUuid>
#include <map>

using namespace qz;
using namespace qz::data;
using namespace qz::messages;
using qz::test::DatabaseFixture;

namespace {

// Steps is the number of random commands in one run; InitialRows is the number of rows inserted by
// SQL before the dataset opens, so every run starts with rows to edit and delete.
constexpr int Steps = 60;
constexpr int InitialRows = 5;

// Only these columns are compared between table and cache. sLinkCode stays at index 0 because the
// random single-field changes pick index 1 + bounded(3), which is 1 to 3, so the code changes only
// through fillRow.
const QStringList WrittenColumns = {QStringLiteral("sLinkCode"), QStringLiteral("sLinkName"),
                                    QStringLiteral("sLinkAddress"), QStringLiteral("sRemark")};

// Answers yes to every question so that confirmations such as a delete go ahead without a user,
// and keeps each warning so the test can require none at the end.
class QuietTarget : public IDataSetMessageTarget {
public:
    void sendAbout(TgwxDataSet&, TgwxMessage&) override {}
    bool ask(const QString&) override { return true; }
    void showUserMessage(const QString&) override {}
    void showWarning(const QString& text) override { warnings << text; }
    QStringList warnings;
};

// Rows by normalised key, each the written columns joined as text.
using Rows = std::map<QUuid, QStringList>;

// std::map keeps keys sorted, so both listings in a failure message come out in the same order and
// can be read side by side.
QString describe(const Rows& rows) {
    QStringList lines;
    for (const auto& [key, values] : rows)
        lines << key.toString() + QStringLiteral(": ") + values.join(QStringLiteral(" | "));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestDataSetSequences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    void cleanup() { m_dataSet.reset(); }
    void randomSequences_data();
    void randomSequences();

private:
    db::Connection& db() { return m_fixture.current(); }
    db::RowCache& cache() { return m_dataSet->rowCache(); }
    Rows databaseRows();
    Rows cacheRows();
    QString randomText();
    QString nextKey();
    void fillRow();
    // Empty when the table equals the cache, else both listings.
    QString difference();

    DatabaseFixture m_fixture;
    QuietTarget m_target;
    std::unique_ptr<TgwxDataSet> m_dataSet;
    QRandomGenerator m_random;
    int m_codeCounter = 0;
};

// Empties the table so each data row sees only the rows that randomSequences inserts. Resetting
// the counter makes the keys and codes for a given seed repeat from run to run.
void TestDataSetSequences::init() {
    replaceSqlLog(std::make_unique<clSqlLog>(QString()));
    db().execute(QStringLiteral("DELETE FROM smLinkAddress"));
    m_codeCounter = 0;
}

// Column 0 is uGUID and columns 1 to 4 follow WrittenColumns. Keys go through QUuid::fromString,
// so braces and letter case in the stored text do not affect matching. A NULL column reads as an
// empty string, which is also what the cache side yields.
Rows TestDataSetSequences::databaseRows() {
    Rows rows;
    db::Result result =
        db().query(QStringLiteral("SELECT uGUID, %1 FROM smLinkAddress ORDER BY uGUID")
                       .arg(WrittenColumns.join(',')));
    while (result.next()) {
        QStringList values;
        for (int column = 1; column <= WrittenColumns.size(); ++column)
            values << result.value(column).toString();
        rows[QUuid::fromString(result.value(0).toString())] = values;
    }
    return rows;
}

// Walks the whole cache through the dataset's field values and then returns to the saved bookmark.
// The next random step relies on the current row staying where it was.
Rows TestDataSetSequences::cacheRows() {
    Rows rows;
    const db::RowCache::Bookmark position = cache().bookmark();
    for (cache().first(); cache().hasCurrent(); cache().next()) {
        QStringList values;
        for (const QString& column : WrittenColumns)
            values << m_dataSet->fieldValue(column).toString();
        rows[QUuid::fromString(m_dataSet->fieldValue(QStringLiteral("uGUID")).toString())] = values;
    }
    cache().gotoBookmark(position);
    return rows;
}

QString TestDataSetSequences::difference() {
    const Rows table = databaseRows();
    const Rows cached = cacheRows();
    // Map equality compares every key and every value list in order, so a missing row, an extra
    // row or one differing column all count as a mismatch.
    if (table == cached)
        return {};
    return QStringLiteral("table:\n%1\ncache:\n%2").arg(describe(table), describe(cached));
}

// Joins 0 to 3 pieces, so the result may be empty. The pieces mix quotes, CJK text, spaces and SQL
// wildcard and comment characters so that quoting is exercised. For example, a count of 2 drawing
// "O'Brien" and "''" gives O'Brien''.
QString TestDataSetSequences::randomText() {
    static const QStringList pieces = {QStringLiteral("a"),       QStringLiteral("O'Brien"),
                                       QStringLiteral("''"),      QStringLiteral("上海市"),
                                       QStringLiteral("路 12号"), QStringLiteral(" "),
                                       QStringLiteral("x\"y"),    QStringLiteral("中文'引号"),
                                       QStringLiteral("Road"),    QStringLiteral("%_;--")};
    const int count = int(m_random.bounded(4));
    QString text;
    for (int i = 0; i < count; ++i)
        text += pieces[int(m_random.bounded(qsizetype(pieces.size())))];
    return text;
}

// The random parts come from the seeded generator. The last byte takes the counter that codes also
// use, so keys made in one run differ at least in that byte. The result is the upper-case braced
// form.
QString TestDataSetSequences::nextKey() {
    const QUuid key(m_random.generate(), ushort(m_random.bounded(65536)),
                    ushort(m_random.bounded(65536)), 0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
                    uchar(++m_codeCounter));
    return key.toString(QUuid::WithBraces).toUpper();
}

// The code is always rewritten. Each of the other three columns is set with a chance of 2 in 3 and
// otherwise keeps its value, which is NULL on a new row.
void TestDataSetSequences::fillRow() {
    // Codes are unique in the table: every new code comes from the counter.
    m_dataSet->setFieldValue(QStringLiteral("sLinkCode"),
                             QStringLiteral("C'%1码").arg(++m_codeCounter));
    for (const QString& column : WrittenColumns.mid(1))
        if (m_random.bounded(3) != 0)
            m_dataSet->setFieldValue(column, randomText());
}

// Every seed runs twice: once posting each change straight to the table, and once keeping changes
// in the cache until a batch save.
void TestDataSetSequences::randomSequences_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("batch");
    for (const quint32 seed : {1u, 7u, 42u, 2026u, 90001u, 31337u, 123456789u, 4000000000u}) {
        QTest::addRow("single seed %u", seed) << seed << false;
        QTest::addRow("batch seed %u", seed) << seed << true;
    }
}

void TestDataSetSequences::randomSequences() {
    QFETCH(quint32, seed);
    QFETCH(bool, batch);
    // Seeding makes the whole command sequence repeatable; each failure message prints the seed
    // and the step needed to replay it.
    m_random = QRandomGenerator(seed);
    // Only the key, code and name are written here, so address and remark start as NULL in the
    // rows the dataset loads on Open.
    for (int i = 0; i < InitialRows; ++i)
        db().execute(QStringLiteral("INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) "
                                    "VALUES (:g, :c, :n)"),
                     {{"g", nextKey()},
                      {"c", QStringLiteral("init%1").arg(i)},
                      {"n", QStringLiteral("名'%1").arg(i)}});

    // A fresh target drops warnings left over from an earlier data row.
    m_target = QuietTarget();
    m_dataSet = std::make_unique<TgwxDataSet>();
    m_dataSet->setConnection(&db());
    m_dataSet->setMessageTarget(&m_target);
    m_dataSet->DeleteType = TgwxDataSet::ddtDelete;
    // In batch mode posts and deletes stay in the cache until UpdateBatch, so the table is checked
    // only after a batch save or cancel.
    m_dataSet->LockTypeEx = batch ? TgwxDataSet::ltBatchOptimisticEx : TgwxDataSet::ltOptimisticEx;
    m_dataSet->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLinkAddress ORDER BY uGUID")});
    m_dataSet->Open();

    // Records each command so that a failure shows the path that led to it.
    QStringList trail;
    // Empty when the table equals the cache, else the seed, the step and both listings.
    const auto mismatch = [&](int step) {
        const QString diff = difference();
        if (diff.isEmpty())
            return diff;
        return QStringLiteral("seed %1, step %2, after: %3\n%4")
            .arg(seed)
            .arg(step)
            .arg(trail.join(QStringLiteral(", ")), diff);
    };
// A macro rather than a lambda, because QVERIFY2 has to return from randomSequences itself on
// failure. The do/while makes it a single statement under the unbraced ifs.
#define CHECK_TABLE(step)                                                                          \
    do {                                                                                           \
        const QString failure = mismatch(step);                                                    \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                          \
    } while (false)
    // setRecNo is 1-based: bounded(n) yields 0 to n-1, so with 3 rows the target is 1, 2 or 3.
    // Callers reach this only when the cache is not empty.
    const auto gotoRandomRow = [&] {
        return cache().setRecNo(1 + int(m_random.bounded(cache().recordCount())));
    };

    for (int step = 0; step < Steps; ++step) {
        try {
            if (m_dataSet->state() != TgwxDataSet::dsBrowse) {
                // Inside an edit: change more fields, post or cancel.
                const int choice = int(m_random.bounded(5));
                if (choice == 0) {
                    trail << QStringLiteral("set");
                    m_dataSet->setFieldValue(WrittenColumns[1 + int(m_random.bounded(3))],
                                             randomText());
                } else if (choice <= 3) {
                    trail << QStringLiteral("post");
                    m_dataSet->Post();
                    if (!batch)
                        CHECK_TABLE(step);
                } else {
                    trail << QStringLiteral("cancel");
                    m_dataSet->Cancel();
                }
                // Skips the browse commands so that each step runs exactly one command.
                continue;
            }
            // Single mode picks 0 to 3. Batch mode adds 4 (batch save) and 5 (batch cancel).
            const int choice = int(m_random.bounded(batch ? 6 : 4));
            const bool empty = cache().recordCount() == 0;
            // On an empty cache, choices 1 to 3 turn into an append so that edit and delete never
            // look for a row. For example, empty with choice 2 appends. Choices 4 and 5 still run
            // when empty.
            if (choice == 0 || (empty && choice <= 3)) {
                trail << QStringLiteral("append");
                m_dataSet->Append();
                // The key is set first so that the row can be matched by uGUID in both listings.
                m_dataSet->setFieldValue(QStringLiteral("uGUID"), nextKey());
                fillRow();
            } else if (choice == 1 || choice == 3) {
                QVERIFY(gotoRandomRow());
                trail << QStringLiteral("edit %1").arg(cache().recNo());
                m_dataSet->Edit();
                // One edit in four rewrites the code and the other columns; the rest change a
                // single non-code column.
                if (m_random.bounded(4) == 0)
                    fillRow();
                else
                    m_dataSet->setFieldValue(WrittenColumns[1 + int(m_random.bounded(3))],
                                             randomText());
            } else if (choice == 2) {
                QVERIFY(gotoRandomRow());
                trail << QStringLiteral("delete %1").arg(cache().recNo());
                m_dataSet->Delete();
                if (!batch)
                    CHECK_TABLE(step);
            } else if (choice == 4) {
                trail << QStringLiteral("batch save");
                QVERIFY2(m_dataSet->UpdateBatch(true),
                         qPrintable(QStringLiteral("seed %1, step %2").arg(seed).arg(step)));
                // A successful batch save must leave nothing pending in the cache.
                QVERIFY(!cache().hasPendingChanges());
                CHECK_TABLE(step);
            } else {
                trail << QStringLiteral("batch cancel");
                QVERIFY(m_dataSet->CancelBatch());
                // Cancelling the batch must discard the cached changes, so the cache has to equal
                // the table again.
                CHECK_TABLE(step);
            }
        } catch (const std::exception& error) {
            // Any exception becomes a test failure carrying the seed, the step and the trail.
            QFAIL(qPrintable(
                QStringLiteral("seed %1, step %2, after: %3: %4")
                    .arg(seed)
                    .arg(step)
                    .arg(trail.join(QStringLiteral(", ")), QString::fromUtf8(error.what()))));
        }
    }
    // Posts a pending edit and, in batch mode, saves, so that the final check covers every change
    // made.
    if (m_dataSet->state() != TgwxDataSet::dsBrowse)
        m_dataSet->Post();
    if (batch)
        QVERIFY(m_dataSet->UpdateBatch(true));
    CHECK_TABLE(Steps);
    QVERIFY(m_target.warnings.isEmpty());
    // A depth of 0 means no transaction was left open.
    QCOMPARE(db().transactionDepth(), 0);
}

#undef CHECK_TABLE

QTEST_GUILESS_MAIN(TestDataSetSequences)
#include "tst_dataset_sequences.moc"
