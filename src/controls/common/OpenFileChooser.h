#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qz::controls {

// What an open dialog is asked: its title (empty: the platform's), the folder it starts in, the
// proposed file name, the filters in the form file dialogs take (several separated by ";;", the
// first one chosen at first).
struct OpenFileQuestion {
    QString title;
    QString folder;
    QString fileName;
    QString filter;
};

// Asks for an existing file to open; the chosen path, or empty when the user cancelled.
using OpenFileChooser = std::function<QString(QWidget* parent, const OpenFileQuestion& question)>;

QString chooseOpenFile(QWidget* parent, const OpenFileQuestion& question);

// Replaces the open dialog (tests answer it without one); returns the one replaced.
OpenFileChooser setOpenFileChooser(OpenFileChooser chooser);

} // namespace qz::controls
