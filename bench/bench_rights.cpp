// The rights screen on 5,000 menu entries (branches of 500), 200 roles and 10,000 users: opening
// it, refreshing its role and menu trees and loading one role's rights, each next to the raw
// queries it needs (read with a plain QSqlQuery loop), the best of three runs of each; then
// granting a 500-entry branch with its path in one transaction, next to the same rows inserted
// by raw prepared statements.
#include "BenchSupport.h"
#include "BulkSeeder.h"
#include "HostStandIn.h"
#include "RawDatabase.h"
#include "WidgetBenchSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "module/ModuleStart.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SequentialGuid.h"
#include "screens/rights/RightsStatements.h"
#include "screens/rights/TFrmsmRoleRight.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <cstdio>

using namespace qz;
using screens::rights::TFrmsmRoleRight;

namespace {

constexpr int Runs = 3;

void report(const char* what, double framework, double raw) {
    std::printf("  %-34s %8.1f ms, raw %8.1f ms: %.2fx\n", what, framework * 1e3, raw * 1e3,
                framework / raw);
}

QTreeWidgetItem* itemNamed(QTreeWidget& tree, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        throw std::runtime_error("no tree item " + text.toStdString());
    return found.first();
}

// The screen in system mode, served by a host that knows the connection.
struct RightsScreen {
    explicit RightsScreen(db::Connection& connection) {
        mainForm.control->connection = &connection;
        mainForm.control->user.userId = QStringLiteral("gwxsoft");
        mainForm.control->user.document = &userDocument;
        QFile lookups(QStringLiteral(QZSM_HOST_LOOKUP_XML));
        if (lookups.open(QIODevice::ReadOnly) && lookupDocument.setContent(&lookups))
            mainForm.control->lookupXml = lookupDocument.documentElement();
        served = std::make_unique<test::ServedHost>(&mainForm);
    }
    ~RightsScreen() {
        screen.reset();
        served.reset();
    }
    void open() {
        screen = std::make_unique<TFrmsmRoleRight>();
        screen->IsSystem = true;
        screen->InitForm();
        screen->show();
        QApplication::processEvents();
    }

