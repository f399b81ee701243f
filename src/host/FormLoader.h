#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

namespace qz::host {

// The host as the module sees it: an identity (its application object), its main form, which
// owns the module's forms and publishes the host's MainFormControl, and its executable.
struct HostApplication {
    const void* identity = nullptr;
    QWidget* mainForm = nullptr;
    QString executablePath;
};

enum class DisplayMode { Modal = 1, Modeless = 2, MdiChild = 3 };
DisplayMode displayModeFrom(int mode);

// The main form the module's forms belong to: the host's while the module serves a host.
QWidget* moduleMainForm();

// Creates a registered form class, assigns the listed properties, sets the form's font and
// shows it in the display mode, then starts it through its InitForm. Returns the form; null for
// an unknown class, after a modal form closed, or when showing or starting it failed (the error
// is shown in a message box and the form freed).
QWidget* loadForm(const HostApplication& host, const QString& className, const QString& assignments,
                  int displayMode);

// The parameters a form class accepts, as comma text; none for an unknown class.
std::optional<QString> formClassParameters(const QString& className);

// Gives the module back the state it had before it served the host.
void finalizeModule();

} // namespace qz::host
