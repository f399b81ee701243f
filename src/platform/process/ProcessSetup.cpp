#include "platform/process/ProcessSetup.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <malloc.h>
#endif

namespace qz::platform {

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt tells every program started without a login session (ssh, cron, containers) that it
// picked a runtime folder itself; the choice is right and the user can do nothing about it.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void setUpProcess() {
    static const bool quiet = [] {
        previousHandler = qInstallMessageHandler(quietHandler);
        return true;
    }();
    Q_UNUSED(quiet)
#ifdef Q_OS_LINUX
    // Without TZ, glibc reads /etc/localtime again on every local-time conversion; results with
    // thousands of date-times spend most of their time in those calls. Naming the same file once
    // keeps the system's zone and lets the C library load it a single time.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // A result of many rows takes tens of megabytes; by default the C library hands them back
    // to the system when they are freed, and the next result of the kind faults them in again
    // page by page, which costs more than reading its rows. Up to 128 MB freed stay for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

} // namespace qz::platform
