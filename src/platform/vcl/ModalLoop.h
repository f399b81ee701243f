#pragma once

class QWidget;

namespace qz::vcl {

// Shows `window` application-modal and returns once it is hidden, closed or destroyed: a form
// that is no QDialog shown the way a dialog's exec() shows one.
void runModal(QWidget* window);

} // namespace qz::vcl
