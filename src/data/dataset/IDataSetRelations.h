#pragma once

#include "platform/messages/TgwxMessage.h"

#include <QString>

namespace qz::data {

// What a dataset asks of the relations it stands in: its node of the relation tree. The tree
// lives above the data layer and tells each dataset of a relation its node when it is built;
// a dataset without one belongs to no relation and these steps do not happen for it.
class IDataSetRelations {
public:
    virtual ~IDataSetRelations() = default;

    // A state change of this dataset, told to every other dataset of its trees.
    virtual void relay(messages::TgwxMessage& message) = 0;
    // The relations name no dataset whose state changes go to the others (a grid detail).
    virtual bool isRelayExempt() const = 0;
    // Switches the synchronisation of every detail below this dataset, recursively.
    virtual void setDetailSync(bool enabled) = 0;
    // The details show the rows of this dataset's current row, their details likewise; then they
    // follow it again.
    virtual void refilterDetails() = 0;
    // The relations in which this dataset is the detail handle a message about it: DSM_APPEND
    // fills the link of a new row, DSM_DELETE of a move destination puts the row back.
    virtual void notifyMasterRelations(messages::TgwxMessage& message) = 0;
    // The question asked before a row is deleted by command.
    virtual QString deleteQuestion() const = 0;
    // Before this dataset's row goes: the details delete all their rows, deepest first. The rows
    // stay in the details' caches until endDetailDeletes().
    virtual void deleteDetailRows() = 0;
    // After this dataset's row went: the details write their deletes, each before its own
    // details; false when one failed.
    virtual bool applyDetailDeletes() = 0;
    // The end of this dataset's delete: the details' deleted rows leave their caches (`rowsGo`),
    // or, when the delete failed, stay there with the pending lists as before it.
    virtual void endDetailDeletes(bool rowsGo) = 0;
    // After this dataset's rows were written: the details write their pending changes.
    virtual void saveDetails() = 0;
    // After this dataset cancelled: the details cancel their edits and drop pending changes.
    virtual void cancelDetailBatches() = 0;

protected:
    IDataSetRelations() = default;
    IDataSetRelations(const IDataSetRelations&) = default;
    IDataSetRelations& operator=(const IDataSetRelations&) = default;
};

} // namespace qz::data
