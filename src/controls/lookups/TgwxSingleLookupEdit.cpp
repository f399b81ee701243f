/*
 * Shows a lookup key as the text of its item in a combo box, and turns what the user picks or
 * types back into a key. LookupListCombo paints a fallback text when a fixed list has no item for
 * the stored value. SingleLookupKind drives the combo through ComboBoxKind and the properties, and
 * calls its owner back when the user chooses an item or finishes typing. The plain editor keeps
 * the key in m_value and emits editValueChanged; the data-aware editor writes through
 * userChangedValue and copies the shown text to NameField. Both hand the form control to the
 * properties at bindLoaded, and each listChanged rebuilds the list and shows the current value
 * again.
 */
#include "controls/lookups/TgwxSingleLookupEdit.h"

#include "platform/db/ValueConversion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QUuid>

namespace qz::controls {

// A combo box that can show a text its fixed list lacks: a stored value that is no key.
class LookupListCombo : public QComboBox {
public:
    // Repaints only on a real change, since the text is drawn by paintEvent and is never an item
    // of the model.
    void setFallbackText(const QString& text) {
        if (text != m_fallback) {
            m_fallback = text;
            update();
        }
    }
    const QString& fallbackText() const { return m_fallback; }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The fallback is painted only for a non-editable box with no current item and a non-empty
        // fallback; in every other case the normal painting shows the line edit or the current
        // item.
        if (isEditable() || currentIndex() >= 0 || m_fallback.isEmpty()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Only the shown text is swapped, so the frame, arrow and state look the same as for a box
        // with a selected item.
        option.currentText = m_fallback;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

private:
    QString m_fallback;
};

namespace {

LookupListCombo* makeLookupCombo() {
    auto* combo = new LookupListCombo;
    combo->setFrame(false);
    // NoInsert keeps typed text out of the item list; that text reaches the owner only through the
    // watchChoice callback.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(16);
    return combo;
}

} // namespace

SingleLookupKind::SingleLookupKind(LookupListCombo* combo,
                                   TgwxEditSingleLookupEditProperties* properties)
    : m_qcombo(combo)
    , m_combo(combo)
    , m_properties(properties) {
    // The list style is set before any items are shown, so the box starts as editable or fixed, as
    // the properties say.
    m_combo.setDropDownListStyle(properties->dropDownListStyle());
}

void SingleLookupKind::watchChoice(QObject* receiver, std::function<void()> take) {
    m_receiver = receiver;
    m_take = std::move(take);
    // The lambda reads m_take when it fires. The connection is tied to receiver and ends with it,
    // so this object must live as long as receiver.
    QObject::connect(m_qcombo, &QComboBox::activated, receiver, [this] { m_take(); });
    watchTyping();
}

// An editable list posts its typed text when the user leaves it or presses Enter; the line
// edit comes and goes with the list style.
void SingleLookupKind::watchTyping() {
    QLineEdit* edit = m_qcombo->lineEdit();
    // Returns for a fixed list (no line edit), for a line edit already connected, or before
    // watchChoice has set a callback; without this, each refreshList would connect editingFinished
    // once more. m_watchedEdit is a QPointer, so a destroyed line edit reads null and its
    // replacement gets connected.
    if (!edit || edit == m_watchedEdit || !m_take)
        return;
    m_watchedEdit = edit;
    QObject::connect(edit, &QLineEdit::editingFinished, m_receiver, [this] { m_take(); });
}

void SingleLookupKind::refreshList() {
    m_combo.setDropDownListStyle(m_properties->dropDownListStyle());
    m_combo.setItems(m_properties->items());
    // A style change can create a new line edit, which is connected here.
    watchTyping();
}

void SingleLookupKind::showValue(const QVariant& value) {
    const QString text = m_properties->displayTextOf(value);
    m_combo.showText(text);
    // When showText left no current item, for example for a stored key with no item, that text is
    // kept as the fallback to paint; a matched item clears it.
    m_qcombo->setFallbackText(m_qcombo->currentIndex() < 0 ? text : QString());
}

QString SingleLookupKind::text() const {
    // A fixed list with no current item shows only its fallback, so that is the text returned.
    if (!m_qcombo->isEditable() && m_qcombo->currentIndex() < 0)
        return m_qcombo->fallbackText();
    return m_combo.text();
}

bool SingleLookupKind::editable() const {
    // Any style other than lsFixedList counts as editable.
    return m_properties->dropDownListStyle() != lsFixedList;
}

TgwxSingleLookupEdit::TgwxSingleLookupEdit(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_combo(makeLookupCombo())
    , m_kind(m_combo, new TgwxEditSingleLookupEditProperties(this)) {
    embedEditor(m_combo);
    resize(145, 21);
    connect(properties(), &TgwxEditSingleLookupEditProperties::listChanged, this, [this] {
        m_kind.refreshList();
        // m_value is shown again after the rebuild because the item that the key maps to may have
        // changed.
        m_kind.showValue(m_value);
    });
    m_kind.watchChoice(this, [this] { takeText(); });
}

QComboBox* TgwxSingleLookupEdit::comboBox() const {
    return m_combo;
}

void TgwxSingleLookupEdit::setEditValue(const QVariant& value) {
    m_value = value;
    m_kind.showValue(value);
}

void TgwxSingleLookupEdit::takeText() {
    const QString text = m_kind.text();
    // Invalid text is dropped, and the item of the unchanged m_value is shown in its place.
    if (!properties()->isValidText(text, false)) {
        m_kind.showValue(m_value);
        return;
    }
    const QVariant value = properties()->valueOfText(text, false);
    // Nothing is emitted when the value is unchanged, including whether it is null.
    if (value == m_value && value.isNull() == m_value.isNull())
        return;
    m_value = value;
    Q_EMIT editValueChanged();
}

// The list loads once the form control has reached the host's connection.
void TgwxSingleLookupEdit::bindLoaded() {
    // Without a form control nothing is handed to the properties.
    if (runtime::TgwxFormControl* control = formControl())
        control->whenLoaded(this, [this, control] { properties()->setFormControl(control); });
}

TgwxDBSingleLookupEdit::TgwxDBSingleLookupEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_combo(makeLookupCombo())
    , m_kind(m_combo, new TgwxEditSingleLookupEditProperties(this)) {
    embedEditor(m_combo);
    resize(145, 21);
    connect(properties(), &TgwxEditSingleLookupEditProperties::listChanged, this, [this] {
        m_kind.refreshList();
        showFieldValue();
    });
    m_kind.watchChoice(this, [this] { takeText(); });
}

QComboBox* TgwxDBSingleLookupEdit::comboBox() const {
    return m_combo;
}

bool TgwxDBSingleLookupEdit::onGuidField() const {
    const auto field = dataBinding()->field();
    // Type letter 'u' marks a GUID field; with no bound field, this returns false.
    return field && field->typeLetter() == 'u';
}

void TgwxDBSingleLookupEdit::showValue(const QVariant& value) {
    m_kind.showValue(value);
    // The shown text may change with the value, so NameField is updated with it.
    fillNameField();
}

QVariant TgwxDBSingleLookupEdit::editorValue() const {
    // On a GUID field, the text is converted as a GUID key.
    return properties()->valueOfText(m_kind.text(), onGuidField());
}

void TgwxDBSingleLookupEdit::takeText() {
    if (!properties()->isValidText(m_kind.text(), onGuidField())) {
        showFieldValue();
        return;
    }
    const QVariant value = editorValue();
    const QVariant stored = dataBinding()->value();
    // The values are compared as text, so 5 and "5" (QVariant(5).toString() gives "5") count as
    // the same key.
    if (value.isNull() == stored.isNull() && value.toString() == stored.toString()) {
        showFieldValue(); // the same key: show its item, not what was typed
        return;
    }
    userChangedValue();
    fillNameField();
}

// NameField follows the shown text while the row is edited.
void TgwxDBSingleLookupEdit::fillNameField() {
    data::TgwxDataSet* set = dataSet();
    const QString name = properties()->NameField.trimmed();
    // Returns when there is no NameField, no dataset, no row being edited, or no field of that
    // name.
    if (name.isEmpty() || !set || !set->isEditingRow() || !set->hasField(name))
        return;
    const QString shown = m_kind.text();
    // An empty shown text writes null, not an empty string.
    const QVariant value = shown.isEmpty() ? QVariant() : QVariant(shown);
    const QVariant current = set->fieldValue(name);
    // Skips the write when the field already holds this text with the same null state.
    if (current.isNull() == value.isNull() && current.toString() == shown)
        return;
    try {
        set->setFieldValue(name, value);
    } catch (const std::exception&) {
        // a refused name leaves the key written; the dataset reports its own refusal on post
    }
}

bool TgwxDBSingleLookupEdit::acceptsDefault(const QVariant& value) const {
    if (!TgwxDBEditor::acceptsDefault(value))
        return false;
    // A GUID field accepts only a default that parses to a non-null QUuid after trimming; "abc"
    // gives a null QUuid and is refused. Other fields need only the base class's check.
    return !onGuidField() || !QUuid::fromString(value.toString().trimmed()).isNull();
}

QVariant TgwxDBSingleLookupEdit::defaultToWrite(const QVariant& value) const {
    if (!onGuidField())
        return value;
    // The value is parsed again and written with braces before normalizeGuidText; this relies on
    // acceptsDefault having accepted the value.
    return db::normalizeGuidText(
        QUuid::fromString(value.toString().trimmed()).toString(QUuid::WithBraces));
}

void TgwxDBSingleLookupEdit::bindLoaded() {
    // The base class binds first, then the properties receive the form control.
    TgwxDBEditor::bindLoaded();
    if (runtime::TgwxFormControl* control = formControl())
        control->whenLoaded(this, [this, control] { properties()->setFormControl(control); });
}

} // namespace qz::controls
