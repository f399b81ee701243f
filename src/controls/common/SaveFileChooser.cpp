/*
 * Each call to chooseSaveFile goes through one function kept in a function-local static.
 * setSaveFileChooser swaps that function and returns the previous one, so a caller can put it
 * back. The default runs a Qt save dialog and writes the name filter the user picked back into
 * `filter`.
 */
#include "controls/common/SaveFileChooser.h"

#include <QFileDialog>

namespace qz::controls {

namespace {

SaveFileChooser& fileChooser() {
    static SaveFileChooser chooser = [](QWidget* parent, const QString& fileName, QString& filter,
                                        const QString& extension) {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!filter.isEmpty())
            dialog.setNameFilters(filter.split(QStringLiteral(";;")));
        // mid(1) drops the leading dot, so ".xlsx" becomes "xlsx".
        dialog.setDefaultSuffix(extension.mid(1));
        dialog.selectFile(fileName);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        filter = dialog.selectedNameFilter();
        return dialog.selectedFiles().value(0);
    };
    return chooser;
}

} // namespace

QString chooseSaveFile(QWidget* parent, const QString& fileName, QString& filter,
                       const QString& extension) {
    return fileChooser()(parent, fileName, filter, extension);
}

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser) {
    return std::exchange(fileChooser(), std::move(chooser));
}

} // namespace qz::controls
