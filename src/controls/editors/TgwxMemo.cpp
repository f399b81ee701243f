/*
 * Builds a plain and a data-aware memo on a plain-text editor made by makeMemo. Both show text
 * through showMemoText, and the data-aware one reports each text change and writes back the whole
 * plain text.
 */
#include "controls/editors/TgwxMemo.h"

#include "controls/editors/MemoSupport.h"

namespace qz::controls {

TgwxMemo::TgwxMemo(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_memo(makeMemo()) {
    embedEditor(m_memo);
    resize(185, 89);
}

QString TgwxMemo::text() const {
    return m_memo->toPlainText();
}

void TgwxMemo::setText(const QString& text) {
    showMemoText(*m_memo, text);
}

QStringList TgwxMemo::lines() const {
    // Lines are split on line feeds only, so "a\nb" gives two lines and an empty memo gives one
    // empty line.
    return text().split(u'\n');
}

void TgwxMemo::setLines(const QStringList& lines) {
    setText(lines.join(u'\n'));
}

void TgwxMemo::applyReadOnly(bool readOnly) {
    m_memo->setReadOnly(readOnly);
}

QString TgwxMemo::displayText() const {
    return text();
}

bool TgwxMemo::isEnterKey(const QKeyEvent& event) const {
    return isPlainEnter(event);
}

bool TgwxMemo::keyAfterEnter(QKeyEvent& event) {
    return isControlEnter(event);
}

TgwxDBMemo::TgwxDBMemo(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_memo(makeMemo()) {
    embedEditor(m_memo);
    resize(185, 89);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TgwxDBMemo::userChangedValue);
}

QString TgwxDBMemo::text() const {
    return m_memo->toPlainText();
}

void TgwxDBMemo::applyReadOnly(bool readOnly) {
    // Stays read-only while the field cannot be changed, whatever readOnly asks.
    m_memo->setReadOnly(readOnly || !canModify());
}

QString TgwxDBMemo::displayText() const {
    return text();
}

bool TgwxDBMemo::isEnterKey(const QKeyEvent& event) const {
    // The data-aware memo uses the control-Enter test where the plain memo uses the plain-Enter
    // one.
    return isControlEnter(event);
}

void TgwxDBMemo::showValue(const QVariant& value) {
    showMemoText(*m_memo, value.isNull() ? QString() : value.toString());
    m_memo->setReadOnly(readOnly() || !canModify());
}

QVariant TgwxDBMemo::editorValue() const {
    return m_memo->toPlainText();
}

} // namespace qz::controls
