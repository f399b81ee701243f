/*
 * Holds one process-wide open-file chooser that can be replaced. The default chooser shows a modal
 * QFileDialog restricted to existing files, and chooseOpenFile calls whichever chooser is
 * currently installed.
 */
#include "controls/common/OpenFileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace qz::controls {

namespace {

OpenFileChooser& fileChooser() {
    // A function-local static, created on first use and shared by every later call and
    // replacement.
    static OpenFileChooser chooser = [](QWidget* parent, const OpenFileQuestion& question) {
        QFileDialog dialog(parent, question.title, question.folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!question.filter.isEmpty())
            dialog.setNameFilters(question.filter.split(QStringLiteral(";;")));
        if (!question.fileName.isEmpty())
            dialog.selectFile(question.fileName);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        // value(0) gives an empty string if nothing was selected.
        return dialog.selectedFiles().value(0);
    };
    return chooser;
}

} // namespace

QString chooseOpenFile(QWidget* parent, const OpenFileQuestion& question) {
    return fileChooser()(parent, question);
}

OpenFileChooser setOpenFileChooser(OpenFileChooser chooser) {
    return std::exchange(fileChooser(), std::move(chooser));
}

} // namespace qz::controls
