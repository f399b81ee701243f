#pragma once

#include <QString>

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {

// Tells the user, without stopping the form, that the lookup `lookup` of `control` cannot be
// used: `reason` says why. The message goes to the host's status line and to the log.
void reportLookupProblem(runtime::TgwxFormControl* formControl, const QString& control,
                         const QString& lookup, const QString& reason);

} // namespace qz::controls
