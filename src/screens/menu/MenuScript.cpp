/*
 * Builds scripts that install one menu entry, and the rows it depends on, in another database.
 * menuEntryRows reads the rows from the live database through ScriptBuilder, putting the form
 * class first and the ancestors from the top down before the entry. scriptLines turns each row
 * into a guarded insert for the chosen backend, using scriptValue for the literals.
 * writeScriptFile encodes all the lines and then saves them in one step.
 */
#include "screens/menu/MenuScript.h"

#include "platform/codec/GbkCodec.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/db/SequentialGuid.h"
#include "platform/db/ValueConversion.h"

#include <QDateTime>
#include <QSaveFile>

namespace qz::screens::menu {

namespace {

// Doubles each single quote and wraps the text in quotes, so it's becomes 'it''s'.
QString quoted(QString text) {
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Keys are compared in this form, so spacing and letter case do not make two keys differ.
QString normal(const QString& key) {
    return key.trimmed().toUpper();
}

// The rows of a query as script fields, in the query's column order.
QList<QList<ScriptField>> rowsOf(db::Connection& connection, const QString& sql,
                                 const db::Params& params) {
    QList<QList<ScriptField>> rows;
    db::Result result = connection.query(sql, params);
    while (result.next()) {
        QList<ScriptField> fields;
        for (int column = 0; column < result.columnCount(); ++column)
            fields.append({result.columnName(column), result.value(column)});
        rows.append(fields);
    }
    return rows;
}

// Rows are collected in the order of the add calls, and that order is the order of the statements
// in the script.
class ScriptBuilder {
public:
    explicit ScriptBuilder(db::Connection& connection)
        : m_connection(connection) {}

    void add(const QString& table, const QString& sql, const QString& key) {
        add(table, sql, {{QStringLiteral("key"), key}});
    }
    void add(const QString& table, const QString& sql, const db::Params& params) {
        addRows(table, rowsOf(m_connection, sql, params));
    }
    void addRows(const QString& table, const QList<QList<ScriptField>>& rows) {
        for (const QList<ScriptField>& row : rows)
            m_rows.append({table, row});
    }
    QList<ScriptRow> rows() const { return m_rows; }

private:
    db::Connection& m_connection;
    QList<ScriptRow> m_rows;
};

const QString ControlRow =
    QStringLiteral("SELECT * FROM smControl WITH(NOLOCK) WHERE uGUID = :key");
const QString SystemRoleRights = QStringLiteral(
    "SELECT * FROM smRoleRight WITH(NOLOCK) WHERE usmControlGUID = :key AND usmRoleGUID = :role");

// The ancestors of an entry, nearest first; the walk ends at a missing row, at the entry itself
// and at a parent met before.
QStringList ancestorsOf(db::Connection& connection, const QString& entryKey,
                        const QString& firstParent) {
    QStringList ancestors;
    QString parent = firstParent;
    // The walk stops at an empty parent, at the entry's own key, and at a key already listed, so a
    // loop in the parent links cannot run forever. Example: E under P under G under the top level
    // gives [P, G].
    while (!parent.isEmpty() && normal(parent) != normal(entryKey) &&
           !ancestors.contains(normal(parent))) {
        ancestors.append(normal(parent));
        // The query leaves out a row that is its own parent, so such a row ends the walk instead
        // of repeating itself.
        parent = connection
                     .scalar(QStringLiteral("SELECT TOP 1 usmControlGUID FROM smControl "
                                            "WITH(NOLOCK) WHERE uGUID = :key AND "
                                            "usmControlGUID <> :key"),
                             {{QStringLiteral("key"), parent}})
                     .toString();
    }
    return ancestors;
}

} // namespace

QString scriptValue(const QString& column, const QVariant& value, ScriptDialect dialect) {
    // Example: a flag holding 1 is written -1 for SQL Server and 1 for the other backends, and
    // false is 0 everywhere.
    const QString truth =
        dialect == ScriptDialect::SqlServer ? QStringLiteral("-1") : QStringLiteral("1");
    // The column's type letter is tested first, so a "b" column holding an integer is still
    // written as a flag.
    if (db::typeLetterOf(column) == 'b' || value.typeId() == QMetaType::Bool)
        return value.toBool() ? truth : QStringLiteral("0");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // 'g' with 15 digits writes 0.1 as 0.1 and switches very large or small values to exponent
        // form.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return quoted(db::canonicalDateTimeText(value.toDateTime()));
    default:
        return quoted(value.toString());
    }
}

QStringList insertBlock(const QString& table, const QList<ScriptField>& fields) {
    QStringList columns;
    QStringList values;
    QString key;
    for (const auto& [column, value] : fields) {
        // uGUID is matched regardless of case to get the key for the IF NOT EXISTS test. Null
        // columns are then left out of the INSERT, so they get whatever the target gives an
        // omitted column.
        if (column.compare(QStringLiteral("uGUID"), Qt::CaseInsensitive) == 0)
            key = value.toString();
        if (value.isNull())
            continue;
        columns << column;
        values << scriptValue(column, value);
    }
    // A row with only null values yields no block at all rather than an empty INSERT.
    if (columns.isEmpty())
        return {};
    // GO ends the batch, so each row's IF block runs on its own.
    return {QStringLiteral("IF NOT EXISTS (SELECT * FROM %1 WITH(NOLOCK) WHERE uGUID = %2)")
                .arg(table, quoted(key)),
            QStringLiteral("BEGIN"),
            QStringLiteral("INSERT INTO %1 (%2)").arg(table, columns.join(u',')),
            QStringLiteral("VALUES (%1)").arg(values.join(u',')),
            QStringLiteral("END"),
            QStringLiteral("GO")};
}

QList<ScriptRow> menuEntryRows(db::Connection& connection, const QString& entryKey) {
    db::Result entry = connection.query(
        QStringLiteral("SELECT uGUID,usmControlGUID,usmFormClassGUID FROM smControl "
                       "WITH(NOLOCK) WHERE uGUID = :key"),
        {{QStringLiteral("key"), entryKey}});
    // An entry the database does not have stops the export before any row is collected.
    if (!entry.next())
        throw MenuScriptError(QStringLiteral("请确认菜单是否已经保存！"));
    // Column 2 is usmFormClassGUID and column 1 is usmControlGUID, following the order of the
    // SELECT above.
    const QString formClass = entry.value(2).toString();
    const QStringList ancestors = ancestorsOf(connection, entryKey, entry.value(1).toString());
    const QString systemRole =
        connection
            .scalar(QStringLiteral("SELECT TOP 1 B.usmRoleGUID FROM smUser A WITH(NOLOCK) JOIN "
                                   "smUserRoleRelation B WITH(NOLOCK) ON A.sUserID = B.sUserID "
                                   "WHERE A.sUserID = 'gwxsoft' AND A.bUsable = 1 "))
            .toString(); // empty without a system role: no rights are exported then

    ScriptBuilder script(connection);
    // An entry without a form class exports no file, class or parameter rows.
    if (!formClass.isEmpty()) {
        const QString file =
            connection
                .scalar(QStringLiteral("SELECT TOP 1 usmFileManageGUID FROM smFormClass "
                                       "WITH(NOLOCK) WHERE uGUID = :key"),
                        {{QStringLiteral("key"), formClass}})
                .toString();
        if (!file.isEmpty())
            // The file's bytes stay behind, and its time goes one day earlier, so that the
            // target's update check still fetches the file.
            script.add(QStringLiteral("smFileManage"),
                       QStringLiteral("SELECT uGUID,sFileName,sFileDescription,tFileTime-1 AS "
                                      "tFileTime,tUploadTime,sUploadMan,sRemark FROM smFileManage "
                                      "WITH(NOLOCK) WHERE uGUID = :key"),
                       file);
        script.add(QStringLiteral("smFormClass"),
                   QStringLiteral("SELECT * FROM smFormClass WITH(NOLOCK) WHERE uGUID = :key"),
                   formClass);
        script.add(QStringLiteral("smFormclassParameter"),
                   QStringLiteral("SELECT * FROM smFormclassParameter WITH(NOLOCK) WHERE "
                                  "usmFormClassGUID = :key"),
                   formClass);
    }
    // ancestorsOf lists the nearest ancestor first, so walking it backwards writes the top-level
    // ancestor first. Each parent row, with its rights, then precedes its children in the script.
    for (auto ancestor = ancestors.crbegin(); ancestor != ancestors.crend(); ++ancestor) {
        script.add(QStringLiteral("smControl"), ControlRow, *ancestor);
        script.add(QStringLiteral("smRoleRight"), SystemRoleRights,
                   {{QStringLiteral("key"), *ancestor}, {QStringLiteral("role"), systemRole}});
    }
    script.add(QStringLiteral("smControl"), ControlRow, entryKey);
    script.add(QStringLiteral("smControlParameterValue"),
               QStringLiteral("SELECT * FROM smControlParameterValue WITH(NOLOCK) WHERE "
                              "usmControlGUID = :key"),
               entryKey);
    // The entry's system-role rights come last, after its own row and parameter values.
    script.add(QStringLiteral("smRoleRight"), SystemRoleRights,
               {{QStringLiteral("key"), entryKey}, {QStringLiteral("role"), systemRole}});
    return script.rows();
}

QStringList scriptLines(const QList<ScriptRow>& rows, ScriptDialect dialect) {
    QStringList lines;
    for (const ScriptRow& row : rows) {
        // SQL Server rows become the six-line guarded blocks, which use scriptValue's default SQL
        // Server literals.
        if (dialect == ScriptDialect::SqlServer) {
            lines += insertBlock(row.table, row.fields);
            continue;
        }
        QStringList columns;
        QStringList values;
        for (const auto& [column, value] : row.fields)
            if (!value.isNull()) {
                columns << column;
                values << scriptValue(column, value, dialect);
            }
        if (columns.isEmpty())
            continue;
        const bool sqlite = dialect == ScriptDialect::SQLite;
        // Example: SQLite gives INSERT OR IGNORE INTO smControl (uGUID,sControlCode) VALUES
        // ('K','C'); PostgreSQL gives the plain INSERT followed by ON CONFLICT (uGUID) DO NOTHING.
        lines << QStringLiteral("INSERT %1INTO %2 (%3) VALUES (%4)%5;")
                     .arg(sqlite ? QStringLiteral("OR IGNORE ") : QString(), row.table,
                          columns.join(u','), values.join(u','),
                          sqlite ? QString() : QStringLiteral(" ON CONFLICT (uGUID) DO NOTHING"));
    }
    return lines;
}

QStringList menuEntryScript(db::Connection& connection, const QString& entryKey) {
    return scriptLines(menuEntryRows(connection, entryKey), ScriptDialect::SqlServer);
}

QString defaultScriptFileName(const QDate& today, const QString& caption) {
    // The parts are joined with no separator, and the caption is used as given.
    return QStringLiteral("DBUPDATE") + today.toString(QStringLiteral("yyyyMMdd")) + caption;
}

void writeScriptFile(const QString& path, const QStringList& lines) {
    // Every line is encoded before the file is opened, so a character GBK cannot hold leaves any
    // existing file as it was.
    QByteArray bytes;
    try {
        for (const QString& line : lines)
            bytes += codec::toGbk(line) + "\r\n";
    } catch (const std::runtime_error&) {
        throw MenuScriptError(QStringLiteral("脚本中有不能用 GBK 编码保存的字符"));
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or failed commit leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw MenuScriptError(QStringLiteral("不能写入文件 %1：%2").arg(path, file.errorString()));
}

} // namespace qz::screens::menu
