#pragma once

#include "controls/common/ControlTypes.h"

#include <QLineEdit>

namespace qz::controls {

// What the plain and data-aware text editors share about their QLineEdit.
inline QLineEdit* makeLineEdit() {
    auto* edit = new QLineEdit;
    edit->setFrame(false);
    edit->setReadOnly(false);
    edit->setToolTip(QString());
    return edit;
}

inline void setLineEditEcho(QLineEdit& edit, TcxEditEchoMode mode) {
    edit.setEchoMode(mode == eemPassword ? QLineEdit::Password : QLineEdit::Normal);
}

// Shows `text` unless the editor holds it already, so that the cursor stays where the user left it.
// A value too long for the box shows its beginning unless the user is in it.
inline void showLineText(QLineEdit& edit, const QString& text) {
    if (edit.text() == text)
        return;
    edit.setText(text);
    if (!edit.hasFocus())
        edit.setCursorPosition(0);
}

} // namespace qz::controls
