/*
 * Builds two labels on the same left-aligned, unfocusable text widget. The plain one shows its
 * caption as its display text, and the data-aware one shows its field's value as that text and
 * writes back whatever text it shows.
 */
#include "controls/editors/TgwxLabel.h"

#include <QLabel>

namespace qz::controls {

namespace {

QLabel* makeLabel() {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Keeps keyboard focus off the label, so tabbing and clicks pass it by.
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

} // namespace

TgwxLabel::TgwxLabel(QObject* owner)
    : TgwxCustomEditor(owner, false)
    , m_text(makeLabel()) {
    embedEditor(m_text);
    resize(65, 17);
}

QString TgwxLabel::caption() const {
    return m_text->text();
}

void TgwxLabel::setCaption(const QString& caption) {
    m_text->setText(caption);
}

bool TgwxLabel::wordWrap() const {
    return m_text->wordWrap();
}

void TgwxLabel::setWordWrap(bool wrap) {
    m_text->setWordWrap(wrap);
}

bool TgwxLabel::isEnterKey(const QKeyEvent& event) const {
    // Enter is never treated as this editor's Enter key.
    Q_UNUSED(event)
    return false;
}

// The label keeps no colours of its own design while the style set is in force.
void TgwxLabel::bindLoaded() {
    if (formControl() && styleControllerInForce()) {
        // Default palettes drop the colours set on both the text widget and the label itself.
        m_text->setPalette(QPalette());
        setPalette(QPalette());
    }
}

TgwxDBLabel::TgwxDBLabel(QObject* owner)
    : TgwxDBEditor(owner, false)
    , m_text(makeLabel()) {
    EnableStyleController = false;
    embedEditor(m_text);
    resize(65, 17);
}

QString TgwxDBLabel::caption() const {
    return m_text->text();
}

void TgwxDBLabel::setCaption(const QString& caption) {
    m_text->setText(caption);
}

bool TgwxDBLabel::wordWrap() const {
    return m_text->wordWrap();
}

void TgwxDBLabel::setWordWrap(bool wrap) {
    m_text->setWordWrap(wrap);
}

bool TgwxDBLabel::isEnterKey(const QKeyEvent& event) const {
    Q_UNUSED(event)
    return false;
}

// Only the saved user settings would concern a label, and they change nothing of it.
void TgwxDBLabel::windowProc(messages::TgwxMessage& message) {
    // Every message is dropped here, the base handling included.
    Q_UNUSED(message)
}

void TgwxDBLabel::showValue(const QVariant& value) {
    // A null field shows as an empty label.
    m_text->setText(value.isNull() ? QString() : value.toString());
}

QVariant TgwxDBLabel::editorValue() const {
    // The shown text is the value, so a null field reads back as an empty string.
    return m_text->text();
}

} // namespace qz::controls
