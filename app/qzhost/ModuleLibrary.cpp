/*
 * Finds the qzsm module on disk and loads it with QLibrary, then offers its three C entry points
 * to the host. load() goes through candidatePaths() in order and keeps the first file that loads
 * and exports all three entry points. resolve() sets the three function pointers together, or
 * leaves all of them null. While they are null, loadForm(), formClassParams() and finalize() do
 * nothing. The destructor calls finalize() but leaves the library loaded.
 */
#include "ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <cstdlib>

#ifndef QZSM_MODULE_BUILD_PATH
// An empty build path adds no candidate: candidatePaths() appends it only when it is not empty.
#define QZSM_MODULE_BUILD_PATH ""
#endif
// Where an installed qzhost finds the module, relative to its own folder.
#ifndef QZSM_MODULE_INSTALL_DIR
#define QZSM_MODULE_INSTALL_DIR "../lib/qzsm"
#endif

namespace qz::qzhost {

namespace {

const QString ModuleFile = QStringLiteral("libqzsm.so");

} // namespace

ModuleLibrary::~ModuleLibrary() {
    finalize();
    // Never unloaded: forms and meta-objects of the module may outlive this object.
}

// An explicit path is the only candidate, with no fallback. Otherwise, for a program in
// /opt/q/bin, the list is /opt/q/bin/libqzsm.so, then /opt/q/lib/qzsm/libqzsm.so (cleaned), then
// /opt/q/bin/../lib/libqzsm.so, then the build path if one was set.
QStringList ModuleLibrary::candidatePaths(const QString& explicitPath) {
    if (!explicitPath.isEmpty())
        return {explicitPath};
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList paths{
        QDir(programFolder).filePath(ModuleFile),
        QDir::cleanPath(
            QDir(programFolder).filePath(QStringLiteral(QZSM_MODULE_INSTALL_DIR "/") + ModuleFile)),
        QDir(programFolder).filePath(QStringLiteral("../lib/") + ModuleFile)};
    const QString buildPath = QString::fromUtf8(QZSM_MODULE_BUILD_PATH);
    if (!buildPath.isEmpty())
        paths.append(buildPath);
    return paths;
}

bool ModuleLibrary::load(const QString& explicitPath) {
    // Gets one line per rejected candidate. They become errorString() only when no candidate was
    // accepted.
    QStringList failures;
    for (const QString& path : candidatePaths(explicitPath)) {
        if (!QFileInfo::exists(path)) {
            failures.append(path + QStringLiteral(": not found"));
            continue;
        }
        m_library.setFileName(path);
        if (!m_library.load()) {
            failures.append(path + QStringLiteral(": ") + m_library.errorString());
            continue;
        }
        // On success the library stays loaded under this path, and the three pointers are set.
        if (resolve())
            return true;
        failures.append(path + QStringLiteral(": not a qzsm module (it lacks the entry points "
                                              "DllLoadForm, DllFormClassParams and DLLFinalize)"));
        // A library without the entry points goes again before the next one is tried; nothing
        // of it can be in use yet.
        if (m_library.isLoaded())
            m_library.unload();
    }
    m_error = failures.join(u'\n');
    return false;
}

// All or nothing: isLoaded() tests only m_loadForm, so it must imply that the other two entry
// points are present as well.
bool ModuleLibrary::resolve() {
    m_loadForm = reinterpret_cast<LoadForm>(m_library.resolve("DllLoadForm"));
    m_classParams = reinterpret_cast<ClassParams>(m_library.resolve("DllFormClassParams"));
    m_finalize = reinterpret_cast<Finalize>(m_library.resolve("DLLFinalize"));
    if (m_loadForm && m_classParams && m_finalize)
        return true;
    m_loadForm = nullptr;
    m_classParams = nullptr;
    m_finalize = nullptr;
    return false;
}

QWidget* ModuleLibrary::loadForm(QWidget* mainForm, const QString& className,
                                 const QString& assignments, int displayMode) const {
    if (!m_loadForm)
        return nullptr;
    // Stays alive until the call returns, because the struct below only points into its bytes.
    const QByteArray executable = QCoreApplication::applicationFilePath().toUtf8();
    // The struct carries its own size, the main form and the executable's path as UTF-8.
    const QzHostApplication application{sizeof(QzHostApplication), mainForm,
                                        executable.constData()};
    // The temporary UTF-8 arrays of the class name and the assignments live until the end of this
    // full expression, so their pointers stay valid during the call.
    return static_cast<QWidget*>(m_loadForm(&application, 0, nullptr,
                                            className.toUtf8().constData(),
                                            assignments.toUtf8().constData(), displayMode));
}

std::optional<QString> ModuleLibrary::formClassParams(const QString& className) const {
    if (!m_classParams)
        return std::nullopt;
    // The module may allocate the text here. It is released with std::free whether the class is
    // known or not; a null pointer is allowed.
    char* parameters = nullptr;
    // A nonzero result means the class is known. A known class that gives no text yields an empty
    // string, not none.
    const bool known = m_classParams(className.toUtf8().constData(), &parameters) != 0;
    const QString text = parameters ? QString::fromUtf8(parameters) : QString();
    std::free(parameters);
    if (!known)
        return std::nullopt;
    return text;
}

// Does nothing while the entry points are unresolved, so a module that never loaded is not called.
void ModuleLibrary::finalize() {
    if (m_finalize)
        m_finalize();
}

} // namespace qz::qzhost
