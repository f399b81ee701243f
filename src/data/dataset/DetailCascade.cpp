/*
 * Records one dataset's part in master-detail cascades: the details it saved or deleted inside its
 * own transaction, and, as a detail, the rows its master's delete took. Entries are QPointers, so
 * a detail destroyed meanwhile is skipped. accept and forget recurse through each detail's own
 * cascade, so a whole tree settles from its top.
 */
#include "data/dataset/DetailCascade.h"

#include "data/dataset/TgwxDataSet.h"

#include <algorithm>

namespace qz::data {

namespace {

bool holds(const std::vector<QPointer<TgwxDataSet>>& list, const TgwxDataSet* dataSet) {
    return std::ranges::any_of(
        list, [dataSet](const QPointer<TgwxDataSet>& entry) { return entry == dataSet; });
}

} // namespace

bool DetailCascade::hasSaved(const TgwxDataSet& detail) const {
    return holds(m_saved, &detail);
}

void DetailCascade::addSaved(TgwxDataSet& detail) {
    m_saved.emplace_back(&detail);
}

void DetailCascade::markRefused(TgwxDataSet& detail) {
    m_refused.emplace_back(&detail);
}

void DetailCascade::addDeleted(TgwxDataSet& detail) {
    m_deleted.emplace_back(&detail);
}

// A detail marked refused keeps its pending changes, while a deleted detail accepts only its
// applied deletes; the lists themselves are left as they are.
void DetailCascade::accept() {
    for (const QPointer<TgwxDataSet>& detail : m_saved) {
        if (!detail || holds(m_refused, detail))
            continue;
        detail->AcceptCacheChanges();
        detail->detailCascade().accept();
    }
    for (const QPointer<TgwxDataSet>& detail : m_deleted) {
        if (!detail)
            continue;
        detail->acceptAppliedDeletes();
        detail->detailCascade().accept();
    }
}

// The details' cascades are cleared before the lists that name them, so no detail keeps entries
// after its master dropped it.
void DetailCascade::forget() {
    for (auto* list : {&m_saved, &m_deleted}) {
        for (const QPointer<TgwxDataSet>& detail : *list) {
            if (detail)
                detail->detailCascade().forget();
        }
        list->clear();
    }
    m_refused.clear();
}

void DetailCascade::rememberBefore(const PendingKeys& pending, bool unsaved) {
    if (!m_before)
        m_before = Before{pending, unsaved};
}

bool DetailCascade::isDeletedRow(db::RowId row) const {
    return std::ranges::find(m_deletedRows, row) != m_deletedRows.end();
}

// std::exchange leaves m_before empty, so the next cascade's rememberBefore records afresh.
std::optional<DetailCascade::Before> DetailCascade::endDelete() {
    m_deletedRows.clear();
    return std::exchange(m_before, std::nullopt);
}

} // namespace qz::data
