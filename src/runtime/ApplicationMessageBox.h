#pragma once

#include <QString>

namespace qz::runtime {

// Flags and results of the application's message box, as callers and configuration give them.
enum MessageBoxFlag {
    mbOK = 0,
    mbOKCancel = 1,
    mbAbortRetryIgnore = 2,
    mbYesNoCancel = 3,
    mbYesNo = 4,
    mbRetryCancel = 5,
    mbIconError = 16,
    mbIconWarning = 48,
    mbIconQuestion = 32,
    mbIconInformation = 64,
    mbTopMost = 262144,
};
enum MessageBoxResult { idOK = 1, idCancel, idAbort, idRetry, idIgnore, idYes, idNo };

// Shows a modal message box and returns which button closed it. `flags` is a button code plus an
// icon plus optionally mbTopMost. A box closed without a button answers as its escape button does.
int applicationMessageBox(const QString& text, const QString& caption, int flags);

} // namespace qz::runtime
