#include "controls/multivalue/TgwxDBFixTextEdit.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace qz::controls {

TgwxDBFixTextEdit::TgwxDBFixTextEdit(QObject* owner)
    : TgwxDBTextEdit(owner)
    , m_properties(new TgwxEditFixTextEditProperties(this)) {
    connect(m_properties, &TgwxEditFixTextEditProperties::changed, this,
            &TgwxDBFixTextEdit::showText);
}

void TgwxDBFixTextEdit::showValue(const QVariant& value) {
    m_value = value.isNull() ? QString() : value.toString();
    TgwxDBTextEdit::showValue(m_properties->displayText(m_value, m_editing));
}

void TgwxDBFixTextEdit::showText() {
    TgwxDBTextEdit::showValue(m_properties->displayText(m_value, m_editing));
}

// While the user is in the editor its text is the value; otherwise the text carries the fixed
// text and the value is the one shown last.
QVariant TgwxDBFixTextEdit::editorValue() const {
    return m_editing ? lineEdit()->text() : m_value;
}

// Entering shows the value alone before the line edit places its cursor or selects; leaving
// keeps what was typed and puts the fixed text back. A pop-up (the context menu) is no leaving.
bool TgwxDBFixTextEdit::eventFilter(QObject* watched, QEvent* event) {
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (watched == lineEdit() && (focusIn || event->type() == QEvent::FocusOut) &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (!focusIn)
            m_value = lineEdit()->text();
        m_editing = focusIn;
        showText();
    }
    return TgwxDBTextEdit::eventFilter(watched, event);
}

} // namespace qz::controls
