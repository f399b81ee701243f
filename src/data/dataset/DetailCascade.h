#pragma once

#include "data/sqlservice/PendingKeys.h"
#include "platform/db/RowStore.h"

#include <QPointer>
#include <optional>
#include <vector>

namespace qz::data {

class TgwxDataSet;

// A dataset's part in the cascades of master-detail relations, kept beside the dataset so that
// no dataset reaches into another's state.
//
// As a master: the details whose batches it saved, or whose deletes it applied, inside its own
// transaction. They keep their pending rows until that transaction has committed (accept) or
// failed (forget), and hand both on to their own details.
//
// As a detail: the rows that its master's delete took from it, which stay in the cache until the
// master's delete ends, with the pending lists and the unsaved flag from before the first of
// them, to be put back when the master's delete fails.
class DetailCascade {
public:
    // What a detail had before its master's delete began.
    struct Before {
        PendingKeys pending;
        bool unsaved = false;
    };

    // Master side.
    bool hasSaved(const TgwxDataSet& detail) const;
    void addSaved(TgwxDataSet& detail);
    // The detail's batch save was refused or abandoned: it keeps its changes on accept.
    void markRefused(TgwxDataSet& detail);
    void addDeleted(TgwxDataSet& detail);
    void accept();
    void forget();

    // Detail side.
    bool deletingAsDetail() const { return m_deletingAsDetail; }
    void setDeletingAsDetail(bool deleting) { m_deletingAsDetail = deleting; }
    // Keeps the state before the first delete of a cascade; later calls change nothing.
    void rememberBefore(const PendingKeys& pending, bool unsaved);
    void recordDeletedRow(db::RowId row) { m_deletedRows.push_back(row); }
    bool isDeletedRow(db::RowId row) const;
    const std::vector<db::RowId>& deletedRows() const { return m_deletedRows; }
    // Ends the master's delete: forgets the rows and returns the state from before it, if any.
    std::optional<Before> endDelete();

private:
    std::vector<QPointer<TgwxDataSet>> m_saved;
    std::vector<QPointer<TgwxDataSet>> m_refused;
    std::vector<QPointer<TgwxDataSet>> m_deleted;
    bool m_deletingAsDetail = false;
    std::vector<db::RowId> m_deletedRows;
    std::optional<Before> m_before;
};

} // namespace qz::data
