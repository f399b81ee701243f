/*
 * Works out a data button's enabled state from a data-state message and facts about its dataset.
 * The checks run in a fixed order. The enable, disable and related-edit messages decide first, and
 * any message outside the known groups leaves the state alone. Batch buttons are decided next,
 * whatever autoChangeState says. Only then does autoChangeState gate the per-group rules for
 * editing, browsing and empty datasets. reboundButtonEnabled answers separately, when a panel
 * moves a button to another dataset.
 */
#include "controls/buttons/DataButtonStates.h"

#include "platform/messages/TgwxMessage.h"

#include <initializer_list>

namespace qz::controls {

namespace {

using namespace messages;

// Does a linear scan; the lists passed in hold only a few values.
bool isOneOf(TgwxButtonType type, std::initializer_list<TgwxButtonType> types) {
    for (const TgwxButtonType one : types)
        if (one == type)
            return true;
    return false;
}

bool isOneOf(quint32 message, std::initializer_list<quint32> messages) {
    for (const quint32 one : messages)
        if (one == message)
            return true;
    return false;
}

// A record is being edited.
bool whileEditing(TgwxButtonType type, const DataButtonFacts& facts) {
    // While a record is being edited, save, cancel, close, export and custom buttons are always
    // enabled.
    if (isOneOf(type, {btSave, btCancel, btClose, btExport, btCustom}))
        return true;
    // In batch mode rows can still be added, copied and deleted while one is edited.
    return facts.frameworkDataSet && facts.inBatch && isOneOf(type, {btAppend, btDelete, btCopy});
}

} // namespace

std::optional<bool> dataButtonEnabled(TgwxButtonType type, quint32 message,
                                      const DataButtonFacts& facts, bool autoChangeState) {
    if (message == DSM_ENABLEBUTTONS)
        return true;
    if (message == DSM_DISABLEBUTTONS)
        return false;
    if (message == DSM_RELATEDEDIT)
        return type == btClose;
    // Sorts the message into the editing, browsing or empty group.
    const bool editingRow = isOneOf(message, {DSM_APPEND, DSM_COPY, DSM_EDIT});
    const bool browsingRow = isOneOf(message, {DSM_CANCEL, DSM_DELETE, DSM_SAVE, DSM_BROWSE});
    const bool emptyRow = message == DSM_NORECORD;
    if (!editingRow && !browsingRow && !emptyRow)
        return std::nullopt;
    if (isBatchButton(type)) {
        // A batch button on a dataset other than a TgwxDataSet keeps its state.
        if (!facts.frameworkDataSet)
            return std::nullopt;
        // Enabled if any changes are pending, a batch is open or the dataset is editing.
        return facts.pendingChanges || facts.inBatch || facts.editing;
    }
    if (!autoChangeState)
        return std::nullopt;
    if (editingRow)
        return whileEditing(type, facts);
    // While browsing, every type except save and cancel is enabled.
    if (browsingRow)
        return type != btSave && type != btCancel;
    // With no record, only the listed types are enabled. For example, btEdit with DSM_NORECORD
    // gives false.
    return isOneOf(type, {btAppend, btFind, btClose, btGridEdit, btGridBrowse, btExport, btCustom});
}

// For example, btDelete with editing false and empty true gives false, while btAppend gives true.
std::optional<bool> reboundButtonEnabled(TgwxButtonType type, bool editing, bool empty) {
    if (isOneOf(type, {btAppend, btFind, btPrint}))
        return !editing;
    if (isOneOf(type, {btEdit, btDelete, btCopy}))
        return !editing && !empty;
    if (isOneOf(type, {btSave, btCancel}))
        return editing;
    return std::nullopt;
}

} // namespace qz::controls
