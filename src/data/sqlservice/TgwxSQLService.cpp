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

    bool go(const QString& key) {
        if (!m_indexed)
            return m_cache.locate(m_keyField, {key});
        const auto found = m_rows.constFind(m_guid ? db::normalizeGuidText(key).toUpper() : key);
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

void TgwxSQLService::discardGenerated() {
    m_generatedInsert.clear();
    m_generatedUpdate.clear();
    m_trimmedInserts.clear();
    m_trimmedUpdates.clear();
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
    for (const QString& key : std::as_const(m_pending).deleted()) {
        const DeleteStatement statement = deleteStatement(key);
        if (!runLogged(statement.logged, statement.executed, {{sqltext::KeyValueParameter, key}}))
            return false;
    }
    return true;
}

// The log shows the key as a literal; the statement runs with the key bound, so one prepared
// statement serves every key.
TgwxSQLService::DeleteStatement TgwxSQLService::deleteStatement(const QString& key) {
    const QString table = m_host->sqlOptions().tableName();
    TgwxFieldNames& names = *m_host->fieldsOptions().fieldNames();
    if (m_host->deleteType() == ISqlServiceHost::DeleteType::Mark) {
        const QString usable = names.usableFieldName();
        return {sqltext::markDeletedByKey(table, usable, names.guidFieldName(), key),
                sqltext::markDeletedByKeyParameter(table, usable, names.guidFieldName())};
    }
    return {sqltext::deleteByKey(table, names.guidFieldName(), key),
            sqltext::deleteByKeyParameter(table, names.guidFieldName())};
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
    const QString statement = trimmedInsert();
    if (statement.isEmpty())
        return true;
    return run(statement, insertParameters(statement), execute);
}

// The INSERT trimmed to the current row. Rows with nulls in the same places share one trimmed
// text, so it is remembered by the pattern of present values.
QString TgwxSQLService::trimmedInsert() {
    const db::RowCache& cache = m_host->rowCache();
    const QString insert = GetInsertSQL();
    const QStringList& names = parameterNamesOf(insert);
    QString& key = m_textKey; // kept for its room: built for every row
    key.resize(0);
    key += insert;
    key += QChar(0);
    for (const QString& name : names) {
        const int column = cache.indexOf(name);
        key += column >= 0 && !cache.isNull(column) ? u'1' : u'0';
    }
    if (const auto found = m_trimmedInserts.constFind(key); found != m_trimmedInserts.cend())
        return *found;
    bool cacheable = true;
    const QString trimmed = sqltext::trimInsert(insert, [&](const QString& parameter) {
        cacheable = cacheable && names.contains(parameter, Qt::CaseInsensitive);
        const int column = cache.indexOf(parameter);
        return column >= 0 && !cache.isNull(column);
    });
    if (cacheable)
        remember(m_trimmedInserts, key, trimmed);
    return trimmed;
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
    KeyFinder finder = keyFinder();
    bool ok = true;
    for (const ModifiedKey& entry : std::as_const(m_pending).modified()) {
        if (finder.go(entry.key) && hasChanges(entry.fields.get()))
            ok = updateCurrentRow(entry.fields.get());
    }
    return ok;
}

QString TgwxSQLService::updateFor(const TModifyFields* record) {
    const QString statement = GetModifySQL();
    if (!record || m_host->updateAllFields())
        return statement;
    QString& key = m_textKey; // kept for its room: built for every row
    key.resize(0);
    key += statement;
    for (const TModifyField& entry : record->entries()) {
        if (!entry.changed) {
            key += QChar(0);
            key += entry.name;
        }
    }
    if (const auto found = m_trimmedUpdates.constFind(key); found != m_trimmedUpdates.cend())
        return *found;
    const QString trimmed = sqltext::trimUpdate(statement, record->unchangedNames());
    remember(m_trimmedUpdates, key, trimmed);
    return trimmed;
}

const QStringList& TgwxSQLService::parameterNamesOf(const QString& statement) {
    auto found = m_parameterNames.find(statement);
    if (found == m_parameterNames.end()) {
        if (m_parameterNames.size() >= TextCacheLimit)
            m_parameterNames.clear();
        found = m_parameterNames.insert(statement, parameterNames(statement));
    }
    return *found;
}

void TgwxSQLService::remember(QHash<QString, QString>& cache, const QString& key,
                              const QString& text) {
    if (cache.size() >= TextCacheLimit)
        cache.clear();
    cache.insert(key, text);
}

KeyFinder TgwxSQLService::keyFinder() {
    return KeyFinder(m_host->rowCache(), m_host->fieldsOptions().fieldNames()->guidFieldName());
}

// An INSERT's parameter takes the value of the field of its name; an inserted row holds no
// originals, so the old value only stands in for a missing one.
QVariantMap TgwxSQLService::insertParameters(const QString& statement) {
    const db::RowCache& cache = m_host->rowCache();
    QVariantMap parameters;
    for (const QString& name : parameterNamesOf(statement)) {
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

// An UPDATE's "OLD_name" parameter, like any other, takes the current value of the field it
// names. The cache holds a value for every field of a stored row, so there is no unassigned
// value to fall back from: a field the user cleared is null and is written as null.
QVariantMap TgwxSQLService::updateParameters(const QString& statement) {
    const db::RowCache& cache = m_host->rowCache();
    QVariantMap parameters;
    for (const QString& name : parameterNamesOf(statement)) {
        const bool old = name.startsWith(oldPrefix, Qt::CaseInsensitive);
        const int column = cache.indexOf(old ? name.mid(oldPrefix.size()) : name);
        parameters.insert(name, column >= 0 ? cache.value(column) : QVariant());
    }
    return parameters;
}

bool TgwxSQLService::run(const QString& statement, const QVariantMap& parameters, bool execute) {
    return runLogged(FormatSQLForLog(statement, parameters), statement, parameters, execute);
}

bool TgwxSQLService::runLogged(const QString& logLine, const QString& statement,
                               const QVariantMap& parameters, bool execute) {
    sqlLog().AddLog(logLine);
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
