// A master with two levels of details, tied by relations, next to raw prepared Qt SQL doing the
// reads that show the same rows: scrolling the master through all its rows (the details refilter
// to every row) against a SELECT of each detail by key per master row, and opening all datasets
// of a data center with three relations against raw QSqlQuery loops over the same SELECTs.
#include "BenchSupport.h"
#include "RawDatabase.h"
#include "data/DataClasses.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SequentialGuid.h"
#include "relations/RelationClasses.h"
#include "relations/TgwxRelation.h"
#include "relations/TgwxRelationGroup.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace qz;
using namespace qz::data;
using namespace qz::db;
using namespace qz::relations;
using qz::bench::check;
using qz::bench::seconds;

namespace {

// 10,000 masters with 2 items each and 1 factor per item give 20,000 items and 20,000 factors.
// With the 50 companies that is 40,050 rows, the count benchmarkOpen checks.
constexpr int Masters = 10000;
constexpr int ItemsPerMaster = 2;
constexpr int FactorsPerItem = 1;
constexpr int Companies = 50;

// The datasets and the raw side run these same statements, so both read the same rows in the same
// order.
const QString groupSelect = QStringLiteral("SELECT * FROM smMsgGroup ORDER BY sGroupID");
const QString itemSelect = QStringLiteral("SELECT * FROM smMsgItems ORDER BY sMsgItemID");
const QString factorSelect = QStringLiteral("SELECT * FROM smMsgFactor ORDER BY sFactorID");
const QString companySelect = QStringLiteral("SELECT * FROM smLocalCompany ORDER BY uGUID");

// Inserts everything in one transaction through three queries, prepared once and rebound per row.
// Each item carries its group's key and each factor its item's key. For g = 42 and i = 1, the item
// code is I000042-1 and its factor's code is F000042-1.
void fill(QSqlDatabase& raw) {
    raw.transaction();
    QSqlQuery group(raw);
    QSqlQuery item(raw);
    QSqlQuery factor(raw);
    check(group, group.prepare(QStringLiteral(
                     "INSERT INTO smMsgGroup (uGUID, sGroupID, sGroupName) VALUES (?, ?, ?)")));
    check(item, item.prepare(QStringLiteral("INSERT INTO smMsgItems (uGUID, usmMsgGroupGUID, "
                                            "sMsgItemID, sTitle) VALUES (?, ?, ?, ?)")));
    check(factor, factor.prepare(QStringLiteral("INSERT INTO smMsgFactor (uGUID, usmMsgItemsGUID, "
                                                "sFactorID, sValue) VALUES (?, ?, ?, ?)")));
    for (int g = 0; g < Masters; ++g) {
        const QString groupKey = newSequentialGuid();
        group.addBindValue(groupKey);
        group.addBindValue(QStringLiteral("G%1").arg(g, 6, 10, QLatin1Char('0')));
        group.addBindValue(QStringLiteral("分组%1").arg(g));
        check(group, group.exec());
        for (int i = 0; i < ItemsPerMaster; ++i) {
            const QString itemKey = newSequentialGuid();
            item.addBindValue(itemKey);
            item.addBindValue(groupKey);
            item.addBindValue(QStringLiteral("I%1-%2").arg(g, 6, 10, QLatin1Char('0')).arg(i));
            item.addBindValue(QStringLiteral("消息%1").arg(i));
            check(item, item.exec());
            for (int f = 0; f < FactorsPerItem; ++f) {
                factor.addBindValue(newSequentialGuid());
                factor.addBindValue(itemKey);
                factor.addBindValue(
                    QStringLiteral("F%1-%2").arg(g, 6, 10, QLatin1Char('0')).arg(i));
                factor.addBindValue(QStringLiteral("O'Brien"));
                check(factor, factor.exec());
            }
        }
    }
    QSqlQuery company(raw);
    check(company, company.prepare(QStringLiteral(
                       "INSERT INTO smLocalCompany (uGUID, sCompanyName) VALUES (?, ?)")));
    for (int c = 0; c < Companies; ++c) {
        company.addBindValue(newSequentialGuid());
        company.addBindValue(QStringLiteral("公司%1").arg(c));
        check(company, company.exec());
    }
    raw.commit();
}

// Empties the four tables: before fill, so rows of an earlier run are not counted, and again at
// the end.
void clear(Connection& connection) {
    for (const char* table : {"smMsgGroup", "smMsgItems", "smMsgFactor", "smLocalCompany"})
        connection.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

// Reads every value of the query's rows, as a grid showing them would; the count of rows.
int readAll(QSqlQuery& query) {
    // Each value is fetched and thrown away, so the cost of reading it is timed.
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            query.value(column);
        ++rows;
    }
    return rows;
}

// Reads every value of the dataset's visible rows; the count of rows.
int readAll(TgwxDataSet& dataSet) {
    RowCache& cache = dataSet.rowCache();
    // The row that was current before reading is restored at the end, so reading leaves the
    // dataset where it was.
    const RowCache::Bookmark current = cache.bookmark();
    int rows = 0;
    for (cache.first(); cache.hasCurrent(); cache.next()) {
        for (int column = 0; column < cache.columnCount(); ++column)
            cache.value(column);
        ++rows;
    }
    cache.gotoBookmark(current);
    return rows;
}

// The data center of a form: a group with master -> items -> factors and a single company list.
class Screen {
public:
    // Datasets are added before relations refer to their data sources. BuildRelations runs after
    // the three relations exist, and the connection is set last.
    explicit Screen(Connection& connection) {
        m_group = add(QStringLiteral("dsGroup"), groupSelect);
        m_items = add(QStringLiteral("dsItems"), itemSelect);
        m_factors = add(QStringLiteral("dsFactor"), factorSelect);
        m_companies = add(QStringLiteral("dsCompany"), companySelect);
        auto* group = new TgwxRelationGroup(&m_center);
        relate(*group, QStringLiteral("TgwxRelationTypeMasterDetail"), *m_group, m_items);
        relate(*group, QStringLiteral("TgwxRelationTypeMasterDetail"), *m_items, m_factors);
        // The company list takes part in a Single relation with no second data source.
        relate(*group, QStringLiteral("TgwxRelationTypeSingle"), *m_companies, nullptr);
        m_center.BuildRelations();
        m_center.SetConnection(&connection);
    }

