// Batch save and cancel of TgwxDataSet, and the listing of its pending rows.
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"

#include <QScopeGuard>

namespace qz::data {

using namespace qz::messages;

bool TgwxDataSet::UpdateBatch(bool accept) {
    if (!active())
        return false;
    if (isEditingRow())
        Post();
    if (isEditingRow())
        return false; // the post was abandoned: nothing is saved
    bool proceed = true;
    if (BeforeUpdateBatch)
        BeforeUpdateBatch(*this, proceed);
    if (!proceed)
        return false;
    checkBatchRequired();
    applyBatch(accept);
    finishBatch();
    return true;
}

// The current row (twice when it is still being edited), then every
// inserted or modified row; each check applies only while the current row itself is pending.
void TgwxDataSet::checkBatchRequired() {
    if (!m_service.hasRequiredFields())
        return;
    if (isEditingRow())
        m_service.CheckNotNullFields(*m_cache);
    const db::RowStatus status = m_cache->status();
    if (status == db::RowStatus::Inserted || status == db::RowStatus::Modified)
        m_service.CheckNotNullFields(*m_cache);
    // The inserted and modified rows in record order, read through a clone: a change listing
    // would copy every pending row first.
    db::RowCache rows = m_cache->clone();
    const db::RowStatuses kinds =
        db::RowStatuses(db::RowStatus::Inserted) | db::RowStatus::Modified;
    for (const db::RowId row : m_cache->pendingRows(kinds)) {
        if (rows.gotoBookmark(row))
            m_service.CheckNotNullFields(rows);
    }
}

// Results of -1 do not stop the sequence; a server error rolls everything back and leaves the
// pending keys as they were (the cache is only touched after the commit).
void TgwxDataSet::applyBatch(bool accept) {
    auto restore =
        qScopeGuard([this, saved = m_service.pending()] { m_service.pending() = saved; });
    inTransaction([this] {
        m_service.ApplyDeletes();
        m_service.ApplyModifies();
        m_service.ApplyInserts();
        return true;
    });
    restore.dismiss();
    if (accept)
        AcceptCacheChanges();
}

void TgwxDataSet::finishBatch() {
    userMessage(QStringLiteral("UpdateBatchSuccess"));
    sendDataSetMessage(m_cache->isEmpty() ? DSM_NORECORD : DSM_BROWSE);
    raiseControlState();
}

// The result of cancelling an edited row (true when none), or true after a refresh that drops
// the pending changes.
bool TgwxDataSet::CancelBatch() {
    if (isEditingRow())
        Cancel();
    if (!m_service.HasPending())
        return true;
    m_service.ClearPending();
    m_unsavedChanges = false;
    Close();
    return openCommand();
}

std::unique_ptr<db::RowCache> TgwxDataSet::GetChangesRecordset(int includeFlags) {
    if (!active())
        return nullptr;
    if (isEditingRow())
        Post();
    const db::RowStatuses kinds = db::RowStatuses::fromInt(includeFlags) & db::PendingStatuses;
    return std::make_unique<db::RowCache>(m_cache->changesResult(kinds));
}

} // namespace qz::data
