/*
 * Formats one message from the control, lookup and reason, logs it as a warning under
 * "qz.controls.lookup" and passes it to the host when there is one.
 */
#include "controls/lookups/LookupProblem.h"

#include "hostapi/IMainFormControl.h"
#include "runtime/TgwxFormControl.h"

#include <QLoggingCategory>

namespace qz::controls {

namespace {
Q_LOGGING_CATEGORY(lookupLog, "qz.controls.lookup")
}

void reportLookupProblem(runtime::TgwxFormControl* formControl, const QString& control,
                         const QString& lookup, const QString& reason) {
    const QString text =
        QStringLiteral("控件 %1 的查找“%2”不能使用：%3").arg(control, lookup, reason);
    qCWarning(lookupLog).noquote() << text;
    // A null form control or a null main form control leaves only the log entry.
    if (host::IMainFormControl* host = formControl ? formControl->mainFormControl() : nullptr)
        host->OnShowMessage(text);
}

} // namespace qz::controls
