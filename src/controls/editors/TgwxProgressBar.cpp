/*
 * Two progress-bar editors, a plain one and a data-aware one, each wrap a QProgressBar from the
 * same helper: range 0..100, visible text, embedded and sized 150 by 21. Range getters and setters
 * forward to the bar. The plain bar's position is set directly and clamped to the range. The
 * data-aware bar's position comes only from its field through showValue, and editorValue hands the
 * bar's value back.
 */
#include "controls/editors/TgwxProgressBar.h"

#include <QProgressBar>

namespace qz::controls {

namespace {

QProgressBar* makeProgressBar() {
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    return bar;
}

} // namespace

TgwxProgressBar::TgwxProgressBar(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_bar(makeProgressBar()) {
    embedEditor(m_bar);
    resize(150, 21);
}

int TgwxProgressBar::minimum() const {
    return m_bar->minimum();
}

void TgwxProgressBar::setMinimum(int value) {
    m_bar->setMinimum(value);
}

int TgwxProgressBar::maximum() const {
    return m_bar->maximum();
}

void TgwxProgressBar::setMaximum(int value) {
    m_bar->setMaximum(value);
}

int TgwxProgressBar::position() const {
    return m_bar->value();
}

void TgwxProgressBar::setPosition(int value) {
    // std::clamp keeps the position inside the range: with Min 0 and Max 100, setPosition(150)
    // shows 100 and setPosition(-5) shows 0.
    m_bar->setValue(std::clamp(value, m_bar->minimum(), m_bar->maximum()));
}

// Returning false means no key event counts as the Enter key for this bar.
bool TgwxProgressBar::isEnterKey(const QKeyEvent& event) const {
    Q_UNUSED(event)
    return false;
}

// The text the bar itself draws, built from its format and current value.
QString TgwxProgressBar::displayText() const {
    return m_bar->text();
}

TgwxDBProgressBar::TgwxDBProgressBar(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_bar(makeProgressBar()) {
    embedEditor(m_bar);
    resize(150, 21);
}

int TgwxDBProgressBar::minimum() const {
    return m_bar->minimum();
}

void TgwxDBProgressBar::setMinimum(int value) {
    m_bar->setMinimum(value);
}

int TgwxDBProgressBar::maximum() const {
    return m_bar->maximum();
}

void TgwxDBProgressBar::setMaximum(int value) {
    m_bar->setMaximum(value);
}

int TgwxDBProgressBar::position() const {
    return m_bar->value();
}

bool TgwxDBProgressBar::isEnterKey(const QKeyEvent& event) const {
    Q_UNUSED(event)
    return false;
}

QString TgwxDBProgressBar::displayText() const {
    return m_bar->text();
}

// No data events, no required mark; saved user settings change nothing of a bar.
void TgwxDBProgressBar::windowProc(messages::TgwxMessage& message) {
    Q_UNUSED(message)
}

void TgwxDBProgressBar::showValue(const QVariant& value) {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // A null or non-numeric value shows the minimum rather than leaving the previous position.
    if (value.isNull() || !isNumber) {
        m_bar->setValue(m_bar->minimum());
        return;
    }
    // The number is rounded to the nearest integer, then clamped: with range 0..100, 42.6 shows 43
    // and 250 shows 100.
    m_bar->setValue(std::clamp(int(std::lround(number)), m_bar->minimum(), m_bar->maximum()));
}

QVariant TgwxDBProgressBar::editorValue() const {
    return m_bar->value();
}

} // namespace qz::controls
