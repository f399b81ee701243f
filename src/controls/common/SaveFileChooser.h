#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qz::controls {

// Asks where to save a file: `fileName` proposed, `filter` in the form file dialogs take
// (empty: any file; several separated by ";;", the user picks one, which comes back in
// `filter`), `extension` (".xlsx") added to names typed without one; the dialog asks before
// replacing a file. An empty answer means the user cancelled.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& fileName,
                                              QString& filter, const QString& extension)>;

QString chooseSaveFile(QWidget* parent, const QString& fileName, QString& filter,
                       const QString& extension);

// Replaces the save dialog (tests answer it without one); returns the one replaced.
SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

} // namespace qz::controls
