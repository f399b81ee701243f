#pragma once

#include "controls/common/SaveFileChooser.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace qz::controls {

class TgwxGrid;

// Export refused: the user may not export the grid's data. The message is the user text
// "CannotExportData".
class GridExportRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Asks where to save an export (the framework's save dialog).
using ExportFileChooser = SaveFileChooser;

// Replaces the save dialog (tests answer it without one); returns the one replaced.
ExportFileChooser setExportFileChooser(ExportFileChooser chooser);

// Exports what the grid's active view shows in format `format` (0 HTML, 1 XML, 2 text, 3 Excel;
// other numbers do nothing) to a file the user confirms, starting from `fileName` (empty: the
// active level's caption, or "data"). The dialog filters with `filter` when given ("description|
// pattern"), otherwise with the format's user text while the grid's form control serves a host.
// Long exports show a progress dialog whose cancel leaves no file. Throws GridExportRefused when
// the user may not export, std::exception when the file cannot be written.
void exportGridView(TgwxGrid& grid, int format, QString fileName, const QString& filter = {});

} // namespace qz::controls
