/*
 * Keeps a trimmed unit text and appends it, after a blank, to the value shown outside editing.
 */
#include "controls/multivalue/TgwxEditFixTextEditProperties.h"

namespace qz::controls {

TgwxEditFixTextEditProperties::TgwxEditFixTextEditProperties(QObject* owner)
    : QObject(owner) {}

void TgwxEditFixTextEditProperties::setFixText(const QString& text) {
    // A text of only blanks trims to empty, which turns the suffix off.
    m_fixText = text.trimmed();
    Q_EMIT changed();
}

QString TgwxEditFixTextEditProperties::displayText(const QString& valueText, bool editing) const {
    if (editing || m_fixText.isEmpty())
        return valueText;
    return valueText + u' ' + m_fixText;
}

} // namespace qz::controls
