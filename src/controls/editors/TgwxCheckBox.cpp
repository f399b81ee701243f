/*
 * Builds the plain and data-aware check boxes around an embedded QCheckBox. Both toggle on the
 * input-method process key, but only when canModify allows it. The data-aware box reports each
 * toggle as a user change. It maps its checked state to ValueChecked or ValueUnchecked, and a
 * field value back to a checked state.
 */
#include "controls/editors/TgwxCheckBox.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace qz::controls {

namespace {

// The key that an input method sends while it composes; the check box takes it as a toggle.
constexpr int InputMethodProcessKey = 229;

QCheckBox* makeCheckBox(const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setAutoFillBackground(false);
    return box;
}

bool isInputMethodToggle(const QKeyEvent& event) {
    // Checks both the native key code and the Qt key, so the composing key is caught whichever one
    // carries it.
    return int(event.nativeVirtualKey()) == InputMethodProcessKey ||
           event.key() == InputMethodProcessKey;
}

// Checked values compare as text without case, so a field holding 1, "1" or "True" reads alike.
bool sameValue(const QVariant& a, const QVariant& b) {
    // When either side is a bool, both convert to bool, so a field value "0" against ValueChecked
    // true reads unchecked. Otherwise the texts compare without case, so "Y" matches "y".
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

} // namespace

TgwxCheckBox::TgwxCheckBox(QObject* owner)
    : TgwxCustomEditor(owner, false)
    , m_box(makeCheckBox(objectName())) {
    embedEditor(m_box);
    resize(97, 21);
}

bool TgwxCheckBox::checked() const {
    return m_box->isChecked();
}

void TgwxCheckBox::setChecked(bool checked) {
    m_box->setChecked(checked);
}

QString TgwxCheckBox::caption() const {
    return m_box->text();
}

void TgwxCheckBox::setCaption(const QString& caption) {
    m_box->setText(caption);
}

bool TgwxCheckBox::keyAfterEnter(QKeyEvent& event) {
    if (!isInputMethodToggle(event) || !canModify())
        return false;
    m_box->toggle();
    return true;
}

TgwxDBCheckBox::TgwxDBCheckBox(QObject* owner)
    : TgwxDBEditor(owner, false)
    , m_box(makeCheckBox(objectName())) {
    DefaultValue = false;
    embedEditor(m_box);
    resize(97, 21);
    connect(m_box, &QCheckBox::toggled, this, &TgwxDBCheckBox::userChangedValue);
}

bool TgwxDBCheckBox::checked() const {
    return m_box->isChecked();
}

QString TgwxDBCheckBox::caption() const {
    return m_box->text();
}

void TgwxDBCheckBox::setCaption(const QString& caption) {
    m_box->setText(caption);
}

bool TgwxDBCheckBox::keyAfterEnter(QKeyEvent& event) {
    if (!isInputMethodToggle(event) || !canModify())
        return false;
    m_box->toggle();
    return true;
}

void TgwxDBCheckBox::showValue(const QVariant& value) {
    // A null field shows unchecked, as does any value unlike ValueChecked.
    m_box->setChecked(!value.isNull() && sameValue(value, ValueChecked));
}

QVariant TgwxDBCheckBox::editorValue() const {
    // The value handed back is always ValueChecked or ValueUnchecked, never null.
    return m_box->isChecked() ? ValueChecked : ValueUnchecked;
}

} // namespace qz::controls
