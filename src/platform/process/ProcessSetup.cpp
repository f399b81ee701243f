#include "platform/process/ProcessSetup.h"

#include <QFileInfo>
#include <QtGlobal>

namespace qz::platform {

void setUpProcess() {
#ifdef Q_OS_LINUX
    // Without TZ, glibc reads /etc/localtime again on every local-time conversion; results with
    // thousands of date-times spend most of their time in those calls. Naming the same file once
    // keeps the system's zone and lets the C library load it a single time.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
#endif
}

} // namespace qz::platform
