#pragma once

namespace qz::platform {

// Process-wide settings that every program of the system makes at start, before it opens a
// database. Safe to call more than once.
void setUpProcess();

} // namespace qz::platform
