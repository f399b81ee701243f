#pragma once

#include <QString>
#include <optional>

namespace qz::controls {

// The file formats a grid is exported to, numbered as the export operation and its menu items
// name them.
enum class GridExportFormat { Html = 0, Xml = 1, Text = 2, Excel = 3 };

// The format numbered `number`; nothing for a number that names none.
std::optional<GridExportFormat> gridExportFormat(int number);
// ".html", ".xml", ".txt" or ".xlsx".
QString gridExportExtension(GridExportFormat format);
// The user-message key of the format's save dialog filter ("ExportGridToExcelFilter", ...).
QString gridExportFilterKey(GridExportFormat format);
// The filter that the header menu's export items use whatever the dictionary says.
QString gridExportHeaderFilter(GridExportFormat format);
// A filter written as "description|pattern|description|pattern" in the form file dialogs take
// ("description (pattern);;..."); a description that names its pattern already keeps it.
QString qtFileDialogFilter(const QString& filter);
// `fileName` ending in `extension`: kept when it ends so already (ignoring case), otherwise the
// extension is appended.
QString withExtension(const QString& fileName, const QString& extension);

} // namespace qz::controls
