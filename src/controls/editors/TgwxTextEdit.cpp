/*
 * Implements the plain one-line text editor around a QLineEdit built by makeLineEdit. Text,
 * maximum length, read-only state and echo mode are forwarded to it, partly through the shared
 * line-edit helpers.
 */
#include "controls/editors/TgwxTextEdit.h"

#include "controls/editors/LineEditSupport.h"

namespace qz::controls {

TgwxTextEdit::TgwxTextEdit(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_edit(makeLineEdit()) {
    embedEditor(m_edit);
    resize(121, 21);
}

QString TgwxTextEdit::text() const {
    return formControl() ? cleanInput(m_edit->text()) : m_edit->text();
}

void TgwxTextEdit::setText(const QString& text) {
    showLineText(*m_edit, text);
}

int TgwxTextEdit::maxLength() const {
    return m_edit->maxLength();
}

void TgwxTextEdit::setMaxLength(int length) {
    // Zero or a negative length is stored as 32767, so setMaxLength(0) leaves maxLength() at
    // 32767.
    m_edit->setMaxLength(length > 0 ? length : 32767);
}

void TgwxTextEdit::applyReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly);
}

void TgwxTextEdit::applyEchoMode(TcxEditEchoMode mode) {
    setLineEditEcho(*m_edit, mode);
}

// Unlike text(), this is the raw line-edit text and is never cleaned.
QString TgwxTextEdit::displayText() const {
    return m_edit->text();
}

} // namespace qz::controls
