/*
 * Looks the grid message up for the main form control, passing the shipped text, or else the key
 * itself, as the fallback text.
 */
#include "controls/grid/GridMessageText.h"

#include "runtime/TgwxFormControl.h"
#include "runtime/UserMessageDefaults.h"
#include "runtime/UserMessages.h"

namespace qz::controls {

QString gridMessageText(const runtime::TgwxFormControl* formControl, const QString& key) {
    return runtime::lookupUserMessage(
        formControl ? formControl->mainFormControl() : nullptr, key,
        runtime::shippedText(runtime::gridMessages, key).value_or(key));
}

} // namespace qz::controls
