#pragma once

#include "controls/common/ControlTypes.h"

#include <QtGlobal>
#include <optional>

namespace qz::controls {

// What a data button knows of its dataset when a data-state message comes.
struct DataButtonFacts {
    bool frameworkDataSet = false; // a TgwxDataSet
    bool inBatch = false;
    bool pendingChanges = false; // its SQL service holds inserted, modified or deleted keys
    bool editing = false;        // in edit or insert state
};

// The enabled state that `message` gives a data button of `type`; nothing when the message
// leaves it as it is. `autoChangeState` is the button's AutoChangeState: without it only the
// batch buttons, DSM_RELATEDEDIT and the enable/disable messages change the state.
std::optional<bool> dataButtonEnabled(TgwxButtonType type, quint32 message,
                                      const DataButtonFacts& facts, bool autoChangeState);

// The state a button of `type` takes at once when its button panel moves it to a dataset that
// is `editing` (edit or insert) or `empty`; nothing for the types that keep theirs.
std::optional<bool> reboundButtonEnabled(TgwxButtonType type, bool editing, bool empty);

// Whether `type` is a batch button (update or cancel batch).
inline bool isBatchButton(TgwxButtonType type) {
    return type == btUpdateBatch || type == btCancelBatch;
}

} // namespace qz::controls
