// The three functions libqzsm exports; everything else in the library is hidden.

#include "hostapi/qzsm_module.h"
#include "module/FormLoader.h"

#include <cstdlib>
#include <cstring>

#define QZSM_EXPORT __attribute__((visibility("default")))

namespace {

// A null C string becomes a null QString, which loadForm and formClassParameters treat as an empty
// class name.
QString fromUtf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// Restores the module's own state when the library is unloaded without DLLFinalize.
struct UnloadHook {
    ~UnloadHook() { qz::module::finalizeModule(); }
} unloadHook;

} // namespace

extern "C" {

// The unnamed int and const char* arguments are ignored. With a null application, the default
// HostApplication is adopted. The result is the form as a QWidget pointer, or null.
QZSM_EXPORT void* DllLoadForm(const QzHostApplication* application, int, const char*,
                              const char* formClassName, const char* assignments, int displayMode) {
    qz::host::HostApplication host;
    if (application) {
        host.identity = application;
        host.mainForm = static_cast<QWidget*>(application->mainForm);
        host.executablePath = fromUtf8(application->executablePath);
    }
    return qz::module::loadForm(host, fromUtf8(formClassName), fromUtf8(assignments), displayMode);
}

// *parameters is passed to free() first, so it must be null or a buffer from an earlier call. On
// success it holds a malloc'd NUL-terminated UTF-8 string for the caller to free, and 1 is
// returned. Otherwise it stays null and 0 is returned.
QZSM_EXPORT int DllFormClassParams(const char* formClassName, char** parameters) {
    if (!parameters)
        return 0;
    std::free(*parameters);
    *parameters = nullptr;
    const std::optional<QString> list = qz::module::formClassParameters(fromUtf8(formClassName));
    if (!list)
        return 0;
    const QByteArray utf8 = list->toUtf8();
    *parameters = static_cast<char*>(std::malloc(utf8.size() + 1));
    if (!*parameters)
        return 0;
    std::memcpy(*parameters, utf8.constData(), utf8.size() + 1);
    return 1;
}

QZSM_EXPORT void DLLFinalize(void) {
    qz::module::finalizeModule();
}

} // extern "C"
