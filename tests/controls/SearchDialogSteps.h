#pragma once

// Drives the search dialog, which runs modally: the steps run from the event loop once it shows.
#include "ModalSteps.h"
#include "controls/search/TfrmgwxSearchPanel.h"

namespace qz::test {

inline void whenSearchDialogShows(std::function<void(controls::TfrmgwxSearchPanel&)> steps) {
    whenModalShows<controls::TfrmgwxSearchPanel>(std::move(steps));
}

} // namespace qz::test
