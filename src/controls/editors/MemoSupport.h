#pragma once

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace qz::controls {

inline QPlainTextEdit* makeMemo() {
    auto* memo = new QPlainTextEdit;
    memo->setFrameShape(QFrame::NoFrame);
    memo->setTabChangesFocus(true);
    return memo;
}

inline bool isPlainEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && !(event.modifiers() & Qt::ControlModifier);
}

inline bool isControlEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & Qt::ControlModifier);
}

// Shows `text` unless the memo holds it already, so that the cursor stays where it was.
inline void showMemoText(QPlainTextEdit& memo, const QString& text) {
    if (memo.toPlainText() != text)
        memo.setPlainText(text);
}

} // namespace qz::controls
