/*
 * Carries the dataset's editing life cycle over its row cache and its links outward. Append, Edit
 * and Cancel ask the Before events first (a refusal throws DataSetAbort), change m_state, then
 * send the change to the message target and relay it through the relations. m_pendingMessage marks
 * the command under way, so values written meanwhile by links and defaults do not count as the
 * user's. Field access goes through the cache by column name, and the options and SQL-service
 * hosts answer from the cache and the connection.
 */
#include "data/dataset/TgwxDataSet.h"

#include "data/fields/IFieldCaptionSource.h"
#include "data/sqlservice/SqlText.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"

#include <QScopeGuard>

namespace qz::data {

using namespace qz::messages;

TgwxDataSet::TgwxDataSet(QObject* owner)
    : TgwxDataSetEvents(owner)
    , oSQLOptions(*this, this)
    , oFieldsOptions(*this, oSQLOptions, this)
    , m_service(*this, this) {}

TgwxDataSet::~TgwxDataSet() = default;

// A closed dataset has no cache; this check keeps each such caller from dereferencing a null
// cache.
void TgwxDataSet::requireOpen(const char* operation) const {
    if (!m_cache)
        throw db::DbError(QStringLiteral("%1: the dataset is not open").arg(operation));
}

// Accept starts true, so an unbound event lets the step go on.
void TgwxDataSet::refuseUnless(const BeforeEvent& event, const char* abortText) {
    bool accept = true;
    if (event)
        event(*this, accept);
    if (!accept)
        throw DataSetAbort(QString::fromLatin1(abortText));
}

void TgwxDataSet::setState(State state) {
    m_state = state;
    raiseControlState();
}

// The controls are always notified, but AfterSetControlState cannot re-enter: a handler that
// changes the state again only notifies the controls. The scope guard clears the flag even when
// the handler throws.
void TgwxDataSet::raiseControlState() {
    m_notifier.notifyRow();
    if (m_inControlState || !AfterSetControlState)
        return;
    m_inControlState = true;
    const auto leave = qScopeGuard([this] { m_inControlState = false; });
    AfterSetControlState(*this);
}

// The parent counts only when it implements the interface.
IDataSetMessageTarget* TgwxDataSet::messageTarget() const {
    return m_target ? m_target : dynamic_cast<IDataSetMessageTarget*>(parent());
}

void TgwxDataSet::setRelationDataSource(QObject* source) {
    m_relationSource = source;
    m_relationSourceKnown = true;
}

// The target's answer, null included, is kept from the first call on; without a target nothing is
// kept, so a later call asks again.
QObject* TgwxDataSet::relationDataSource() const {
    if (!m_relationSourceKnown) {
        IDataSetMessageTarget* target = messageTarget();
        if (!target)
            return nullptr;
        m_relationSource = target->relationDataSource(const_cast<TgwxDataSet&>(*this));
        m_relationSourceKnown = true;
    }
    return m_relationSource;
}

// The second parameter carries the relation data source, the same object that commands must carry
// to be accepted.
void TgwxDataSet::sendDataSetMessage(quint32 number) {
    IDataSetMessageTarget* target = messageTarget();
    if (!target)
        return;
    TgwxMessage message{number, 0, TgwxMessage::objectParam(relationDataSource()), 0};
    target->sendAbout(*this, message);
}

// A grid detail's changes stay with it; a grid dataset only tells when batch editing begins and
// ends.
void TgwxDataSet::relayDataSetMessage(quint32 number) {
    IDataSetMessageTarget* target = messageTarget();
    // A dataset without a node still relays through its target; only a node that calls itself
    // exempt stops it.
    if (!target || (m_relations && m_relations->isRelayExempt()))
        return;
    if (DataSetEditType == detGrid && number != DSM_GRIDEDIT && number != DSM_GRIDBROWSE)
        return;
    TgwxMessage message{number, 0, TgwxMessage::objectParam(relationDataSource()), 0};
    target->relay(*this, message);
}

void TgwxDataSet::userMessage(const QString& key) {
    if (IDataSetMessageTarget* target = messageTarget())
        target->showUserMessage(key);
}

void TgwxDataSet::notifyMasterRelations(quint32 number) {
    if (!m_relations)
        return;
    TgwxMessage message{number, 0, TgwxMessage::objectParam(relationDataSource()), 0};
    m_relations->notifyMasterRelations(message);
}

// The link to the master first, so that the default values may depend on it.
void TgwxDataSet::fillNewRow(quint32 number) {
    if (!isEditingRow() || m_cache->isEmpty())
        return;
    if (number == DSM_APPEND)
        notifyMasterRelations(DSM_APPEND);
    if (IDataSetMessageTarget* target = messageTarget())
        target->setDefaultFieldValues(*this);
}

void TgwxDataSet::Append() {
    requireOpen("Append");
    // Posting first keeps a single row in editing at a time.
    if (isEditingRow())
        Post();
    if (isEditingRow())
        return; // the post was abandoned: its row stays current
    refuseUnless(BeforeAppend, "AbortInsert");
    // Set before the new row exists, so setFieldValue does not mark the link and default values as
    // unsaved.
    m_pendingMessage = DSM_APPEND;
    setDetailSync(false);
    m_cache->append();
    // Set directly rather than through setState, so raiseControlState is not run before the row is
    // filled.
    m_state = dsInsert;
    fillNewRow(DSM_APPEND);
    sendDataSetMessage(DSM_APPEND);
    relayDataSetMessage(DSM_APPEND);
    m_pendingMessage = 0;
    if (m_copying)
        fillFromCopyBuffer();
    Q_EMIT TgwxDataSetEvents::AfterInsert(this);
    // The cursor is on a new row: as after any move, the details follow it again (to no rows).
    afterScroll();
}

void TgwxDataSet::Edit() {
    requireOpen("Edit");
    if (isEditingRow())
        return;
    if (!m_cache->hasCurrent())
        throw db::DbError(QStringLiteral("Edit: no current row"));
    refuseUnless(BeforeEdit, "AbortEdit");
    m_pendingMessage = DSM_EDIT;
    // Lets Cancel undo the whole row through the cache when it held no earlier changes, instead of
    // writing values back.
    m_rowWasUnchanged = m_cache->status() == db::RowStatus::Unchanged;
    TModifyFields& snapshot = m_service.currentSnapshot();
    snapshot.SnapshotNames(*m_cache);
    snapshot.SnapshotValues(*m_cache);
    m_state = dsEdit;
    fillNewRow(DSM_EDIT);
    sendDataSetMessage(DSM_EDIT);
    relayDataSetMessage(DSM_EDIT);
    m_pendingMessage = 0;
    Q_EMIT TgwxDataSetEvents::AfterEdit(this);
    raiseControlState();
}

void TgwxDataSet::Cancel() {
    if (!isEditingRow())
        return;
    refuseUnless(BeforeCancel, "AbortCancel");
    const bool wasInsert = m_state == dsInsert;
    m_pendingMessage = wasInsert ? DSM_APPEND : DSM_EDIT;
    // Only an insert switches detail sync off; the details of an edited row keep following it.
    if (wasInsert && m_relations)
        setDetailSync(false);
    restoreEditedRow();
    m_service.currentSnapshot().Clear();
    m_state = dsBrowse;
    // The cancelled row was one source of unsaved work; pending rows in the SQL service are the
    // other, and decide the flag now.
    resetUnsaved();
    sendDataSetMessage(DSM_CANCEL);
    if (m_relations)
        m_relations->cancelDetailBatches();
    relayDataSetMessage(DSM_CANCEL);
    m_pendingMessage = 0;
    if (ShowHint)
        userMessage(QStringLiteral("CancelBatchSuccess"));
    Q_EMIT TgwxDataSetEvents::AfterCancel(this);
    // A cancelled insert leaves the cursor on another row, which the details follow again.
    if (wasInsert)
        afterScroll();
    else
        raiseControlState();
}

// An inserted row disappears; an edited row takes back the values it had when editing began.
void TgwxDataSet::restoreEditedRow() {
    // Otherwise only the fields that differ from the snapshot are written back: of columns 0..2
    // with only column 1 changed, one setValue runs.
    if (m_state == dsInsert || m_rowWasUnchanged) {
        m_cache->cancelRow();
        return;
    }
    const auto& entries = m_service.currentSnapshot().entries();
    for (int i = 0; i < entries.size(); ++i) {
        if (m_cache->value(i) != entries[i].original)
            m_cache->setValue(i, entries[i].original);
    }
}

QVariant TgwxDataSet::fieldValue(const QString& name) const {
    requireOpen("fieldValue");
    const int index = m_cache->indexOf(name);
    if (index < 0)
        throw db::DbError(QStringLiteral("Field not found: %1").arg(name));
    return m_cache->value(index);
}

void TgwxDataSet::setFieldValue(const QString& name, const QVariant& value) {
    requireOpen("setFieldValue");
    if (!isEditingRow())
        Edit();
    const int index = m_cache->indexOf(name);
    if (index < 0)
        throw db::DbError(QStringLiteral("Field not found: %1").arg(name));
    // Example: a null into a non-nullable Bool column stores false, into a non-nullable string
    // column an empty QString; nullable columns keep the null.
    const bool useDefault = value.isNull() && !IsColumnNullable(name);
    m_cache->setValue(index, useDefault ? nullDefaultFor(m_cache->column(index)) : value);
    // Carries the name as the cache spells it, not as the caller did.
    m_notifier.notifyField(m_cache->column(index).name);
    // Values written while a row is being set up (links, defaults, copies) are no work of the
    // user's yet.
    if (m_pendingMessage == 0 && !m_copying)
        markUnsaved();
}

bool TgwxDataSet::IsColumnNullable(const QString& name) const {
    const int index = m_cache ? m_cache->indexOf(name) : -1;
    return index >= 0 && m_cache->column(index).nullable;
}

bool TgwxDataSet::isEmpty() const {
    return !m_cache || m_cache->isEmpty();
}

QString TgwxDataSet::currentKey() const {
    // Empty when no key field is configured, the dataset is closed or no row is current.
    const std::optional<QString> key = oFieldsOptions.findKeyField();
    if (!key || !m_cache || !m_cache->hasCurrent())
        return {};
    return m_cache->value(m_cache->indexOf(*key)).toString();
}

void TgwxDataSet::AcceptCacheChanges() {
    if (!m_cache)
        return;
    // The editing row is kept as it stands, not posted: the state drops to browse, the cache
    // accepts every change and the pending keys go.
    if (isEditingRow())
        m_state = dsBrowse;
    m_cache->acceptChanges();
    m_service.ClearPending();
    m_unsavedChanges = false;
}

void TgwxDataSet::setInBatch(bool inBatch) {
    // Stored first so that the controls and the handler read the new value.
    m_inBatch = inBatch;
    raiseControlState();
    sendDataSetMessage(inBatch ? DSM_INBATCHON : DSM_INBATCHOFF);
    if (OnChangeInBatch)
        OnChangeInBatch(*this, inBatch);
}

void TgwxDataSet::Loaded() {
    vcl::Loadable::Loaded();
    oSQLOptions.applyLoadedDefaults();
    // Open runs only when Active was set during loading and a connection exists by now.
    if (m_activeWhenLoaded && hasConnection())
        Open();
}

QString TgwxDataSet::TrimInsertSQL(const QString& insert) const {
    return sqltext::trimInsert(insert, [this](const QString& parameter) {
        // A parameter's column stays only when the field exists, a row is current and its value
        // there is not null.
        const int column = m_cache ? m_cache->indexOf(parameter) : -1;
        return column >= 0 && m_cache->hasCurrent() && !m_cache->isNull(column);
    });
}

// The SQL service's hooks raise the published events; a handler may change the keys.

void TgwxDataSet::BeforeUpdateDelete(QStringList& keys) {
    Q_EMIT TgwxDataSetEvents::BeforeUpdateDelete(this, keys);
}

void TgwxDataSet::BeforeUpdateInsert(QStringList& keys) {
    Q_EMIT TgwxDataSetEvents::BeforeUpdateInsert(this, keys);
}

void TgwxDataSet::BeforeUpdateModify(ModifiedKeyList& entries) {
    // Without a handler the entries stay as they are; the round trip through keys would drop empty
    // and repeated keys.
    if (!isBound(&TgwxDataSetEvents::BeforeUpdateModify))
        return;
    QStringList keys = modifiedKeyTexts(entries);
    Q_EMIT TgwxDataSetEvents::BeforeUpdateModify(this, keys);
    entries = entriesForKeys(std::move(entries), keys);
}

// The form is the first owner that is a widget; a dataset without one looks among the
// components of its topmost owner.
QString TgwxDataSet::captionForField(const QString& fieldName) const {
    const QObject* owner = parent();
    // Stops at the first widget, or at the topmost owner when none is one.
    while (owner && !owner->isWidgetType() && owner->parent())
        owner = owner->parent();
    return captionOfBoundControl(owner, fieldName);
}

// IOptionsOwner

bool TgwxDataSet::hasField(const QString& name) const {
    return m_cache && m_cache->indexOf(name) >= 0;
}

QStringList TgwxDataSet::fieldNames() const {
    QStringList names;
    // In column order; empty when closed.
    for (int i = 0; m_cache && i < m_cache->columnCount(); ++i)
        names << m_cache->column(i).name;
    return names;
}

QStringList TgwxDataSet::notNullColumns(const QString& table) const {
    // Without a connection no column counts as required.
    if (!m_connection)
        return {};
    return m_connection->schema().table(table).notNullColumns;
}

void TgwxDataSet::setFieldTag(const QString& name, int tag) {
    const int index = m_cache ? m_cache->indexOf(name) : -1;
    if (index >= 0)
        m_cache->setTag(index, tag);
}

void TgwxDataSet::optionsChanged() {
    m_service.discardGenerated();
}

// ISqlServiceHost

// Every statement of the dataset runs with its own CommandTimeout, whoever used the shared
// connection before.
db::Connection& TgwxDataSet::connection() {
    if (!m_connection)
        throw db::DbError(QStringLiteral("The dataset has no connection"));
    m_connection->setCommandTimeout(CommandTimeout);
    return *m_connection;
}

db::RowCache& TgwxDataSet::rowCache() {
    requireOpen("rowCache");
    return *m_cache;
}

ISqlServiceHost::DeleteType TgwxDataSet::deleteType() const {
    if (DeleteType == ddtMark)
        return ISqlServiceHost::DeleteType::Mark;
    if (DeleteType == ddtDelete)
        return ISqlServiceHost::DeleteType::Delete;
    // With ddtDefault the row layout decides: a dataset holding the field that usableFieldName
    // names marks rows, any other deletes them.
    const QString usable = oFieldsOptions.fieldNames()->usableFieldName();
    return hasField(usable) ? ISqlServiceHost::DeleteType::Mark
                            : ISqlServiceHost::DeleteType::Delete;
}

} // namespace qz::data
