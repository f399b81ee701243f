#pragma once

#include "data/sqlservice/PendingKeys.h"

#include <QStringList>

namespace qz::db {
class Connection;
class RowCache;
} // namespace qz::db

namespace qz::data {

class TgwxSQLOptions;
class TgwxFieldsOptions;

// What a SQL service needs from the dataset that owns it. The dataset implements it.
class ISqlServiceHost {
public:
    // How a deleted row leaves the table: removed, or marked unusable.
    enum class DeleteType { Delete, Mark };

    virtual ~ISqlServiceHost() = default;

    // The connection statements run on; asked anew for every statement.
    virtual db::Connection& connection() = 0;
    // The dataset's rows; only used while the dataset is open.
    virtual db::RowCache& rowCache() = 0;
    virtual bool isOpen() const = 0;
    virtual TgwxSQLOptions& sqlOptions() = 0;
    virtual TgwxFieldsOptions& fieldsOptions() = 0;
    // A single row is being posted (edit or insert state): only the current row is written.
    virtual bool isEditingRow() const = 0;
    // The effective delete type of the dataset.
    virtual DeleteType deleteType() const = 0;
    // Every UPDATE writes all its columns rather than only the changed ones.
    virtual bool updateAllFields() const = 0;

    // Raised before the pending rows of a kind are written; the handler may change the keys.
    virtual void BeforeUpdateDelete(QStringList& keys) { Q_UNUSED(keys); }
    virtual void BeforeUpdateInsert(QStringList& keys) { Q_UNUSED(keys); }
    virtual void BeforeUpdateModify(ModifiedKeyList& keys) { Q_UNUSED(keys); }

    // Switches the synchronisation of the dataset's relations off while rows are written.
    virtual void setRelationSync(bool enabled) = 0;
    // Bound controls stop following the cursor while the cache is walked, and follow it again.
    virtual void detachControls() = 0;
    virtual void attachControls() = 0;
    // Saves the detail datasets after this dataset's rows were written successfully.
    virtual void saveDetails() = 0;
    // The caption under which the user sees a field, for the message of a failed required check;
    // an empty caption lets the field pass.
    virtual QString captionForField(const QString& fieldName) const { return fieldName; }

protected:
    ISqlServiceHost() = default;
    ISqlServiceHost(const ISqlServiceHost&) = default;
    ISqlServiceHost& operator=(const ISqlServiceHost&) = default;
};

} // namespace qz::data
