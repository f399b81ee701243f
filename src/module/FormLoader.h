#pragma once

#include "hostapi/ModuleHostState.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace qz::module {

enum class DisplayMode { Modal = 1, Modeless = 2, MdiChild = 3 };
DisplayMode displayModeFrom(int mode);

// Creates a registered form class, assigns the listed properties, sets the form's font and
// shows it in the display mode, then starts it through its InitForm. Returns the form; null for
// an unknown class, after a modal form closed, or when showing or starting it failed (the error
// is shown in a message box and the form freed).
QWidget* loadForm(const host::HostApplication& host, const QString& className,
                  const QString& assignments, int displayMode);

// The parameters a form class accepts, as comma text; none for an unknown class.
std::optional<QString> formClassParameters(const QString& className);

// Gives the module back the state it had before it served the host.
void finalizeModule();

} // namespace qz::module
