#pragma once

namespace qz::module {

// The module's start-up: registers every framework class that form files and the host create by
// name (the data classes, the relations and relation types, the base forms and the form
// control). Runs once per module; true when this call did the work, false when it had been done.
bool startModule();

} // namespace qz::module
