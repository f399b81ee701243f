/*
 * Keeps the checked items of a CheckableComboBox in step with a value through
 * TgwxEditCheckComboBoxExProperties. The plain editor holds that value in EditValue; the
 * data-aware editor holds it in its field. CheckComboKind converts both ways: showValue turns a
 * value into check states and refreshes the shown text, and checkedValue turns the states back
 * into a value. A user toggle arrives as statesEdited, which updates the plain editor's m_value or
 * writes the field. Items load from the properties at bindLoaded.
 */
#include "controls/multivalue/TgwxCheckComboBoxEx.h"

namespace qz::controls {

namespace {

CheckableComboBox* makeCheckCombo() {
    auto* combo = new CheckableComboBox;
    combo->setFrame(false);
    return combo;
}

} // namespace

void CheckComboKind::showValue(const QVariant& value) {
    // The editor is passed as the sender of the conversion events.
    m_combo->setStates(m_properties->statesFor(value, m_editor));
    showText();
}

QVariant CheckComboKind::checkedValue() const {
    return m_properties->valueFor(m_combo->states(), m_editor);
}

TgwxCheckComboBoxEx::TgwxCheckComboBoxEx(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_properties(new TgwxEditCheckComboBoxExProperties(this))
    , m_combo(makeCheckCombo())
    , m_kind(this, m_properties, m_combo) {
    embedEditor(m_combo);
    resize(145, 21);
    connect(m_combo, &CheckableComboBox::statesEdited, this, &TgwxCheckComboBoxEx::userEdited);
    connect(m_properties, &TgwxEditCheckComboBoxExProperties::itemsChanged, this, [this] {
        m_kind.rebuildList();
        // setCaptions leaves every item unchecked, so the value must be shown again to restore the
        // checks.
        m_kind.showValue(m_value);
    });
    connect(m_properties, &TgwxEditCheckComboBoxExProperties::displayChanged, this,
            [this] { m_kind.showText(); });
}

void TgwxCheckComboBoxEx::setEditValue(const QVariant& value) {
    m_value = value;
    m_kind.showValue(value);
}

void TgwxCheckComboBoxEx::userEdited() {
    // The value is read back from the states, so it always matches what is checked.
    m_value = m_kind.checkedValue();
    m_kind.showText();
    Q_EMIT OnChange(this);
}

void TgwxCheckComboBoxEx::bindLoaded() {
    m_properties->loadItems(formControl());
}

TgwxDBCheckComboBoxEx::TgwxDBCheckComboBoxEx(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_properties(new TgwxEditCheckComboBoxExProperties(this))
    , m_combo(makeCheckCombo())
    , m_kind(this, m_properties, m_combo) {
    embedEditor(m_combo);
    resize(145, 21);
    connect(m_combo, &CheckableComboBox::statesEdited, this, [this] {
        m_kind.showText();
        // The shown text is refreshed before userChangedValue writes editorValue to the field.
        userChangedValue();
    });
    connect(m_combo, &CheckableComboBox::poppedDown, this, [this] { Q_EMIT OnCloseUp(this); });
    connect(m_properties, &TgwxEditCheckComboBoxExProperties::itemsChanged, this, [this] {
        m_kind.rebuildList();
        // After a rebuild the checks come back from the field's value.
        showFieldValue();
    });
    connect(m_properties, &TgwxEditCheckComboBoxExProperties::displayChanged, this,
            [this] { m_kind.showText(); });
}

// Neither a required mark nor saved settings concern a check combo box.
void TgwxDBCheckComboBoxEx::windowProc(messages::TgwxMessage& message) {
    // DSM_OPEN and DSM_APPLYSETTINGS are dropped before the base class sees them; every other
    // message passes on.
    if (message.number == messages::DSM_OPEN || message.number == messages::DSM_APPLYSETTINGS)
        return;
    TgwxDBEditor::windowProc(message);
}

void TgwxDBCheckComboBoxEx::bindLoaded() {
    TgwxDBEditor::bindLoaded();
    m_properties->loadItems(formControl());
}

void TgwxDBCheckComboBoxEx::showValue(const QVariant& value) {
    m_kind.showValue(value);
}

QVariant TgwxDBCheckComboBoxEx::editorValue() const {
    return m_kind.checkedValue();
}

} // namespace qz::controls
