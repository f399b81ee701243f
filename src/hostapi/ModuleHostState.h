#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qz::host {

class IMainFormControl;

// The host as the module sees it: an identity (its application object), its main form, which
// owns the module's forms and publishes the host's MainFormControl, and its executable.
struct HostApplication {
    const void* identity = nullptr;
    QWidget* mainForm = nullptr;
    QString executablePath;
};

// The one record of whom the module serves: the host's application identity and main form while
// a host has called it, else the module's own (none). Every layer that needs the host's main
// form, or the control object it publishes, asks here.
//
// adopt() keeps the module's own state the first time a host is adopted; restore() gives it
// back before the host unloads the module. The state is never destroyed, because the module's
// unload hook still reads it while static objects go away.
class ModuleHostState {
public:
    static ModuleHostState& instance();

    const void* identity() const { return m_current.identity; }
    // The main form the module's forms belong to: the host's while the module serves a host.
    QWidget* mainForm() const { return m_current.mainForm; }
    // The object the main form publishes as "MainFormControl", or null.
    IMainFormControl* mainFormControl() const;

    void adopt(const void* identity, QWidget* mainForm);
    void restore();

    // Sends a window message to the host's main form; false when there is none or it did not
    // handle the message. `result` receives the message's result when it was handled.
    bool sendToMainForm(quint32 number, qintptr wParam, qintptr lParam,
                        qintptr* result = nullptr) const;

private:
    struct State {
        const void* identity = nullptr;
        QPointer<QWidget> mainForm;
    };

    ModuleHostState() = default;

    State m_current;
    State m_saved;
    bool m_hasSaved = false;
};

} // namespace qz::host
