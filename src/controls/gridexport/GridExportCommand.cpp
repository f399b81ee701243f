/*
 * Runs a grid export from the permission check to the written file. It throws without permission,
 * and does nothing for an unknown format, a missing active view or a cancelled save dialog.
 * Otherwise it collects the view's shown rows and hands them to the file writer. The save dialog
 * can be swapped through setExportFileChooser, and long exports get a progress dialog that can
 * cancel them.
 */
#include "controls/gridexport/GridExportCommand.h"

#include "controls/common/SaveFileChooser.h"
#include "controls/grid/GridMessageText.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/gridexport/GridExportFile.h"
#include "controls/gridexport/GridExportFormat.h"
#include "controls/gridexport/GridShownRows.h"
#include "runtime/TgwxFormControl.h"

#include <QProgressDialog>
#include <memory>

namespace qz::controls {

namespace {

// Exports of more lines than this show their progress; smaller ones finish before a dialog would
// be seen.
constexpr int ProgressDialogLines = 5000;

// The format's filter from the user texts, only while the form control serves a host.
QString dialogFilter(const TgwxGrid& grid, GridExportFormat format, const QString& filter) {
    if (!filter.isEmpty())
        return qtFileDialogFilter(filter);
    const runtime::TgwxFormControl* control = grid.formControl();
    if (!control || !control->mainFormControl())
        return {};
    return qtFileDialogFilter(gridMessageText(control, gridExportFilterKey(format)));
}

// The progress of a long export in a dialog that can cancel it; none for a short one.
class ExportProgress {
public:
    ExportProgress(QWidget* parent, int lines) {
        // Exports of 5000 lines or fewer get no dialog, so callback() hands back an empty
        // callback.
        if (lines <= ProgressDialogLines)
            return;
        m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("正在导出..."),
                                                     QStringLiteral("取消"), 0, lines, parent);
        m_dialog->setWindowModality(Qt::WindowModal);
        // Even for a long export, the dialog appears only once the export is expected to last more
        // than 400 ms.
        m_dialog->setMinimumDuration(400);
    }
    GridShownRows::Progress callback() {
        if (!m_dialog)
            return {};
        return [this](int done) {
            // Returning false after a cancel tells the row writing to stop.
            m_dialog->setValue(done);
            return !m_dialog->wasCanceled();
        };
    }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

ExportFileChooser setExportFileChooser(ExportFileChooser chooser) {
    return setSaveFileChooser(std::move(chooser));
}

void exportGridView(TgwxGrid& grid, int format, QString fileName, const QString& filter) {
    if (!grid.allowExport())
        throw GridExportRefused(
            gridMessageText(grid.formControl(), QStringLiteral("CannotExportData")).toStdString());
    const std::optional<GridExportFormat> chosenFormat = gridExportFormat(format);
    TgwxGridView* view = grid.activeView();
    if (!chosenFormat || !view)
        return;
    const QString title = grid.activeLevelCaption();
    // An empty name falls back to the level caption, or to "data" when the caption is empty too.
    if (fileName.isEmpty())
        fileName = title.isEmpty() ? QStringLiteral("data") : title;
    const QString extension = gridExportExtension(*chosenFormat);
    QString dialogFilters = dialogFilter(grid, *chosenFormat, filter);
    const QString chosen =
        chooseSaveFile(&grid, withExtension(fileName, extension), dialogFilters, extension);
    // An empty answer means the user cancelled the dialog, so nothing is written.
    if (chosen.isEmpty())
        return;
    const GridShownRows rows(*view);
    // The progress range is the shown rows' line count.
    ExportProgress progress(&grid, rows.lineCount());
    writeGridExport(rows, *chosenFormat, withExtension(chosen, extension), title,
                    progress.callback());
}

} // namespace qz::controls
