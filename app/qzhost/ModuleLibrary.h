#pragma once

#include "hostapi/qzsm_module.h"

#include <QLibrary>
#include <QStringList>
#include <optional>

class QWidget;

namespace qz::qzhost {

// libqzsm as any host sees it: a library with three C entry points, loaded at run time.
class ModuleLibrary {
public:
    ModuleLibrary() = default;
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // Where the module is looked for: `explicitPath` when given, else beside the executable,
    // where the installation puts it (lib/qzsm below the prefix), in ../lib, then where the
    // build put it.
    static QStringList candidatePaths(const QString& explicitPath);

    // Loads the first candidate that is a module; false with errorString() when none is.
    bool load(const QString& explicitPath = {});
    bool isLoaded() const { return m_loadForm != nullptr; }
    QString fileName() const { return m_library.fileName(); }
    QString errorString() const { return m_error; }

    // DllLoadForm on behalf of `mainForm`; the form, or null (see qzsm_module.h).
    QWidget* loadForm(QWidget* mainForm, const QString& className, const QString& assignments,
                      int displayMode) const;
    // DllFormClassParams: the parameter list, none for an unknown class.
    std::optional<QString> formClassParams(const QString& className) const;
    // DLLFinalize; the library stays loaded, as forms of it may still exist.
    void finalize();

private:
    bool resolve();

    using LoadForm = void* (*)(const QzHostApplication*, int, const char*, const char*, const char*,
                               int);
    using ClassParams = int (*)(const char*, char**);
    using Finalize = void (*)();

    QLibrary m_library;
    QString m_error;
    LoadForm m_loadForm = nullptr;
    ClassParams m_classParams = nullptr;
    Finalize m_finalize = nullptr;
};

} // namespace qz::qzhost
