#pragma once

#include "data/messages/TgwxMessageComponent.h"

#include <QMetaMethod>
#include <QStringList>

Q_MOC_INCLUDE("data/dataset/TgwxDataSet.h")

namespace qz::data {

class TgwxDataSet;

// The published events of a dataset, as signals that form files bind by name to the form's
// slots (rtti::bindEvent), e.g. a slot `void dsMainBeforePost(qz::data::TgwxDataSet* DataSet,
// bool& Accept)`. Parameters are spelled as here, since connections compare them by name; the
// references are changed by the handlers, so connect directly, never queued.
//
// They sit in a base class of their own because TgwxDataSet keeps C++ handlers under the same
// names (TgwxDataSetEvent members such as `BeforePost`) that raise these signals as well: C++
// code assigns a handler to the member, form files bind to the signal, and raising the member
// calls both.
class TgwxDataSetEvents : public TgwxMessageComponent {
    Q_OBJECT

public:
    explicit TgwxDataSetEvents(QObject* owner = nullptr)
        : TgwxMessageComponent(owner) {}

    // Whether some handler is bound to one of this class's signals.
    template <class Signal> bool isBound(Signal signal) const {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }

Q_SIGNALS:
    // Refusable: Accept starts true; a handler that sets it false refuses the operation.
    void BeforeAppend(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void BeforeCancel(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void BeforeCopy(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void BeforeDelete(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void BeforeEdit(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void BeforePost(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void BeforeUpdateBatch(qz::data::TgwxDataSet* DataSet, bool& Accept);
    // Raised before the pending deletes, inserts or updates are written, with their keys, which
    // the handler may change (drop, reorder or add keys).
    void BeforeUpdateDelete(qz::data::TgwxDataSet* DataSet, QStringList& AKeyValues);
    void BeforeUpdateInsert(qz::data::TgwxDataSet* DataSet, QStringList& AKeyValues);
    void BeforeUpdateModify(qz::data::TgwxDataSet* DataSet, QStringList& AKeyValues);
    // Raised after every change of state (open, insert, edit, post, cancel, delete, scroll,
    // InBatch), not again from inside a handler.
    void AfterSetControlState(qz::data::TgwxDataSet* DataSet);
    void OnChangeInBatch(qz::data::TgwxDataSet* DataSet, bool AInBatch);
    // The plain dataset events around opening and moving the cursor.
    void BeforeOpen(qz::data::TgwxDataSet* DataSet);
    void AfterOpen(qz::data::TgwxDataSet* DataSet);
    void BeforeScroll(qz::data::TgwxDataSet* DataSet);
    void AfterScroll(qz::data::TgwxDataSet* DataSet);
    // The plain dataset events after each change of the current row: raised once the operation
    // succeeded, after the framework's own steps and before AfterSetControlState.
    void AfterInsert(qz::data::TgwxDataSet* DataSet);
    void AfterEdit(qz::data::TgwxDataSet* DataSet);
    void AfterPost(qz::data::TgwxDataSet* DataSet);
    void AfterCancel(qz::data::TgwxDataSet* DataSet);
    void AfterDelete(qz::data::TgwxDataSet* DataSet);
};

} // namespace qz::data
