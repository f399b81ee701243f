#pragma once

#include "db/DbError.h"
#include "messages/TgwxMessage.h"
#include "sqlservice/PendingKeys.h"

#include <QString>
#include <QVariant>

namespace qz::db {
struct CacheColumn;
}

namespace qz::data {

class TgwxDataSet;

// The error a refused Before event raises ("AbortInsert", "AbortEdit", ...). Commands turn it
// into the result False; other callers see it.
class DataSetAbort : public db::DbError {
public:
    explicit DataSetAbort(const QString& text)
        : db::DbError(text) {}
};

// Where a dataset's messages go: the data center that broadcasts them to the form's controls,
// asks the user and shows user messages. Without one nothing is sent.
class IDataSetMessageTarget {
public:
    virtual ~IDataSetMessageTarget() = default;
    virtual void broadcast(TgwxDataSet& dataSet, messages::TgwxMessage& message) = 0;
    // A Yes/No question by message key; true for Yes.
    virtual bool ask(const QString& key) = 0;
    virtual void showUserMessage(const QString& key) = 0;
    // An error text in a warning box; ignored by targets without one.
    virtual void showWarning(const QString& text) { Q_UNUSED(text); }

protected:
    IDataSetMessageTarget() = default;
    IDataSetMessageTarget(const IDataSetMessageTarget&) = default;
    IDataSetMessageTarget& operator=(const IDataSetMessageTarget&) = default;
};

// The value written instead of a null into a column that may not hold null.
QVariant nullDefaultFor(const db::CacheColumn& column);
// A deep copy of pending key lists, change records included.
PendingKeys copyPending(const PendingKeys& source);
void restorePending(PendingKeys& target, const PendingKeys& saved);

} // namespace qz::data
