#include "sqlservice/TgwxSQLService.h"

#include "db/Connection.h"
#include "db/RowCache.h"
#include "db/SchemaInfo.h"
#include "options/TgwxFieldsOptions.h"
#include "options/TgwxSQLOptions.h"
#include "sqllog/SqlLog.h"
#include "sqlservice/SqlText.h"

#include <QRegularExpression>
#include <string_view>

namespace qz::data {

namespace {

// Relation synchronisation stays off while the guard lives.
class RelationSyncOff {
public:
    explicit RelationSyncOff(ISqlServiceHost& host)
        : m_host(host) {
        m_host.setRelationSync(false);
    }
    ~RelationSyncOff() { m_host.setRelationSync(true); }
    RelationSyncOff(const RelationSyncOff&) = delete;
    RelationSyncOff& operator=(const RelationSyncOff&) = delete;

private:
    ISqlServiceHost& m_host;
};

// While the cache is walked: controls detached, no filter; afterwards the filter, the cursor and
// the controls are back.
class CacheWalk {
public:
    explicit CacheWalk(ISqlServiceHost& host)
        : m_host(host)
        , m_filter(host.rowCache().filter())
        , m_row(host.rowCache().bookmark()) {
        m_host.detachControls();
        if (!m_filter.isEmpty())
            m_host.rowCache().setFilter({});
    }
    ~CacheWalk() {
        db::RowCache& cache = m_host.rowCache();
        if (!m_filter.isEmpty())
            cache.setFilter(m_filter);
        if (m_row != db::RowCache::NoBookmark)
            cache.gotoBookmark(m_row);
        m_host.attachControls();
    }
    CacheWalk(const CacheWalk&) = delete;
    CacheWalk& operator=(const CacheWalk&) = delete;

private:
    ISqlServiceHost& m_host;
    QString m_filter;
    db::RowCache::Bookmark m_row;
};

// The names of the ":name" markers of a statement, each once, in order of appearance.
QStringList parameterNames(const QString& statement) {
    static const QRegularExpression marker(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    QStringList names;
    for (const auto& match : marker.globalMatch(statement)) {
        const QString name = match.captured(1);
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

const QLatin1String oldPrefix("OLD_");

// Strings, integers, flags, floats, dates and GUIDs take part in the required check; blobs and
// untyped columns do not.
bool isCheckedKind(const db::Field& field) {
    const char letter = field.typeLetter();
    if (letter != 0 && std::string_view("sibtfu").find(letter) != std::string_view::npos)
        return true;
    switch (field.type().id()) {
    case QMetaType::QString:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUuid:
        return true;
    default:
        return false;
    }
}

// A required field of a checked kind whose text is blank and that is not exempt.
bool isBlankRequired(const db::Field& field, const QStringList& exempt) {
    if (!field.canModify() || field.tag() != db::RequiredTag || !isCheckedKind(field))
        return false;
    return field.value().toString().trimmed().isEmpty() &&
           !exempt.contains(field.name(), Qt::CaseInsensitive);
}

} // namespace

TgwxSQLService::TgwxSQLService(ISqlServiceHost& host, QObject* parent)
    : QObject(parent)
    , m_host(&host) {}

QString TgwxSQLService::GetInsertSQL() {
    const QString given = m_host->sqlOptions().insertSqlText();
    if (!isBlank(given))
        return given;
    if (m_generatedInsert.isEmpty())
        generate();
    return m_generatedInsert;
}

QString TgwxSQLService::GetModifySQL() {
    const QString given = m_host->sqlOptions().modifySqlText();
    if (!isBlank(given))
        return given;
    if (m_generatedUpdate.isEmpty())
        generate();
    return m_generatedUpdate;
}

void TgwxSQLService::discardGenerated() {
    m_generatedInsert.clear();
    m_generatedUpdate.clear();
}

void TgwxSQLService::generate() {
    const QString table = m_host->sqlOptions().tableName();
    if (table.isEmpty())
        return;
    const QStringList columns = generatedColumns();
    if (columns.isEmpty())
        return;
    const QString key = m_host->fieldsOptions().findKeyField().value_or(columns.first());
    m_generatedInsert = sqltext::generateInsert(table, columns);
    m_generatedUpdate = sqltext::generateUpdate(table, columns, key);
}

QStringList TgwxSQLService::generatedColumns() {
    QStringList columns = m_host->fieldsOptions().updateFields();
    columns.removeIf([](const QString& name) { return isBlank(name); });
    if (columns.isEmpty()) {
        const QString table = m_host->sqlOptions().tableName();
        columns = m_host->connection().schema().table(table).writableColumns;
    }
    if (m_host->isOpen()) {
        const db::RowCache& cache = m_host->rowCache();
        columns.removeIf([&](const QString& name) { return cache.indexOf(name.trimmed()) < 0; });
    }
    for (QString& name : columns)
        name = name.trimmed();
    return columns;
}

bool TgwxSQLService::ApplyDeletes() {
    RelationSyncOff syncOff(*m_host);
    m_host->BeforeUpdateDelete(m_pending.deleted());
    for (const QString& key : m_pending.deleted()) {
        if (!run(deleteStatement(key), {}))
            return false;
    }
    return true;
}

QString TgwxSQLService::deleteStatement(const QString& key) {
    const QString table = m_host->sqlOptions().tableName();
    TgwxFieldNames& names = *m_host->fieldsOptions().fieldNames();
    if (m_host->deleteType() == ISqlServiceHost::DeleteType::Mark)
        return sqltext::markDeletedByKey(table, names.usableFieldName(), names.guidFieldName(),
                                         key);
    return sqltext::deleteByKey(table, names.guidFieldName(), key);
}

bool TgwxSQLService::ApplyInserts() {
    RelationSyncOff syncOff(*m_host);
    m_host->BeforeUpdateInsert(m_pending.inserted());
    const bool ok = m_host->isEditingRow() ? insertCurrentRow(true) : applyInsertedKeys();
    if (ok)
        m_host->saveDetails();
    return ok;
}

bool TgwxSQLService::insertCurrentRow(bool execute) {
    const db::RowCache& cache = m_host->rowCache();
    const QString statement = sqltext::trimInsert(GetInsertSQL(), [&](const QString& parameter) {
        const int column = cache.indexOf(parameter);
        return column >= 0 && !cache.isNull(column);
    });
    if (statement.isEmpty())
        return true;
    return run(statement, insertParameters(statement), execute);
}

bool TgwxSQLService::applyInsertedKeys() {
    CacheWalk walk(*m_host);
    bool ok = true;
    for (const QString& key : m_pending.inserted()) {
        if (locateKey(key))
            ok = insertCurrentRow(ok) && ok;
    }
    return ok;
}

bool TgwxSQLService::ApplyModifies() {
    RelationSyncOff syncOff(*m_host);
    m_host->BeforeUpdateModify(m_pending.modified());
    const bool ok = m_host->isEditingRow() ? updateCurrentRow(firstRecord()) : applyModifiedKeys();
    if (ok)
        m_host->saveDetails();
    return ok;
}

const TModifyFields* TgwxSQLService::firstRecord() const {
    const ModifiedKeyList& keys = m_pending.modified();
    return keys.empty() ? nullptr : keys.front().fields.get();
}

bool TgwxSQLService::updateCurrentRow(const TModifyFields* record) {
    if (!hasChanges(record))
        return true;
    const QString statement = updateFor(record);
    if (isBlank(statement))
        return true;
    return run(statement, updateParameters(statement));
}

bool TgwxSQLService::applyModifiedKeys() {
    CacheWalk walk(*m_host);
    bool ok = true;
    for (const ModifiedKey& entry : m_pending.modified()) {
        if (locateKey(entry.key) && hasChanges(entry.fields.get()))
            ok = updateCurrentRow(entry.fields.get());
    }
    return ok;
}

QString TgwxSQLService::updateFor(const TModifyFields* record) {
    const QString statement = GetModifySQL();
    if (!record || m_host->updateAllFields())
        return statement;
    return sqltext::trimUpdate(statement, record->unchangedNames());
}

bool TgwxSQLService::locateKey(const QString& key) {
    const QString guid = m_host->fieldsOptions().fieldNames()->guidFieldName();
    return m_host->rowCache().locate(guid, {key});
}

// An INSERT's parameter takes the value of the field of its name; an inserted row holds no
// originals, so the old value only stands in for a missing one.
QVariantMap TgwxSQLService::insertParameters(const QString& statement) {
    const db::RowCache& cache = m_host->rowCache();
    QVariantMap parameters;
    for (const QString& name : parameterNames(statement)) {
        const int column = cache.indexOf(name);
        if (column < 0) {
            parameters.insert(name, QVariant());
            continue;
        }
        const QVariant& value = cache.value(column);
        parameters.insert(name, value.isValid() ? value : cache.oldValue(column));
    }
    return parameters;
}

// An UPDATE's "OLD_name" parameter takes the current value of field name; any other parameter
// the field's value, falling back to the original while the value is missing.
QVariantMap TgwxSQLService::updateParameters(const QString& statement) {
    const db::RowCache& cache = m_host->rowCache();
    QVariantMap parameters;
    for (const QString& name : parameterNames(statement)) {
        const bool old = name.startsWith(oldPrefix, Qt::CaseInsensitive);
        const int column = cache.indexOf(old ? name.mid(oldPrefix.size()) : name);
        QVariant value;
        if (column >= 0)
            value =
                old || cache.value(column).isValid() ? cache.value(column) : cache.oldValue(column);
        parameters.insert(name, value);
    }
    return parameters;
}

bool TgwxSQLService::run(const QString& statement, const QVariantMap& parameters, bool execute) {
    sqlLog().AddLog(FormatSQLForLog(statement, parameters));
    if (!execute)
        return false;
    const int rows = m_host->connection().execute(statement, parameters);
    sqlLog().CompleteLog();
    return rows != -1;
}

void TgwxSQLService::CheckNotNullFields(db::RowCache& source) {
    if (!rowNeedsCheck())
        return;
    const QStringList exempt = m_host->fieldsOptions().canNullFields();
    for (int column = 0; column < source.columnCount(); ++column) {
        const db::Field field = source.field(column);
        if (!isBlankRequired(field, exempt))
            continue;
        const QString caption = m_host->captionForField(field.name());
        if (!caption.isEmpty())
            throw RequiredFieldError(caption);
    }
}

bool TgwxSQLService::rowNeedsCheck() {
    if (!m_host->isOpen())
        return false;
    db::RowCache& cache = m_host->rowCache();
    if (cache.isEmpty() && !m_host->isEditingRow())
        return false;
    const db::RowStatus status = cache.status();
    return status == db::RowStatus::Inserted || status == db::RowStatus::Modified;
}

QStringList TgwxSQLService::GetWritableColumns(const QString& table) {
    return m_host->connection().schema().table(table).writableColumns;
}

QStringList TgwxSQLService::GetNotNullColumns(const QString& table) {
    return m_host->connection().schema().table(table).notNullColumns;
}

} // namespace qz::data
