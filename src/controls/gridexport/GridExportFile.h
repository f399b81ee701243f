#pragma once

#include "controls/gridexport/GridExportFormat.h"
#include "controls/gridexport/GridShownRows.h"

namespace qz::controls {

// Writes `rows` into `path` in `format`, all or nothing: the file is written beside `path` under
// a temporary name and takes its place once complete. Returns false when `progress` cancelled;
// then, as after an error, no file is left behind and an existing file at `path` is untouched.
// Throws std::exception when the file cannot be written. `title` names the page or the sheet.
bool writeGridExport(const GridShownRows& rows, GridExportFormat format, const QString& path,
                     const QString& title, const GridShownRows::Progress& progress = {});

} // namespace qz::controls
