#include "controls/common/SaveFileChooser.h"

#include <QFileDialog>

namespace qz::controls {

namespace {

SaveFileChooser& fileChooser() {
    static SaveFileChooser chooser = [](QWidget* parent, const QString& fileName,
                                        const QString& filter, const QString& extension) {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!filter.isEmpty())
            dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(extension.mid(1));
        dialog.selectFile(fileName);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    return chooser;
}

} // namespace

QString chooseSaveFile(QWidget* parent, const QString& fileName, const QString& filter,
                       const QString& extension) {
    return fileChooser()(parent, fileName, filter, extension);
}

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser) {
    return std::exchange(fileChooser(), std::move(chooser));
}

} // namespace qz::controls
