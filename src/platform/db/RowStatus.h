#pragma once

#include <QFlags>

namespace qz::db {

// The change status of a cached row. The values are ADO's record status bits (adRecNew,
// adRecModified, adRecDeleted, adRecUnmodified), so a set of pending kinds reads like the include
// flags of a change listing: 1 inserted, 2 modified, 4 deleted.
enum class RowStatus { Inserted = 1, Modified = 2, Deleted = 4, Unchanged = 8 };
Q_DECLARE_FLAGS(RowStatuses, RowStatus)
Q_DECLARE_OPERATORS_FOR_FLAGS(RowStatuses)

inline constexpr RowStatuses PendingStatuses =
    RowStatuses(RowStatus::Inserted) | RowStatus::Modified | RowStatus::Deleted;

// The name and values of the leading column of a change listing (RowCache::changesResult):
// 0 for an inserted row, 1 for a modified row, 2 for a deleted row.
inline const char* const RecordUpdateStatusColumn = "RecordUpdateStatus";
enum RecordUpdateStatus {
    UpdateStatusInserted = 0,
    UpdateStatusModified = 1,
    UpdateStatusDeleted = 2
};

// The RecordUpdateStatus value of a pending row; -1 for an unchanged row.
constexpr int recordUpdateStatusOf(RowStatus status) {
    switch (status) {
    case RowStatus::Inserted:
        return UpdateStatusInserted;
    case RowStatus::Modified:
        return UpdateStatusModified;
    case RowStatus::Deleted:
        return UpdateStatusDeleted;
    case RowStatus::Unchanged:
        break;
    }
    return -1;
}

} // namespace qz::db
