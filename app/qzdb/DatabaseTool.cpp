/*
 * Runs the qzdb command line: parses the arguments, checks the options, opens a connection and
 * hands it to init, seed or status, whose result becomes the exit code. Init and seed both install
 * the schema first; init then may load the demo set, while seed adds generated benchmark rows.
 * Usage errors give 2, a DbError gives 1 and success gives 0.
 */
#include "DatabaseTool.h"

#include "BulkSeeder.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/DbError.h"
#include "platform/db/DemoData.h"
#include "platform/db/SchemaInstaller.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>

namespace qz::tool {

namespace {

// Both status and the "demo data already present" branch of init print the counts of these tables
// in this order, so a table added here shows up in both.
const QStringList SystemTables{"smUser",
                               "smRole",
                               "smUserRoleRelation",
                               "smRoleRight",
                               "smControl",
                               "smControlProperty",
                               "smFormClass",
                               "smFormclassParameter",
                               "smControlParameterValue",
                               "smFileManage",
                               "smUpdateHistory",
                               "smParameter",
                               "smLogLogin",
                               "smLogMenuUse",
                               "smLogKeyDataUpdate",
                               "smMsgGroup",
                               "smMsgItems",
                               "smMsgFactor",
                               "smMsgUserRelation",
                               "smLocalCompany",
                               "smLinkAddress",
                               "hrEmployee",
                               "hrDept",
                               "pbFlowChartNodeMenu"};

void printCounts(db::Connection& connection, QTextStream& out) {
    for (const QString& table : SystemTables) {
        const qlonglong rows =
            connection.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
        // A width of -24 left-aligns the name in a 24-character field so the counts form a column;
        // "smUser" is followed by 18 spaces.
        out << QStringLiteral("  %1 %2\n").arg(table, -24).arg(rows);
    }
}

int init(db::Connection& connection, bool withDemo, QTextStream& out) {
    // The help text calls this step idempotent, so init may run again on a database that already
    // has the schema.
    db::installSchema(connection);
    out << "Schema ready on " << connection.description() << "\n";
    if (!withDemo)
        return 0;
    const demo::DemoSummary summary = demo::loadDemoData(connection);
    // An empty rowsPerTable is read as "nothing was added because the demo data was already
    // there", and the current counts are shown instead.
    if (summary.rowsPerTable.isEmpty()) {
        out << "Demo data already present; nothing added. Rows per table:\n";
        printCounts(connection, out);
        return 0;
    }
    out << "Demo data loaded:\n";
    for (const auto& [table, rows] : summary.rowsPerTable)
        out << QStringLiteral("  %1 %2\n").arg(table, -24).arg(rows);
    out << "Demo accounts (user / password):\n";
    for (const demo::DemoAccount& account : demo::demoAccounts())
        out << "  " << account.userId << " / " << account.password << "\n";
    return 0;
}

int seed(db::Connection& connection, int scale, QTextStream& out) {
    db::installSchema(connection);
    QElapsedTimer timer;
    timer.start();
    // Each progress line is flushed at once, so the per-table lines from the seeder appear while
    // the long INSERTs run rather than when the process ends. The timer also covers installSchema,
    // so this total can exceed the seeder's own "Committed" time.
    const demo::SeedCounts counts = demo::seedBenchmarkData(
        connection, scale, [&out](const QString& line) { out << line << "\n"
                                                             << Qt::flush; });
    // The counts returned for a scale are seedCountsForScale(scale); scale 2 reports 2000 users,
    // 4000 menu entries, 40000 rights, 2,000,000 login, 2,000,000 menu-use and 400,000 key-data
    // rows.
    out << QStringLiteral("Seeded %1 users, %2 menu entries, %3 rights, %4 login, %5 menu-use and "
                          "%6 key-data log rows in %7 s\n")
               .arg(counts.users)
               .arg(counts.menuEntries)
               .arg(counts.rights)
               .arg(counts.loginLogRows)
               .arg(counts.menuUseLogRows)
               .arg(counts.keyDataLogRows)
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    return 0;
}

int status(db::Connection& connection, QTextStream& out) {
    out << "Database " << connection.description() << ":\n";
    printCounts(connection, out);
    return 0;
}

} // namespace

int runDatabaseTool(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "qzsm database tool.\n\nCommands:\n"
        "  init [--demo]     create the schema (idempotent), optionally with the demo data set\n"
        "  seed --scale N    add generated data for benchmarks (scale 1: about 2 million log "
        "rows)\n"
        "  status            count the rows of every system table"));
    parser.addHelpOption();
    const QCommandLineOption dbOption(
        QStringLiteral("db"),
        QStringLiteral("Connection text (default: the connection qzhost saved, else the embedded "
                       "database %1).")
            .arg(db::embeddedConnectionText()),
        QStringLiteral("CONN"));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("Load the demo data set."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Size of the generated data."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({dbOption, demoOption, scaleOption});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("init, seed or status"));
    // Parse failures, a wrong number of commands, a bad scale and an unknown command all give exit
    // code 2, before any database is touched.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.positionalArguments().size() != 1) {
        out << parser.helpText();
        // An explicit --help exits with 0; with no command or more than one, the same help text
        // goes to out but the exit code is 2.
        return parser.isSet(QStringLiteral("help")) ? 0 : 2;
    }
    const QString command = parser.positionalArguments().constFirst();
    bool scaleOk = false;
    // The scale is checked for every command, not only seed: its default "1" always passes, but
    // "--scale 0" or "--scale x" makes even status exit with 2.
    const int scale = parser.value(scaleOption).toInt(&scaleOk);
    if (!scaleOk || scale < 1) {
        err << "The scale must be a whole number of at least 1.\n";
        return 2;
    }
    if (command != u"init" && command != u"seed" && command != u"status") {
        err << "Unknown command \"" << command << "\"; expected init, seed or status.\n";
        return 2;
    }
    const QString text =
        parser.isSet(dbOption) ? parser.value(dbOption) : db::defaultConnectionText();
    try {
        // Status goes through openExistingDatabase, while init and seed go through
        // createEmbeddedDatabase or Connection::open.
        if (command == u"status")
            return status(*db::openExistingDatabase(text), out);
        // Only these two create a database; the embedded one is the user's only.
        auto connection = db::isEmbeddedConnection(text) ? db::createEmbeddedDatabase()
                                                         : db::Connection::open(text);
        if (command == u"init")
            return init(*connection, parser.isSet(demoOption), out);
        return seed(*connection, scale, out);
    } catch (const db::DbError& error) {
        // The DbError text is prefixed with "qzdb: " and the exit code is 1.
        err << "qzdb: " << error.text() << "\n";
        return 1;
    }
}

} // namespace qz::tool
