// Post, delete and copy of TgwxDataSet: the writes to the database and their records.
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"

#include <QDateTime>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace qz::data {

using namespace qz::messages;

namespace {

// Date-times before the zero day of the original date arithmetic count as null.
bool isNegativeDateTime(const QVariant& value) {
    if (value.typeId() != QMetaType::QDateTime)
        return false;
    return value.toDateTime() < QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

bool isNullLike(const QVariant& value) {
    return value.isNull() || isNegativeDateTime(value);
}

} // namespace

// The pending keys to go back to when a write fails. A batch post or delete runs no statement and
// cannot fail that way, and copying the lists on every batch step would make batches quadratic.
std::optional<PendingKeys> TgwxDataSet::pendingBeforeWrite() const {
    if (LockTypeEx == ltBatchOptimisticEx)
        return std::nullopt;
    return m_service.pending();
}

bool TgwxDataSet::wantsRequiredCheck() const {
    return !m_inBatch && LockTypeEx == ltOptimisticEx;
}

void TgwxDataSet::Post() {
    requireOpen("Post");
    if (!isEditingRow())
        return;
    refuseUnless(BeforePost, "AbortPost");
    if (wantsRequiredCheck())
        m_service.CheckNotNullFields(*m_cache);
    m_postedOk = false;
    m_pendingMessage = DSM_SAVE;
    m_stateAtPost = m_state;
    {
        // A failed or abandoned post leaves the pending keys as they were.
        auto restore = qScopeGuard([this, saved = pendingBeforeWrite()] {
            if (saved)
                m_service.pending() = *saved;
        });
        auto failed = qScopeGuard([this] { m_pendingMessage = 0; });
        recordPost();
        m_postedOk = savePost();
        failed.dismiss();
        if (m_postedOk)
            restore.dismiss();
    }
    sendDataSetMessage(DSM_BEFOREPOST);
    finishPost(m_postedOk);
}

void TgwxDataSet::recordPost() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    if (m_state == dsInsert) {
        m_service.pending().recordInsert(key);
        return;
    }
    TModifyFields* record = m_service.pending().recordEdit(key);
    if (!record)
        return;
    if (record->entries().isEmpty())
        record->SnapshotNames(*m_cache);
    record->MarkChanges(m_service.currentSnapshot(), *m_cache);
}

// Runs `work` in one transaction together with the saves of the details it makes; the details'
// pending rows are accepted only once the whole transaction has committed.
bool TgwxDataSet::inTransaction(const std::function<bool()>& work) {
    m_cascade.forget();
    db::Connection& db = connection();
    // Unless the work commits, the details saved on the way are forgotten.
    auto forget = qScopeGuard([this] { m_cascade.forget(); });
    {
        db::Transaction transaction(db);
        if (!work())
            return false;
        transaction.commit();
    }
    // Inside a master's transaction the master accepts this dataset's details with it.
    if (db.transactionDepth() == 0)
        m_cascade.accept();
    else
        forget.dismiss();
    return true;
}

// All statements of one post, the details' saves included, run in one transaction: a failure
// leaves the database untouched.
bool TgwxDataSet::savePost() {
    if (LockTypeEx == ltBatchOptimisticEx)
        return true;
    return inTransaction([this] {
        return m_state == dsEdit ? m_service.ApplyModifies() : m_service.ApplyInserts();
    });
}

void TgwxDataSet::finishPost(bool ok) {
    m_pendingMessage = 0;
    if (!ok) {
        if (IDataSetMessageTarget* target = messageTarget())
            target->enableDispatch();
        return;
    }
    m_service.currentSnapshot().Clear();
    m_state = dsBrowse;
    sendDataSetMessage(DSM_SAVE);
    relayDataSetMessage(DSM_SAVE);
    IDataSetMessageTarget* target = messageTarget();
    if (target && target->hasMessageRoutine() && (ShowHint || LockTypeEx == ltOptimisticEx))
        userMessage(QStringLiteral("SaveSucceed"));
    // Inside a master's save the master accepts this dataset's changes once everything committed.
    if (LockTypeEx == ltOptimisticEx && connection().transactionDepth() == 0)
        AcceptCacheChanges();
    // A row posted into the batch is still unsaved work until the batch is saved.
    resetUnsaved();
    Q_EMIT TgwxDataSetEvents::AfterPost(this);
    raiseControlState();
}

// Called by the SQL service once this dataset's rows were written.
void TgwxDataSet::saveDetails() {
    if (m_relations)
        m_relations->saveDetails();
}

void TgwxDataSet::saveAsDetailOf(TgwxDataSet& master) {
    DetailCascade& cascade = master.detailCascade();
    if (cascade.hasSaved(*this) || !hasPendingWork())
        return;
    cascade.addSaved(*this);
    if (!UpdateBatch(false))
        cascade.markRefused(*this);
}

bool TgwxDataSet::applyDeletesAsDetailOf(TgwxDataSet& master) {
    if (m_service.DeletedKeys().isEmpty())
        return true;
    const bool ok = m_service.ApplyDeletes();
    if (ok)
        master.detailCascade().addDeleted(*this);
    return ok;
}

void TgwxDataSet::acceptAppliedDeletes() {
    m_service.DeletedKeys().clear();
    resetUnsaved();
}

