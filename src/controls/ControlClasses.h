#pragma once

namespace qz::controls {

// Makes the framework's controls available to form files by their class names; calling it again
// changes nothing.
void registerControlClasses();

} // namespace qz::controls
