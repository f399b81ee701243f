#pragma once

namespace qz::screens {

// Registers every screen class by name, so that the host's form loading can create it.
void registerScreenClasses();

} // namespace qz::screens
