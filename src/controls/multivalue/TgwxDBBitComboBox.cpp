/*
 * Edits some bits of an integer field through a fixed combo list, merging each choice into the
 * value shown last. showValue reads the field into m_current and selects its item. choose applies
 * the picked item to m_current with applyChoice, then reselects whichever item the result maps to.
 * With ImmediatePost the value is written at once; otherwise m_pending holds it until the combo
 * loses focus to something other than its own popup. The event filter discards typed characters,
 * so the list never jumps by keyboard search.
 */
#include "controls/multivalue/TgwxDBBitComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>

namespace qz::controls {

namespace {

// A key that would pick an entry by its first letters, or text from an input method.
bool isTypedCharacter(const QEvent& event) {
    if (event.type() == QEvent::InputMethod)
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Keys held with Ctrl, Alt or Meta are shortcuts, not typing, and pass through.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    // Space is not counted as typed, so it keeps its usual effect on the box and its list.
    return !text.isEmpty() && text.at(0).isPrint() && key.key() != Qt::Key_Space;
}

} // namespace

TgwxDBBitComboBox::TgwxDBBitComboBox(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_properties(new TgwxEditBitComboBoxProperties(this))
    , m_combo(new QComboBox) {
    m_combo->setFrame(false);
    m_combo->setEditable(false);
    embedEditor(m_combo);
    m_combo->view()->installEventFilter(this);
    resize(145, 21);
    connect(m_combo, &QComboBox::activated, this, &TgwxDBBitComboBox::choose);
    connect(m_properties, &TgwxEditBitComboBoxProperties::changed, this,
            &TgwxDBBitComboBox::fillList);
}

void TgwxDBBitComboBox::fillList() {
    m_combo->clear();
    m_combo->addItems(m_properties->items());
    // clear() drops the current item, so it is selected again from m_current, which survives the
    // rebuild.
    m_combo->setCurrentIndex(m_properties->itemIndexOf(m_current));
}

bool TgwxDBBitComboBox::droppedDown() const {
    return m_combo->view()->isVisible();
}

QString TgwxDBBitComboBox::displayText() const {
    return m_combo->currentText();
}

// A bit combo box has no required mark: the open message does not concern it.
void TgwxDBBitComboBox::windowProc(messages::TgwxMessage& message) {
    if (message.number == messages::DSM_OPEN)
        return;
    TgwxDBEditor::windowProc(message);
}

void TgwxDBBitComboBox::showValue(const QVariant& value) {
    m_current = TgwxEditBitComboBoxProperties::integerOf(value);
    // A value shown from the field replaces any choice not yet written.
    m_pending = false;
    m_combo->setCurrentIndex(m_properties->itemIndexOf(m_current));
}

QVariant TgwxDBBitComboBox::editorValue() const {
    return m_current;
}

void TgwxDBBitComboBox::choose(int index) {
    m_current = m_properties->applyChoice(m_current, m_combo->itemText(index));
    // The selection is set from the merged result, not from the clicked index, because the
    // combined bits may map to another item, or to none.
    m_combo->setCurrentIndex(m_properties->itemIndexOf(m_current));
    if (m_properties->immediatePost()) {
        userChangedValue();
        return;
    }
    m_pending = true;
}

bool TgwxDBBitComboBox::eventFilter(QObject* watched, QEvent* event) {
    const bool inList = watched == m_combo || watched == m_combo->view();
    if (inList && isTypedCharacter(*event))
        return true;
    if (watched == m_combo && event->type() == QEvent::FocusOut && m_pending &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        m_pending = false;
        userChangedValue();
    }
    // The event still goes on to the base class after a pending write.
    return TgwxDBEditor::eventFilter(watched, event);
}

} // namespace qz::controls
