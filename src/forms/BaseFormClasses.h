#pragma once

namespace qz::forms {

// Registers the base forms, the title bar and its buttons, and the form control with the class
// registry. The module's start-up calls it before the first form file is read; calling it again
// changes nothing.
void registerBaseFormClasses();

} // namespace qz::forms
