#include "data/sqlservice/TgwxSQLService.h"

#include "data/options/TgwxFieldsOptions.h"
#include "data/options/TgwxSQLOptions.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/SqlText.h"
#include "platform/common/TextLines.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "platform/db/SchemaInfo.h"
#include "platform/db/ValueConversion.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <string_view>

namespace qz::data {

// Finds rows by key while the apply operations walk the cache: through one index of the key
// column when it holds text (a locate per key would make a save quadratic), else by locate.
class KeyFinder {
public:
    KeyFinder(db::RowCache& cache, const QString& keyField)
        : m_cache(cache)
        , m_keyField(keyField) {
        const int column = cache.indexOf(keyField);
        if (column < 0 || cache.column(column).type.id() != QMetaType::QString)
            return;
        m_indexed = true;
        m_guid = cache.column(column).typeLetter == 'u';
        m_rows = cache.visibleRowsByText(column);
    }

    // A key spelled as the index holds it is found as it is: the index holds GUIDs normalised
    // and upper-cased, which normalising and upper-casing the key would leave unchanged.
    bool go(const QString& key) {
        if (!m_indexed)
            return m_cache.locate(m_keyField, {key});
        auto found = m_rows.constFind(key);
        if (found == m_rows.cend() && m_guid)
            found = m_rows.constFind(db::normalizeGuidText(key).toUpper());
        return found != m_rows.cend() && m_cache.gotoBookmark(*found);
    }

private:
    db::RowCache& m_cache;
    QString m_keyField;
    bool m_indexed = false;
    bool m_guid = false;
    QHash<QString, db::RowCache::Bookmark> m_rows;
};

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

using common::isBlank;

const QLatin1String oldPrefix("OLD_");

// Strings, integers, flags, floats, dates and GUIDs are looked at by the required check; blobs and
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

// The remembered plans go too: they name columns of the cache, which an open replaces.
void TgwxSQLService::discardGenerated() {
    m_generatedInsert.clear();
    m_generatedUpdate.clear();
    m_insertTrims = {};
    m_updateTrims = {};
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
    const DeleteTarget target = deleteTarget();
    const QString executed = executedDelete(target);
    static const QStringList names{sqltext::KeyValueParameter};
    for (const QString& key : std::as_const(m_pending).deleted()) {
        const QVariant value(key);
        if (!runLogged(loggedDelete(target, key), executed, {names, {&value, 1}}))
            return false;
    }
    return true;
}

TgwxSQLService::DeleteTarget TgwxSQLService::deleteTarget() {
    TgwxFieldNames& names = *m_host->fieldsOptions().fieldNames();
    const bool mark = m_host->deleteType() == ISqlServiceHost::DeleteType::Mark;
    return {m_host->sqlOptions().tableName(), mark ? names.usableFieldName() : QString(),
            names.guidFieldName(), mark};
}

// The log shows the key as a literal; the statement runs with the key bound, so one prepared
// statement serves every key.
QString TgwxSQLService::loggedDelete(const DeleteTarget& target, const QString& key) {
    return target.mark
               ? sqltext::markDeletedByKey(target.table, target.usableField, target.keyField, key)
               : sqltext::deleteByKey(target.table, target.keyField, key);
}

QString TgwxSQLService::executedDelete(const DeleteTarget& target) {
    return target.mark ? sqltext::markDeletedByKeyParameter(target.table, target.usableField,
                                                            target.keyField)
                       : sqltext::deleteByKeyParameter(target.table, target.keyField);
}

bool TgwxSQLService::ApplyInserts() {
    RelationSyncOff syncOff(*m_host);
    m_host->BeforeUpdateInsert(m_pending.inserted());
    const bool ok = m_host->isEditingRow() ? insertCurrentRow(true) : applyInsertedKeys();
    if (ok)
        m_host->saveDetails();
    return ok;
}

// An INSERT's parameter takes the value of the field of its name; an inserted row holds no
// originals, so the old value only stands in for a missing one.
bool TgwxSQLService::insertCurrentRow(bool execute) {
    const PlanPtr plan = trimmedInsert();
    if (plan->text.isEmpty())
        return true;
    const db::RowCache& cache = m_host->rowCache();
    QVarLengthArray<QVariant, 16> values;
    for (const int column : plan->columns) {
        if (column < 0) {
            values.append(QVariant());
            continue;
        }
        const QVariant& value = cache.value(column);
        values.append(value.isValid() ? value : cache.oldValue(column));
    }
    return run(*plan, values, execute);
}

TgwxSQLService::Trims& TgwxSQLService::insertTrims() {
    const QString insert = GetInsertSQL();
    if (!m_insertTrims.whole || m_insertTrims.statement != insert) {
        m_insertTrims = {};
        m_insertTrims.statement = insert;
        m_insertTrims.whole = makePlan(insert, PlanKind::Insert);
        m_insertTrims.positions = m_insertTrims.whole->names;
        m_insertTrims.columns = m_insertTrims.whole->columns;
    }
    return m_insertTrims;
}

// The INSERT trimmed to the current row. Rows with nulls in the same places share one trimmed
// text, so it is remembered by the pattern of present values.
TgwxSQLService::PlanPtr TgwxSQLService::trimmedInsert() {
    const db::RowCache& cache = m_host->rowCache();
    const Trims& trims = insertTrims();
    m_pattern.resize(trims.columns.size());
    for (qsizetype i = 0; i < trims.columns.size(); ++i) {
        const int column = trims.columns[i];
        m_pattern[i] = column >= 0 && !cache.isNull(column) ? '1' : '0';
    }
    if (const auto found = trims.byPattern.constFind(m_pattern); found != trims.byPattern.cend())
        return *found;
    bool cacheable = true;
    const QString trimmed = sqltext::trimInsert(trims.statement, [&](const QString& parameter) {
        cacheable = cacheable && trims.positions.contains(parameter, Qt::CaseInsensitive);
        const int column = cache.indexOf(parameter);
        return column >= 0 && !cache.isNull(column);
    });
    PlanPtr plan = makePlan(trimmed, PlanKind::Insert);
    if (cacheable)
        remember(m_insertTrims.byPattern, m_pattern, plan);
    return plan;
}

bool TgwxSQLService::applyInsertedKeys() {
    CacheWalk walk(*m_host);
    KeyFinder finder = keyFinder();
    bool ok = true;
    for (const QString& key : std::as_const(m_pending).inserted()) {
        if (finder.go(key))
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

// An UPDATE's "OLD_name" parameter, like any other, takes the current value of the field it
// names. The cache holds a value for every field of a stored row, so there is no unassigned
// value to fall back from: a field the user cleared is null and is written as null.
bool TgwxSQLService::updateCurrentRow(const TModifyFields* record) {
    if (!hasChanges(record))
        return true;
    const PlanPtr plan = updatePlan(record);
    if (isBlank(plan->text))
        return true;
    const db::RowCache& cache = m_host->rowCache();
    QVarLengthArray<QVariant, 16> values;
    for (const int column : plan->columns)
        values.append(column >= 0 ? cache.value(column) : QVariant());
    return run(*plan, values);
}

bool TgwxSQLService::applyModifiedKeys() {
    CacheWalk walk(*m_host);
    KeyFinder finder = keyFinder();
    bool ok = true;
    for (const ModifiedKey& entry : std::as_const(m_pending).modified()) {
        if (finder.go(entry.key) && hasChanges(entry.fields.get()))
            ok = updateCurrentRow(entry.fields.get());
    }
    return ok;
}

namespace {

// Whether the change record's entries are named as `names`; the entries of all records share
// their names with the snapshot, so the texts are mostly the same strings.
bool namedAs(const QList<TModifyField>& entries, const QStringList& names) {
    if (entries.size() != names.size())
        return false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries[i].name.isSharedWith(names[i]) && entries[i].name != names[i])
            return false;
    }
    return true;
}

} // namespace

// The UPDATE trimmed to the changed fields of the record, remembered by the pattern of changed
// entries.
TgwxSQLService::PlanPtr TgwxSQLService::updatePlan(const TModifyFields* record) {
    const QString statement = GetModifySQL();
    Trims& trims = m_updateTrims;
    if (trims.statement != statement || !trims.whole) {
        trims = {};
        trims.statement = statement;
        trims.whole = makePlan(statement, PlanKind::Update);
    }
    if (!record || m_host->updateAllFields())
        return trims.whole;
    const QList<TModifyField>& entries = record->entries();
    if (!namedAs(entries, trims.positions)) {
        trims.byPattern.clear();
        trims.positions.clear();
        for (const TModifyField& entry : entries)
            trims.positions.append(entry.name);
    }
    m_pattern.resize(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        m_pattern[i] = entries[i].changed ? '1' : '0';
    if (const auto found = trims.byPattern.constFind(m_pattern); found != trims.byPattern.cend())
        return *found;
    PlanPtr plan =
        makePlan(sqltext::trimUpdate(statement, record->unchangedNames()), PlanKind::Update);
    remember(trims.byPattern, m_pattern, plan);
    return plan;
}

TgwxSQLService::PlanPtr TgwxSQLService::makePlan(const QString& statement, PlanKind kind) {
    const db::RowCache& cache = m_host->rowCache();
    auto plan = std::make_shared<StatementPlan>();
    plan->text = statement;
    plan->names = parameterNames(statement);
    for (const QString& name : std::as_const(plan->names)) {
        const bool old =
            kind == PlanKind::Update && name.startsWith(oldPrefix, Qt::CaseInsensitive);
        plan->columns.append(cache.indexOf(old ? name.mid(oldPrefix.size()) : name));
    }
    plan->log = StatementLogFormat(statement, plan->names);
    return plan;
}

void TgwxSQLService::remember(QHash<QByteArray, PlanPtr>& cache, const QByteArray& pattern,
                              const PlanPtr& plan) {
    if (cache.size() >= TextCacheLimit)
        cache.clear();
    cache.insert(pattern, plan);
}

KeyFinder TgwxSQLService::keyFinder() {
    return KeyFinder(m_host->rowCache(), m_host->fieldsOptions().fieldNames()->guidFieldName());
}

bool TgwxSQLService::run(const StatementPlan& plan, std::span<const QVariant> values,
                         bool execute) {
    return runLogged(plan.log.format(values), plan.text, {plan.names, values}, execute);
}

bool TgwxSQLService::runLogged(const QString& logLine, const QString& statement,
                               const db::ParamList& parameters, bool execute) {
    sqlLog().AddLog(logLine);
    if (!execute)
        return false;
    const int rows = m_host->connection().executeList(statement, parameters);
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

bool TgwxSQLService::hasRequiredFields() {
    if (!m_host->isOpen())
        return false;
    db::RowCache& cache = m_host->rowCache();
    for (int column = 0; column < cache.columnCount(); ++column) {
        const db::CacheColumn& description = cache.column(column);
        if (description.tag == db::RequiredTag && description.canModify)
            return true;
    }
    return false;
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
