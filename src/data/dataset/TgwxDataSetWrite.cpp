// Post, delete and copy of TgwxDataSet: the writes to the database and their records.
#include "dataset/TgwxDataSet.h"
#include "db/Connection.h"
#include "db/RowCache.h"

#include <QDateTime>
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
    const std::optional<PendingKeys> saved = pendingBeforeWrite();
    try {
        recordPost();
        m_postedOk = savePost();
    } catch (...) {
        if (saved)
            m_service.pending() = *saved;
        m_pendingMessage = 0;
        throw;
    }
    if (!m_postedOk && saved)
        m_service.pending() = *saved;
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

// All statements of one post run in one transaction: a failure leaves the database untouched.
bool TgwxDataSet::savePost() {
    if (LockTypeEx == ltBatchOptimisticEx)
        return true;
    db::Transaction transaction(connection());
    const bool ok = m_state == dsEdit ? m_service.ApplyModifies() : m_service.ApplyInserts();
    if (ok)
        transaction.commit();
    return ok;
}

void TgwxDataSet::finishPost(bool ok) {
    m_pendingMessage = 0;
    if (!ok)
        return;
    m_service.currentSnapshot().Clear();
    m_state = dsBrowse;
    sendDataSetMessage(DSM_SAVE);
    if (m_target && (ShowHint || LockTypeEx == ltOptimisticEx))
        userMessage(QStringLiteral("SaveSucceed"));
    if (LockTypeEx == ltOptimisticEx)
        AcceptCacheChanges();
    raiseControlState();
}

void TgwxDataSet::Delete() {
    requireOpen("Delete");
    if (m_state == dsInsert)
        return Cancel();
    if (m_state == dsEdit)
        Post();
    if (!m_cache->hasCurrent())
        throw db::DbError(QStringLiteral("Delete: the dataset is empty"));
    refuseUnless(BeforeDelete, "AbortDelete");
    sendDataSetMessage(DSM_BEFOREDELETE);
    m_deletedKey = currentKey();
    m_pendingMessage = DSM_DELETE;
    const bool ok = recordAndSaveDelete();
    m_cache->remove();
    if (ok) {
        sendDataSetMessage(DSM_DELETE);
        sendDataSetMessage(m_cache->isEmpty() ? DSM_NORECORD : DSM_DELETE);
    }
    if (ShowHint)
        userMessage(ok ? QStringLiteral("DeleteSucceed") : QStringLiteral("DeleteError"));
    m_pendingMessage = 0;
    raiseControlState();
}

// The row leaves the cache only after its delete was saved: a server error leaves the cache and
// the pending keys as they were (the transaction is rolled back) and reaches the caller.
bool TgwxDataSet::recordAndSaveDelete() {
    const std::optional<PendingKeys> saved = pendingBeforeWrite();
    try {
        m_service.pending().recordDelete(m_deletedKey);
        return saveDelete();
    } catch (...) {
        if (saved)
            m_service.pending() = *saved;
        m_pendingMessage = 0;
        throw;
    }
}

bool TgwxDataSet::saveDelete() {
    if (!m_relationSync)
        return false;
    if (LockTypeEx == ltBatchOptimisticEx)
        return true;
    db::Transaction transaction(connection());
    const bool ok = m_service.ApplyDeletes();
    if (ok)
        transaction.commit();
    return ok;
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
    try {
        Append();
    } catch (...) {
        m_copying = false;
        throw;
    }
    m_copying = false;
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