    TgwxDataCenter& center() { return m_center; }
    TgwxDataSet& group() { return *m_group; }
    TgwxDataSet& items() { return *m_items; }
    TgwxDataSet& factors() { return *m_factors; }
    TgwxDataSet& companies() { return *m_companies; }

private:
    // Each dataset is parented to the center and its TDataSource to m_sources. The map remembers
    // the pair because relations are given data sources, not datasets.
    TgwxDataSet* add(const QString& name, const QString& select) {
        auto* dataSet = new TgwxDataSet(&m_center);
        dataSet->setObjectName(name);
        dataSet->oSQLOptions.setSql({select});
        auto* source = new TDataSource(&m_sources);
        source->setDataSet(dataSet);
        m_sourceOf[dataSet] = source;
        return dataSet;
    }

    void relate(TgwxRelationGroup& group, const QString& type, TgwxDataSet& main,
                TgwxDataSet* second) {
        auto* relation = new TgwxRelation(&group);
        relation->setRelationTypeClassName(type);
        relation->setMainDataSource(m_sourceOf[&main]);
        if (second)
            relation->setSecondDataSource(m_sourceOf[second]);
    }

    // Declared before m_center, so by C++ member order it is destroyed after it: the datasets go
    // before the data sources that point to them.
    QObject m_sources;
    TgwxDataCenter m_center;
    TgwxDataSet* m_group = nullptr;
    TgwxDataSet* m_items = nullptr;
    TgwxDataSet* m_factors = nullptr;
    TgwxDataSet* m_companies = nullptr;
    QHash<const TgwxDataSet*, TDataSource*> m_sourceOf;
};

// Prints base and ours in seconds and the ratio ours over base: 2.0 s against 3.0 s prints 1.50x.
void line(const QString& what, double base, double ours) {
    std::printf("  %-42s %10.3f %10.3f %7.2fx\n", qPrintable(what), base, ours, ours / base);
}

// Per master row the raw side reads what the screen then shows: the master's items, and the
// factors of its first item.
double scrollRaw(QSqlDatabase& raw, int& shown) {
    // Counts 3 rows per master, 2 items and the first item's 1 factor, so 30,000 in all, which
    // must equal what scrollDataSets counts.
    return seconds([&] {
        // The master is read to its end first: PostgreSQL reads a forward-only result row by row
        // and loses it when another statement runs on the connection.
        QStringList keys;
        {
            QSqlQuery masters(raw);
            masters.setForwardOnly(true);
            check(masters, masters.exec(groupSelect));
            const QSqlRecord record = masters.record();
            const int key = record.indexOf(QStringLiteral("uGUID"));
            while (masters.next()) {
                for (int column = 0; column < record.count(); ++column)
                    masters.value(column);
                keys << masters.value(key).toString();
            }
        }
        // The two prepared detail queries are reused for every master key, with one bound value
        // each.
        QSqlQuery items(raw);
        QSqlQuery factors(raw);
        items.setForwardOnly(true);
        factors.setForwardOnly(true);
        check(items,
              items.prepare(QStringLiteral(
                  "SELECT * FROM smMsgItems WHERE usmMsgGroupGUID = ? ORDER BY sMsgItemID")));
        check(factors,
              factors.prepare(QStringLiteral(
                  "SELECT * FROM smMsgFactor WHERE usmMsgItemsGUID = ? ORDER BY sFactorID")));
        for (const QString& key : std::as_const(keys)) {
            items.addBindValue(key);
            check(items, items.exec());
            const QSqlRecord record = items.record();
            const int itemKey = record.indexOf(QStringLiteral("uGUID"));
            QVariant firstItem;
            while (items.next()) {
                // The first row in sMsgItemID order gives the key whose factors are read. A master
                // with no items leaves it null, and the bound null matches no factor rows.
                if (firstItem.isNull())
                    firstItem = items.value(itemKey);
                for (int column = 0; column < record.count(); ++column)
                    items.value(column);
                ++shown;
            }
            factors.addBindValue(firstItem);
            check(factors, factors.exec());
            shown += readAll(factors);
        }
    });
}

// First positions on row 0 and Next moves on from row 1, so each of the Masters rows is visited
// once. At each row both details are read through readAll.
double scrollDataSets(Screen& screen, int& shown) {
    return seconds([&] {
        TgwxDataSet& group = screen.group();
        group.First();
        for (int row = 0; row < Masters; ++row) {
            if (row > 0)
                group.Next();
            shown += readAll(screen.items()) + readAll(screen.factors());
        }
    });
}

void benchmarkScroll(QSqlDatabase& raw, Connection& connection) {
    int rawShown = 0;
    int ourShown = 0;
    const double rawSeconds = scrollRaw(raw, rawShown);
    // The screen is built and opened after the raw reads and outside the timing, so only scrolling
    // is compared.
    Screen screen(connection);
    screen.center().SendMessage(messages::DSM_OPEN);
    const double ours = scrollDataSets(screen, ourShown);
    // Equal counts show both sides read the same detail rows; otherwise the run ends with a
    // DbError naming both counts.
    if (rawShown != ourShown)
        throw DbError(QStringLiteral("the screen showed %1 detail rows, the raw reads %2")
                          .arg(ourShown)
                          .arg(rawShown));
    line(QStringLiteral("scroll %1 masters (%2 rows)").arg(Masters).arg(ourShown), rawSeconds,
         ours);
}

void benchmarkOpen(QSqlDatabase& raw, Connection& connection) {
    // Single runs of large reads differ by several times: each side reports its best of three.
    constexpr int Runs = 3;
    int rawRows = 0;
    const double rawSeconds = qz::bench::bestSeconds(Runs, [&] {
        // Reset inside the run, so after bestSeconds it holds one run's rows, not the sum of
        // three.
        rawRows = 0;
        for (const QString& select : {groupSelect, itemSelect, factorSelect, companySelect}) {
            QSqlQuery query(raw);
            query.setForwardOnly(true);
            check(query, query.exec(select));
            rawRows += readAll(query);
        }
    });
    // Starting value for the minimum. Each run builds a fresh Screen, so every open starts from
    // unopened datasets.
    double ours = 1e9;
    for (int run = 0; run < Runs; ++run) {
        Screen fresh(connection);
        ours = std::min(ours, seconds([&] { fresh.center().SendMessage(messages::DSM_OPEN); }));
    }
    // A further screen, opened outside the timing, serves only to count rows.
    Screen screen(connection);
    screen.center().SendMessage(messages::DSM_OPEN);
    // The details show their master's rows; the caches hold them all.
    screen.items().setFiltered(false);
    screen.factors().setFiltered(false);
    int opened = 0;
    // With both details unfiltered, the record counts sum to every row read: 10,000 + 20,000 +
    // 20,000 + 50 = 40,050, which must match the raw count.
    for (TgwxDataSet* dataSet : screen.center().dataSets())
        opened += dataSet->rowCache().recordCount();
    if (opened != rawRows)
        throw DbError(QStringLiteral("opened %1 rows, the raw reads %2").arg(opened).arg(rawRows));
    line(QStringLiteral("open 4 datasets, 3 relations (%1 rows)").arg(rawRows), rawSeconds, ours);
}

// Clears and fills through the raw connection, runs scrolling before opening, and clears again at
// the end.
void benchmark(const QString& connectionText) {
    auto connection = Connection::open(connectionText);
    installSchema(*connection);
    qz::test::RawDatabase rawDatabase(connectionText);
    clear(*connection);
    fill(rawDatabase.database());
    std::printf("%s, %d masters, %d items and %d factors each\n",
                qPrintable(connection->description()), Masters, ItemsPerMaster, FactorsPerItem);
    std::printf("  %-42s %10s %10s %8s\n", "", "raw Qt s", "datasets s", "ratio");
    benchmarkScroll(rawDatabase.database(), *connection);
    benchmarkOpen(rawDatabase.database(), *connection);
    clear(*connection);
}

} // namespace

// The data and relation classes are registered before any Screen names its relation types by class
// name.
int main(int argc, char* argv[]) {
    registerDataClasses();
    registerRelationClasses();
    return qz::bench::runBenchmark(argc, argv, [](const QString& connectionText) {
        // The log as the module keeps it: a file written on every entry and completion.
        const QTemporaryDir logFolder;
        replaceSqlLog(std::make_unique<clSqlLog>(logFolder.filePath(QStringLiteral("SQL.log"))));
        benchmark(connectionText);
        // The file log is replaced before logFolder is destroyed at the end of the lambda.
        replaceSqlLog(std::make_unique<clSqlLog>(QString()));
    });
}
