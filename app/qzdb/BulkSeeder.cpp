#include "BulkSeeder.h"

#include "platform/common/QzCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/DemoData.h"
#include "platform/db/SequentialGuid.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace qz::demo {

namespace {

using qz::db::Backend;
using qz::db::Connection;

using qz::db::EmptyKey;
const QString Creator = QStringLiteral("gwxsoft");
const QString BenchPassword = QStringLiteral("bench123");

// Generated log rows spread over one year of minutes before now.
constexpr int MinutesPerYear = 525600;

QString quoted(QString text) {
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// How one backend numbers rows and spells the few expressions that generated rows need. The
// statements built from it are the backend's own SQL: the dialect layer rewrites only T-SQL
// features and lets them through unchanged. Nothing here uses QString::arg, because printf
// formats such as "%012X" would be taken for its place markers.
struct SqlFlavour {
    // Text before the INSERT (a numbers CTE, or nothing) and the row source that gives the
    // column i = 1..count.
    QString (*numbersWith)(qint64 count);
    QString (*numbersFrom)(qint64 count);
    QString newGuid;
    QString concat;
    QString (*asText)(const QString& number);
    QString (*padded)(const QString& number, int width);
    // Twelve upper-case hexadecimal digits: the last group of a GUID.
    QString (*hex12)(const QString& number);
    // The given number of minutes before `base` (canonical local text), as the backend stores
    // date-times. A fixed base spares the server a clock and time-zone look-up per row.
    QString (*minutesBefore)(const QString& base, const QString& minutes);
    // A string literal that may hold Chinese text.
    QString (*unicodeLiteral)(const QString& text);
};

// SQLite has no generate_series without an extension; a recursive CTE streams the numbers.
const SqlFlavour SqliteFlavour{
    .numbersWith = [](qint64 count) -> QString {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < ") +
               QString::number(count) + QStringLiteral(") ");
    },
    .numbersFrom = [](qint64) -> QString { return QStringLiteral("n"); },
    .newGuid = QStringLiteral("newid()"),
    .concat = QStringLiteral(" || "),
    .asText = [](const QString& number) -> QString {
        return QStringLiteral("CAST(") + number + QStringLiteral(" AS TEXT)");
    },
    .padded = [](const QString& number, int width) -> QString {
        return QStringLiteral("printf('%0") + QString::number(width) + QStringLiteral("d', ") +
               number + u')';
    },
    .hex12 = [](const QString& number) -> QString {
        return QStringLiteral("printf('%012X', ") + number + u')';
    },
    .minutesBefore = [](const QString& base, const QString& minutes) -> QString {
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', ") + quoted(base) +
               QStringLiteral(", '-' || (") + minutes + QStringLiteral(") || ' minutes')");
    },
    .unicodeLiteral = [](const QString& text) -> QString { return quoted(text); },
};

// The interval product is bracketed so that the literal '1 minute' never stands right before a
// comma, where the dialect layer would read it as a column alias.
const SqlFlavour PostgresFlavour{
    .numbersWith = [](qint64) -> QString { return {}; },
    .numbersFrom = [](qint64 count) -> QString {
        return QStringLiteral("generate_series(1, ") + QString::number(count) +
               QStringLiteral(") AS n(i)");
    },
    .newGuid = QStringLiteral("newid()"),
    .concat = QStringLiteral(" || "),
    .asText = [](const QString& number) -> QString {
        return QStringLiteral("CAST(") + number + QStringLiteral(" AS text)");
    },
    .padded = [](const QString& number, int width) -> QString {
        return QStringLiteral("lpad(CAST(") + number + QStringLiteral(" AS text), ") +
               QString::number(width) + QStringLiteral(", '0')");
    },
    .hex12 = [](const QString& number) -> QString {
        return QStringLiteral("lpad(upper(to_hex(") + number + QStringLiteral(")), 12, '0')");
    },
    .minutesBefore = [](const QString& base, const QString& minutes) -> QString {
        return QStringLiteral("(CAST(") + quoted(base) + QStringLiteral(" AS timestamp) - (") +
               minutes + QStringLiteral(") * interval '1 minute')");
    },
    .unicodeLiteral = [](const QString& text) -> QString { return quoted(text); },
};

// Numbers from the cross product of a catalogue view with itself: enough rows for any scale
// without a numbers table in the schema.
const SqlFlavour SqlServerFlavour{
    .numbersWith = [](qint64 count) -> QString {
        return QStringLiteral("WITH n(i) AS (SELECT TOP (") + QString::number(count) +
               QStringLiteral(") ROW_NUMBER() OVER (ORDER BY (SELECT NULL)) FROM "
                              "sys.all_columns a CROSS JOIN sys.all_columns b "
                              "CROSS JOIN sys.all_columns c) ");
    },
    .numbersFrom = [](qint64) -> QString { return QStringLiteral("n"); },
    .newGuid = QStringLiteral("NEWID()"),
    .concat = QStringLiteral(" + "),
    .asText = [](const QString& number) -> QString {
        return QStringLiteral("CAST(") + number + QStringLiteral(" AS nvarchar(20))");
    },
    .padded = [](const QString& number, int width) -> QString {
        const QString digits = QString::number(width);
        return QStringLiteral("RIGHT(REPLICATE('0', ") + digits + QStringLiteral(") + CAST(") +
               number + QStringLiteral(" AS varchar(20)), ") + digits + u')';
    },
    .hex12 = [](const QString& number) -> QString {
        return QStringLiteral("RIGHT(CONVERT(varchar(20), CONVERT(binary(6), ") + number +
               QStringLiteral("), 2), 12)");
    },
    .minutesBefore = [](const QString& base, const QString& minutes) -> QString {
        return QStringLiteral("DATEADD(minute, -(") + minutes + QStringLiteral("), CAST(") +
               quoted(base) + QStringLiteral(" AS datetime))");
    },
    .unicodeLiteral = [](const QString& text) -> QString { return u'N' + quoted(text); },
};

const SqlFlavour& flavourFor(Backend backend) {
    switch (backend) {
    case Backend::SQLite:
        return SqliteFlavour;
    case Backend::PostgreSQL:
        return PostgresFlavour;
    case Backend::SqlServer:
        return SqlServerFlavour;
    }
    throw std::invalid_argument("Unknown database backend");
}

int digitsOf(qint64 number) {
    return int(QString::number(number).size());
}

struct Column {
    QString name;
    QString expression; // in terms of the row number i
};

class BenchmarkSeeder {
public:
    BenchmarkSeeder(Connection& connection, const SeedCounts& counts,
                    const std::function<void(const QString&)>& progress)
        : m_connection(connection)
        , m_sql(flavourFor(connection.backend()))
        , m_counts(counts)
        , m_roles(counts.roles > 0 ? counts.roles
                                   : int((counts.rights + counts.menuEntries - 1) /
                                         std::max(1, counts.menuEntries)))
        , m_rightsPerRole(m_roles > 0 ? (counts.rights + m_roles - 1) / m_roles : 0)
        , m_progress(progress) {
        if (m_rightsPerRole > counts.menuEntries)
            throw std::invalid_argument("Each role would hold more rights than there are menu "
                                        "entries");
    }

    void run();

private:
    void prepareNumbering();
    void addMenuRoot();
    void addMenuEntries();
    void addRoles();
    void addRights();
    void addUsers();
    void addMemberships();
    void addLoginLog();
    void addMenuUseLog();
    void addKeyDataLog();

    void fill(const QString& table, qint64 rows, const QList<Column>& columns);
    void report(const QString& line) const;
    qint64 countStartingWith(const QString& table, const QString& column, const QString& prefix);

    QString joined(std::initializer_list<QString> parts) const;
    QString numberedKey(const QString& prefix, const QString& number) const;
    QString userCode(const QString& offsetInRun) const;
    QString roleKey(const QString& number) const { return numberedKey(m_rolePrefix, number); }
    QString entryKey(const QString& number) const { return numberedKey(m_entryPrefix, number); }
    QString logKey(const QString& number) const { return numberedKey(m_logPrefix, number); }
    QString minutesAgo(const QString& minutes) const { return m_sql.minutesBefore(m_now, minutes); }

    Connection& m_connection;
    const SqlFlavour& m_sql;
    const SeedCounts m_counts;
    const int m_roles;
    const int m_rightsPerRole;
    const std::function<void(const QString&)>& m_progress;

    // Roles and menu entries of this run get keys made of a random prefix and their number, so
    // that rights and log rows can name them by arithmetic on i instead of joins.
    QString m_rolePrefix;
    QString m_entryPrefix;
    // Log rows too: ascending keys append to the key index instead of scattering over it.
    QString m_logPrefix;
    QString m_now;
    QString m_menuRootKey;
    // Generated codes continue after those of earlier runs, keeping sUserID unique.
    qint64 m_firstUser = 0;
    qint64 m_firstRole = 0;
    int m_userDigits = 5;
};

void BenchmarkSeeder::run() {
    QElapsedTimer timer;
    timer.start();
    if (m_connection.backend() == Backend::SQLite) {
        // The logs' indexes outgrow SQLite's small default page cache at once, and every page
        // that spills goes to the write-ahead log again and again: give this run 256 MB.
        m_connection.execute(QStringLiteral("PRAGMA cache_size = -262144"));
    }
    qz::db::Transaction transaction(m_connection);
    prepareNumbering();
    addMenuRoot();
    addMenuEntries();
    addRoles();
    addRights();
    addUsers();
    addMemberships();
    addLoginLog();
    addMenuUseLog();
    addKeyDataLog();
    transaction.commit();
    report(QStringLiteral("Committed; %1 s in all").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
}

void BenchmarkSeeder::prepareNumbering() {
    // "{XXXXXXXX-XXXX-XXXX-XXXX-": the 12 digits of the last group are the row number.
    m_rolePrefix = qz::db::newRandomGuid().left(25);
    m_entryPrefix = qz::db::newRandomGuid().left(25);
    m_logPrefix = qz::db::newRandomGuid().left(25);
    m_now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_firstUser = countStartingWith(QStringLiteral("smUser"), QStringLiteral("sUserID"),
                                    QStringLiteral("user"));
    m_firstRole = countStartingWith(QStringLiteral("smRole"), QStringLiteral("sRoleID"),
                                    QStringLiteral("benchrole"));
    m_userDigits = std::max(5, digitsOf(m_firstUser + m_counts.users));
}

// The generated entries hang under one new top-level entry, placed after the existing ones.
void BenchmarkSeeder::addMenuRoot() {
    const qz::db::Params topLevel{{"parent", EmptyKey}};
    const qint64 existing =
        m_connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM smControl WHERE sControlType = "
                                   "'MainMenu' AND usmControlGUID = :parent"),
                    topLevel)
            .toLongLong();
    m_menuRootKey = qz::db::newSequentialGuid();
    m_connection.execute(
        QStringLiteral("INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlCode, "
                       "sControlName, sControlCaption, iFormShowModel, iMenuOrder, sCreator) "
                       "VALUES (:uGUID, :parent, 'MainMenu', 'BENCH', :caption, :caption, 0, "
                       ":order, :creator)"),
        {{"uGUID", m_menuRootKey},
         {"parent", EmptyKey},
         {"caption", QStringLiteral("性能测试菜单")},
         {"order", existing + 1},
         {"creator", Creator}});
    report(QStringLiteral("smControl: top-level entry %1").arg(m_menuRootKey));
}

void BenchmarkSeeder::addMenuEntries() {
    const int digits = std::max(6, digitsOf(m_counts.menuEntries));
    const QString number = m_sql.padded(QStringLiteral("i"), digits);
    const QString caption = joined({m_sql.unicodeLiteral(QStringLiteral("测试菜单")), number});
    // Branches of 500 with sections of 50, so that deep paths and large subtrees exist.
    const QString parent =
        QStringLiteral("CASE WHEN (i - 1) % 500 = 0 THEN ") + quoted(m_menuRootKey) +
        QStringLiteral(" WHEN (i - 1) % 50 = 0 THEN ") +
        entryKey(QStringLiteral("((i - 1) / 500) * 500 + 1")) + QStringLiteral(" ELSE ") +
        entryKey(QStringLiteral("((i - 1) / 50) * 50 + 1")) + QStringLiteral(" END");
    fill(QStringLiteral("smControl"), m_counts.menuEntries,
         {{"uGUID", entryKey(QStringLiteral("i"))},
          {"usmControlGUID", parent},
          {"sControlType", quoted(QStringLiteral("MainMenu"))},
          {"sControlCode", joined({quoted(QStringLiteral("BM")), number})},
          {"sControlName", caption},
          {"sControlCaption", caption},
          {"iFormShowModel", QStringLiteral("0")},
          {"iMenuOrder", QStringLiteral("i")},
          {"sCreator", quoted(Creator)}});
}

void BenchmarkSeeder::addRoles() {
    const QString number = m_sql.padded(QStringLiteral("i + ") + QString::number(m_firstRole),
                                        std::max(2, digitsOf(m_firstRole + m_roles)));
    fill(QStringLiteral("smRole"), m_roles,
         {{"uGUID", roleKey(QStringLiteral("i"))},
          {"sRoleID", joined({quoted(QStringLiteral("benchrole")), number})},
          {"sRoleName", joined({m_sql.unicodeLiteral(QStringLiteral("测试权限组")), number})},
          {"sRemark", m_sql.unicodeLiteral(QStringLiteral("性能测试生成"))}});
}

// Right i pairs role (i - 1) / perRole + 1 with entry (i - 1) % entries + 1: every role holds a
// run of distinct entries, and the total grows linearly with the scale.
void BenchmarkSeeder::addRights() {
    const QString entries = QString::number(m_counts.menuEntries);
    const QString perRole = QString::number(m_rightsPerRole);
    fill(QStringLiteral("smRoleRight"), m_counts.rights,
         {{"uGUID", m_sql.newGuid},
          {"usmRoleGUID",
           roleKey(QStringLiteral("((i - 1) / ") + perRole + QStringLiteral(") + 1"))},
          {"usmControlGUID",
           entryKey(QStringLiteral("((i - 1) % ") + entries + QStringLiteral(") + 1"))}});
}

void BenchmarkSeeder::addUsers() {
    const QString number =
        m_sql.padded(QStringLiteral("i + ") + QString::number(m_firstUser), m_userDigits);
    const QString password = qz::common::ScrambleText(BenchPassword, PasswordKey, true);
    fill(QStringLiteral("smUser"), m_counts.users,
         {{"uGUID", m_sql.newGuid},
          {"sUserID", userCode(QStringLiteral("i"))},
          {"sUserName", joined({m_sql.unicodeLiteral(QStringLiteral("测试用户")), number})},
          {"sPassWord", quoted(password)},
          {"iUserType", QStringLiteral("0")},
          {"bUsable", QStringLiteral("1")},
          {"sMobileNo",
           joined({quoted(QStringLiteral("139")),
                   m_sql.padded(QStringLiteral("i + ") + QString::number(m_firstUser), 8)})},
          {"bDesignReport", QStringLiteral("0")},
          {"bAllowExport", QStringLiteral("1")},
          {"sCreator", quoted(Creator)}});
}

// Each generated user joins one generated role, round robin.
void BenchmarkSeeder::addMemberships() {
    const QString roles = QString::number(m_roles);
    fill(QStringLiteral("smUserRoleRelation"), m_counts.users,
         {{"uGUID", m_sql.newGuid},
          {"sUserID", userCode(QStringLiteral("i"))},
          {"usmRoleGUID",
           roleKey(QStringLiteral("((i - 1) % ") + roles + QStringLiteral(") + 1"))}});
}

// Sessions last 30 minutes, entries stay open 20. The two logs share the key prefix: login rows
// take the numbers 1..n, menu-use rows the numbers after them.
void BenchmarkSeeder::addLoginLog() {
    const QString minute = QStringLiteral("(i % ") + QString::number(MinutesPerYear) + u')';
    const QString user =
        QStringLiteral("((i - 1) % ") + QString::number(m_counts.users) + QStringLiteral(") + 1");
    fill(QStringLiteral("smLogLogin"), m_counts.loginLogRows,
         {{"uGUID", logKey(QStringLiteral("i"))},
          {"sUserID", userCode(user)},
          {"sComputerName",
           joined({quoted(QStringLiteral("PC-")), m_sql.padded(QStringLiteral("i % 500"), 3)})},
          {"sIPAddress",
           joined({quoted(QStringLiteral("10.8.")), m_sql.asText(QStringLiteral("(i / 250) % 250")),
                   quoted(QStringLiteral(".")), m_sql.asText(QStringLiteral("(i % 250) + 1"))})},
          {"tLogintime", minutesAgo(minute + QStringLiteral(" + 30"))},
          {"tLogoutTime", minutesAgo(minute)}});
}

void BenchmarkSeeder::addMenuUseLog() {
    const QString minute = QStringLiteral("(i % ") + QString::number(MinutesPerYear) + u')';
    const QString user =
        QStringLiteral("(i % ") + QString::number(m_counts.users) + QStringLiteral(") + 1");
    const QString entry = QStringLiteral("((i - 1) % ") + QString::number(m_counts.menuEntries) +
                          QStringLiteral(") + 1");
    fill(QStringLiteral("smLogMenuUse"), m_counts.menuUseLogRows,
         {{"uGUID", logKey(QStringLiteral("i + ") + QString::number(m_counts.loginLogRows))},
          {"sUserID", userCode(user)},
          {"usmControlGUID", entryKey(entry)},
          {"tOpenTime", minutesAgo(minute + QStringLiteral(" + 20"))},
          {"tCloseTime", minutesAgo(minute)}});
}

// A change every 2.6 minutes on average over the year; the key numbers follow the other logs'.
void BenchmarkSeeder::addKeyDataLog() {
    const QString minute = QStringLiteral("(i % ") + QString::number(MinutesPerYear) + u')';
    const QString user =
        QStringLiteral("((i - 1) % ") + QString::number(m_counts.users) + QStringLiteral(") + 1");
    fill(
        QStringLiteral("smLogKeyDataUpdate"), m_counts.keyDataLogRows,
        {{"uGUID", logKey(QStringLiteral("i + ") +
                          QString::number(m_counts.loginLogRows + m_counts.menuUseLogRows))},
         {"sTableName", quoted(QStringLiteral("smUser"))},
         {"sFieldName", quoted(QStringLiteral("sUserName"))},
         {"sOperate", m_sql.unicodeLiteral(QStringLiteral("修改"))},
         {"sOldValue", joined({quoted(QStringLiteral("old ")), m_sql.asText(QStringLiteral("i"))})},
         {"sNewValue", joined({quoted(QStringLiteral("new ")), m_sql.asText(QStringLiteral("i"))})},
         {"sHostName",
          joined({quoted(QStringLiteral("PC-")), m_sql.padded(QStringLiteral("i % 500"), 3)})},
         {"sUserID", userCode(user)},
         {"tOperateTime", minutesAgo(minute)},
         {"sContent", joined({m_sql.unicodeLiteral(QStringLiteral("修改用户姓名 ")),
                              m_sql.asText(QStringLiteral("i"))})},
         {"sKeyFieldName", quoted(QStringLiteral("sUserID"))},
         {"sKeyFieldValue", userCode(user)}});
}

// One INSERT ... SELECT over the numbers 1..rows: the server makes every row itself. All
// values are written into the text (they are numbers, keys and hexadecimal made here), which
// also spares PostgreSQL from guessing the types of parameters in a select list.
void BenchmarkSeeder::fill(const QString& table, qint64 rows, const QList<Column>& columns) {
    if (rows <= 0)
        return;
    QStringList names;
    QStringList expressions;
    for (const Column& column : columns) {
        names.append(column.name);
        expressions.append(column.expression);
    }
    const QString sql = m_sql.numbersWith(rows) + QStringLiteral("INSERT INTO ") + table +
                        QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") SELECT ") + expressions.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + m_sql.numbersFrom(rows);
    QElapsedTimer timer;
    timer.start();
    report(QStringLiteral("%1: adding %2 rows").arg(table).arg(rows));
    m_connection.execute(sql);
    report(QStringLiteral("%1: %2 rows in %3 s")
               .arg(table)
               .arg(rows)
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
}

void BenchmarkSeeder::report(const QString& line) const {
    if (m_progress)
        m_progress(line);
}

qint64 BenchmarkSeeder::countStartingWith(const QString& table, const QString& column,
                                          const QString& prefix) {
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table +
                        QStringLiteral(" WHERE ") + column + QStringLiteral(" LIKE :pattern");
    return m_connection.scalar(sql, {{"pattern", QString(prefix + u'%')}}).toLongLong();
}

QString BenchmarkSeeder::joined(std::initializer_list<QString> parts) const {
    return QStringList(parts).join(m_sql.concat);
}

QString BenchmarkSeeder::numberedKey(const QString& prefix, const QString& number) const {
    return joined({quoted(prefix), m_sql.hex12(number), quoted(QStringLiteral("}"))});
}

// The code of the generated user with the given number within this run (1-based).
QString BenchmarkSeeder::userCode(const QString& offsetInRun) const {
    const QString number =
        QStringLiteral("(") + offsetInRun + QStringLiteral(") + ") + QString::number(m_firstUser);
    return joined({quoted(QStringLiteral("user")), m_sql.padded(number, m_userDigits)});
}

} // namespace

SeedCounts seedCountsForScale(int scale) {
    SeedCounts counts{1000 * scale, 2000 * scale, 20000 * scale, 1'000'000LL * scale,
                      1'000'000LL * scale};
    counts.keyDataLogRows = 200'000LL * scale;
    return counts;
}

SeedCounts seedBenchmarkData(qz::db::Connection& connection, int scale,
                             const std::function<void(const QString&)>& progress) {
    if (scale < 1)
        throw std::invalid_argument("The benchmark scale must be 1 or more");
    return seedBenchmarkData(connection, seedCountsForScale(scale), progress);
}

SeedCounts seedBenchmarkData(qz::db::Connection& connection, const SeedCounts& counts,
                             const std::function<void(const QString&)>& progress) {
    BenchmarkSeeder(connection, counts, progress).run();
    return counts;
}

} // namespace qz::demo