void TgwxDataSet::Delete() {
    requireOpen("Delete");
    if (m_state == dsInsert)
        return Cancel();
    if (m_state == dsEdit) {
        Post();
        // A post abandoned without an error keeps its row in edit state: that row stays.
        if (isEditingRow())
            return;
    }
    if (!m_cache->hasCurrent())
        throw db::DbError(QStringLiteral("Delete: the dataset is empty"));
    // With synchronisation off (a master deleting its details' rows) the delete is only
    // recorded: nothing is announced, as it was not saved yet.
    const bool announced = m_relationSync;
    refuseUnless(BeforeDelete, "AbortDelete");
    sendDataSetMessage(DSM_BEFOREDELETE);
    notifyMasterRelations(DSM_DELETE);
    if (m_cascade.deletingAsDetail())
        m_cascade.rememberBefore(m_service.pending(), m_unsavedChanges);
    m_deletedKey = currentKey();
    m_pendingMessage = DSM_DELETE;
    setDetailSync(false);
    const bool ok = deleteWithDetails();
    if (LockTypeEx == ltBatchOptimisticEx || !ok)
        m_unsavedChanges = m_service.HasPending();
    if (ok) {
        sendDataSetMessage(DSM_DELETE);
        sendDataSetMessage(m_cache->isEmpty() ? DSM_NORECORD : DSM_DELETE);
        relayDataSetMessage(DSM_DELETE);
    }
    if (ShowHint && announced)
        userMessage(ok ? QStringLiteral("DeleteSucceed") : QStringLiteral("DeleteError"));
    if (ok && announced)
        Q_EMIT TgwxDataSetEvents::AfterDelete(this);
    m_pendingMessage = 0;
    // The cursor moved to another row: the details follow it again.
    if (m_relations && m_relationSync)
        m_relations->refilterDetails();
    raiseControlState();
}

// The details' rows go from the caches together with this row, once its delete has been
// written (or recorded in the batch); any error on the way leaves every cache and pending list of
// the cascade as it was, and the details show this row's rows again.
bool TgwxDataSet::deleteWithDetails() {
    auto failed = qScopeGuard([this] {
        m_pendingMessage = 0;
        if (m_relations && !m_cascade.deletingAsDetail()) {
            m_relations->endDetailDeletes(false);
            m_relations->refilterDetails();
        }
    });
    if (m_relations)
        m_relations->deleteDetailRows();
    const bool ok = recordAndSaveDelete();
    failed.dismiss();
    if (m_cascade.deletingAsDetail()) {
        m_cascade.recordDeletedRow(m_cache->bookmark());
        return ok;
    }
    m_cache->remove();
    if (m_relations)
        m_relations->endDetailDeletes(true);
    return ok;
}

void TgwxDataSet::deleteAsDetail() {
    m_cascade.setDeletingAsDetail(true);
    const auto reset = qScopeGuard([this] { m_cascade.setDeletingAsDetail(false); });
    Delete();
}

bool TgwxDataSet::deletedAsDetail(db::RowId row) const {
    return m_cascade.isDeletedRow(row);
}

void TgwxDataSet::endCascadedDelete(bool rowsGo) {
    if (rowsGo)
        removeCascadedRows();
    const std::optional<DetailCascade::Before> before = m_cascade.endDelete();
    if (!rowsGo && before) {
        m_service.pending() = before->pending;
        m_unsavedChanges = before->unsaved;
    }
}

// The rows of the master's other rows are hidden by the master filter, and a hidden row cannot
// be gone to: the filter is lifted meanwhile.
void TgwxDataSet::removeCascadedRows() {
    if (m_cascade.deletedRows().empty() || !m_cache)
        return;
    const QString filter = m_cache->filter();
    m_cache->setFilter({});
    for (const db::RowId row : m_cascade.deletedRows()) {
        if (m_cache->gotoBookmark(row))
            m_cache->remove();
    }
    m_cache->setFilter(filter);
}

// The row leaves the cache only after its delete was saved: a server error leaves the cache and
// the pending keys as they were (the transaction is rolled back) and reaches the caller.
bool TgwxDataSet::recordAndSaveDelete() {
    auto failed = qScopeGuard([this, saved = pendingBeforeWrite()] {
        if (saved)
            m_service.pending() = *saved;
        m_pendingMessage = 0;
    });
    m_service.pending().recordDelete(m_deletedKey);
    const bool ok = saveDelete();
    failed.dismiss();
    return ok;
}

// While its master runs a cascade the delete is only recorded; the master writes it.
bool TgwxDataSet::saveDelete() {
    if (!m_relationSync)
        return false;
    if (LockTypeEx == ltBatchOptimisticEx)
        return true;
    return inTransaction([this] { return applyDeletesWithDetails(); });
}

bool TgwxDataSet::applyDeletesWithDetails() {
    if (m_relations && !m_relations->applyDetailDeletes())
        return false;
    return m_service.ApplyDeletes();
}

bool TgwxDataSet::Copy() {
    if (!m_cache)
        return false;
    if (m_cache->isEmpty() && m_state != dsInsert) {
        Append();
        return true;
    }
    m_copying = true;
    bool accept = true;
    if (BeforeCopy)
        BeforeCopy(*this, accept);
    if (!accept) {
        m_copying = false;
        return false;
    }
    m_copyBuffer.clear();
    for (int i = 0; i < m_cache->columnCount(); ++i)
        m_copyBuffer << (isNullLike(m_cache->value(i)) ? QVariant() : m_cache->value(i));
    const auto done = qScopeGuard([this] { m_copying = false; });
    Append();
    return true;
}

void TgwxDataSet::fillFromCopyBuffer() {
    const QStringList notCopy = oFieldsOptions.notCopyFields();
    for (int i = 0; i < m_cache->columnCount() && i < m_copyBuffer.size(); ++i) {
        const db::CacheColumn& column = m_cache->column(i);
        const QVariant& value = m_copyBuffer.at(i);
        if (!column.canModify || !isNullLike(m_cache->value(i)) || value.isNull() ||
            value.toString().isEmpty() || notCopy.contains(column.name, Qt::CaseInsensitive))
            continue;
        m_cache->setValue(i, value);
    }
}

} // namespace qz::data
