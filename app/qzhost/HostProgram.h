#pragma once

#include "HostOptions.h"

#include <QTextStream>

namespace qz::qzhost {

// Exit codes of qzhost.
enum ExitCode {
    ExitOk = 0,
    ExitLoginFailed = 1,
    ExitUsage = 2,
    ExitNoDatabase = 3,
    ExitNoModule = 4,
    ExitOpenFailed = 5,
    ExitScreenshotFailed = 6,
    ExitNotAllowed = 7, // --open of a screen the user has no right to
};

// Runs the host with a QApplication already made: database, module, login, main window, and
// the non-interactive steps of the command line. Errors go to `err` (and, when interactive, to
// a message box).
int runHost(const HostOptions& options, QTextStream& err);

} // namespace qz::qzhost