    QDomDocument userDocument;
    QDomDocument lookupDocument;
    test::StandInMainForm mainForm;
    std::unique_ptr<test::ServedHost> served;
    std::unique_ptr<TFrmsmRoleRight> screen;
};

void benchmarkScreen(db::Connection& connection, const QString& connectionText) {
    test::RawDatabase raw(connectionText);
    RightsScreen rights(connection);
    db::SqlDialect& dialect = connection.dialect();

    const double open = bench::bestSeconds(Runs, [&] { rights.open(); });
    TFrmsmRoleRight& screen = *rights.screen;
    // Activation opens the rights of all roles and the memberships, then lists the users. The
    // rights are ordered by role and menu key until one role's rights have been loaded, by role
    // and menu order afterwards.
    const QString rightsAtOpen = dialect.translate(
        screen.dataSet(QStringLiteral("cdsMenuRoleRight"))->oSQLOptions.sqlText());
    const QString allRights = dialect.translate(screens::rights::roleRightsSql(false).join(u'\n'));
    const QString memberships = dialect.translate(
        screen.dataSet(QStringLiteral("cdsUserRoleRight"))->oSQLOptions.sqlText());
    const double rawOpen = bench::bestSeconds(Runs, [&] {
        bench::readAll(raw.database(), rightsAtOpen);
        bench::readAll(raw.database(), memberships);
        bench::readAll(raw.database(),
                       dialect.translate(
                           screens::rights::userListSql(QStringLiteral("1=1"), true).join(u'\n')));
    });
    report("open (10,000 users, 50,000 rights)", open, rawOpen);

    const double roles = bench::bestSeconds(Runs, [&] { screen.btnFreshRoleClick(nullptr); });
    // The role refresh reopens the rights of all roles too, which later grants and deletes use.
    const double rawRoles = bench::bestSeconds(Runs, [&] {
        bench::readAll(raw.database(), rightsAtOpen);
        bench::readAll(raw.database(),
                       dialect.translate(
                           screens::rights::roleListSql(QStringLiteral("1=1"), true).join(u'\n')));
    });
    report("refresh role tree (200 roles)", roles, rawRoles);

    const double menu = bench::bestSeconds(Runs, [&] { screen.btnFreshMenuClick(nullptr); });
    const double rawMenu = bench::bestSeconds(Runs, [&] {
        bench::readAll(raw.database(),
                       dialect.translate(screens::rights::menuEntriesSql(true).join(u'\n')));
    });
    report("refresh menu tree (5,000 entries)", menu, rawMenu);

    const QString roleName = QStringLiteral("测试权限组005");
    double load = 1e9;
    for (int run = 0; run < Runs; ++run) {
        screen.btnFreshRoleClick(nullptr);
        QTreeWidgetItem* role = itemNamed(*screen.roleTree(), roleName);
        load = std::min(load, bench::seconds([&] { screen.LoadRoleRights(role); }));
    }
    const QString roleKey =
        connection
            .scalar(QStringLiteral("SELECT uGUID FROM smRole WHERE sRoleName = :name"),
                    {{QStringLiteral("name"), roleName}})
            .toString();
    // Loading one role's rights reopens the rights of all roles afterwards.
    const double rawLoad = bench::bestSeconds(Runs, [&] {
        bench::readAll(raw.database(),
                       dialect.translate(screens::rights::roleRightsSql(true).join(u'\n')),
                       {{QStringLiteral("usmRoleGUID"), roleKey}});
        bench::readAll(raw.database(), allRights);
    });
    report("load one role's rights (250)", load, rawLoad);

    // Branch 3 (entries 1001-1500) belongs to roles 5 and 6; roles 1-3 hold none of it.
    QTreeWidgetItem* branch = itemNamed(*screen.menuTree(), QStringLiteral("测试菜单001001"));
    double grant = 1e9;
    int granted = 0;
    for (int run = 1; run <= Runs; ++run) {
        screen.menuTree()->setCurrentItem(branch);
        QTreeWidgetItem* role =
            itemNamed(*screen.roleTree(), QStringLiteral("测试权限组00") + QString::number(run));
        screen.LoadRoleRights(role);
        grant = std::min(grant, bench::seconds([&] { screen.GrantMenuEntry(role); }));
        granted = connection
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM smRoleRight r JOIN smRole o ON "
                                             "o.uGUID = r.usmRoleGUID WHERE o.sRoleName = :name"),
                              {{QStringLiteral("name"), role->text(0)}})
                      .toInt() -
                  250;
    }
    // The same number of rows inserted by raw prepared statements in one transaction.
    const double rawGrant = bench::bestSeconds(Runs, [&] {
        raw.database().transaction();
        QSqlQuery insert(raw.database());
        bench::check(insert, insert.prepare(QStringLiteral(
                                 "INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID) "
                                 "VALUES (:k, :r, :c)")));
        for (int row = 0; row < granted; ++row) {
            insert.bindValue(QStringLiteral(":k"), db::newSequentialGuid());
            insert.bindValue(QStringLiteral(":r"), roleKey);
            insert.bindValue(QStringLiteral(":c"), db::newSequentialGuid());
            bench::check(insert, insert.exec());
        }
        raw.database().rollback();
    });
    std::printf("  grant a branch: %d rows in %.1f ms (raw inserts %.1f ms: %.2fx)\n", granted,
                grant * 1e3, rawGrant * 1e3, grant / rawGrant);
}

void benchmark(const QString& connectionText) {
    auto connection = db::Connection::open(connectionText);
    db::installSchema(*connection);
    // The benchmark's database is its own: what an earlier run seeded goes first.
    for (const char* table : {"smRoleRight", "smUserRoleRelation", "smRole", "smUser", "smControl",
                              "smLogKeyDataUpdate"})
        connection->execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    std::printf("%s\n", qPrintable(connection->description()));
    demo::SeedCounts counts{10000, 5000, 50000, 0, 0};
    counts.roles = 200;
    demo::seedBenchmarkData(*connection, counts, {});
    benchmarkScreen(*connection, connectionText);
}

} // namespace

int main(int argc, char* argv[]) {
    return bench::runWidgetBenchmark(argc, argv, [](const QString& connectionText) {
        module::startModule();
        benchmark(connectionText);
    });
}
