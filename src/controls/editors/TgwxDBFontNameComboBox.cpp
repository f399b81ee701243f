#include "controls/editors/TgwxDBFontNameComboBox.h"

#include <QAbstractItemView>
#include <QFontComboBox>

namespace qz::controls {

TgwxDBFontNameComboBox::TgwxDBFontNameComboBox(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_combo(new QFontComboBox) {
    m_combo->setEditable(false);
    m_combo->setFrame(false);
    m_combo->setCurrentIndex(-1);
    embedEditor(m_combo);
    resize(145, 21);
    connect(m_combo, &QComboBox::activated, this, &TgwxDBFontNameComboBox::userChangedValue);
}

bool TgwxDBFontNameComboBox::droppedDown() const {
    return m_combo->view() && m_combo->view()->isVisible();
}

QString TgwxDBFontNameComboBox::displayText() const {
    return m_combo->currentText();
}

// A family that this machine lacks shows no entry rather than a substitute, so that the field
// is not rewritten by merely showing it.
void TgwxDBFontNameComboBox::showValue(const QVariant& value) {
    const QString family = value.isNull() ? QString() : value.toString();
    m_combo->setCurrentIndex(family.isEmpty() ? -1
                                              : m_combo->findText(family, Qt::MatchFixedString));
}

QVariant TgwxDBFontNameComboBox::editorValue() const {
    return m_combo->currentIndex() < 0 ? QVariant() : QVariant(m_combo->currentText());
}

} // namespace qz::controls
