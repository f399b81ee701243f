// Compiled into the module library itself rather than a static library, so that its start-up
// runs whenever the library is loaded: the host's first DllLoadForm may already read form files
// that name any framework class.

#include "module/ModuleStart.h"

namespace {

[[maybe_unused]] const bool moduleStarted = qz::module::startModule();

} // namespace
