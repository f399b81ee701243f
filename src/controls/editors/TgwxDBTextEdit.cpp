/*
 * Wraps a line edit in the data-aware editor: showValue puts the field's text in, editorValue
 * reads it back, and only the user's own typing reports a change.
 */
#include "controls/editors/TgwxDBTextEdit.h"

#include "controls/editors/LineEditSupport.h"

namespace qz::controls {

TgwxDBTextEdit::TgwxDBTextEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_edit(makeLineEdit()) {
    embedEditor(m_edit);
    resize(121, 21);
    // textEdited fires for typing only, not for setText, so showing a field's value never counts
    // as a user change.
    connect(m_edit, &QLineEdit::textEdited, this, &TgwxDBTextEdit::userChangedValue);
}

QString TgwxDBTextEdit::text() const {
    return m_edit->text();
}

int TgwxDBTextEdit::maxLength() const {
    return m_edit->maxLength();
}

void TgwxDBTextEdit::setMaxLength(int length) {
    // Zero or a negative length lifts the limit to 32767 characters, so setMaxLength(0) gives
    // 32767.
    m_edit->setMaxLength(length > 0 ? length : 32767);
}

void TgwxDBTextEdit::applyReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly);
}

void TgwxDBTextEdit::applyEchoMode(TcxEditEchoMode mode) {
    setLineEditEcho(*m_edit, mode);
}

QString TgwxDBTextEdit::displayText() const {
    return m_edit->text();
}

void TgwxDBTextEdit::showValue(const QVariant& value) {
    showLineText(*m_edit, value.isNull() ? QString() : value.toString());
    m_edit->setReadOnly(!canModify());
}

QVariant TgwxDBTextEdit::editorValue() const {
    return formControl() ? cleanInput(m_edit->text()) : m_edit->text();
}

} // namespace qz::controls
