#pragma once

#include "data/sqlservice/PendingKeys.h"
#include "platform/db/DbError.h"
#include "platform/messages/TgwxMessage.h"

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
// asks the user and shows user messages. Without one nothing is sent. A dataset whose parent is
// a data center sends through it unless it was given another target.
class IDataSetMessageTarget {
public:
    virtual ~IDataSetMessageTarget() = default;
    // Sends a message about `dataSet` to the form's controls.
    virtual void sendAbout(TgwxDataSet& dataSet, messages::TgwxMessage& message) = 0;
    // A Yes/No question by message key; true for Yes.
    virtual bool ask(const QString& key) = 0;
    virtual void showUserMessage(const QString& key) = 0;
    // An error text in a warning box; ignored by targets without one.
    virtual void showWarning(const QString& text) { Q_UNUSED(text); }

    // The relations of the data center. Until it has some these do nothing.
    // Hands a message about `dataSet` on to the datasets related to it.
    virtual void relay(TgwxDataSet& dataSet, messages::TgwxMessage& message) {
        Q_UNUSED(dataSet);
        Q_UNUSED(message);
    }
    // Switches the synchronisation of the details of `master` off or on.
    virtual void setDetailSync(TgwxDataSet& master, bool enabled) {
        Q_UNUSED(master);
        Q_UNUSED(enabled);
    }
    // The details of `master` refilter to its current row and follow it again.
    virtual void refilterDetails(TgwxDataSet& master) { Q_UNUSED(master); }
    // False when the form's grids do not follow their master row (a data center whose GridType
    // is gtDBGrid): scrolling then neither refilters the details nor sends state messages.
    virtual bool refiltersOnScroll() const { return true; }
    // The data source that the relations name for `dataSet`; null when none does.
    virtual QObject* relationDataSource(TgwxDataSet& dataSet) {
        Q_UNUSED(dataSet);
        return nullptr;
    }
    // False when questions and user messages cannot be shown: deletes then go unasked.
    virtual bool hasMessageRoutine() const { return true; }
    // Fills the standard columns of a new or edited row (creator, times, ...).
    virtual void setDefaultFieldValues(TgwxDataSet& dataSet) { Q_UNUSED(dataSet); }
    // A post was abandoned: commands are accepted again.
    virtual void enableDispatch() {}

protected:
    IDataSetMessageTarget() = default;
    IDataSetMessageTarget(const IDataSetMessageTarget&) = default;
    IDataSetMessageTarget& operator=(const IDataSetMessageTarget&) = default;
};

// The value written instead of a null into a column that may not hold null.
QVariant nullDefaultFor(const db::CacheColumn& column);

// The keys of modified-row entries, in order.
QStringList modifiedKeyTexts(const ModifiedKeyList& entries);
// The entries rearranged to `keys`: an entry whose key is missing goes, a new key gets an entry
// without a change record (every field counts as changed), a repeated key counts once.
ModifiedKeyList entriesForKeys(ModifiedKeyList entries, const QStringList& keys);

} // namespace qz::data
