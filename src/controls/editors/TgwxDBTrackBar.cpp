/*
 * Wraps a horizontal slider, by default 0 to 10 with a tick at each step, whose position is shown
 * from and written to the field as a whole number.
 */
#include "controls/editors/TgwxDBTrackBar.h"

#include <QSlider>

namespace qz::controls {

TgwxDBTrackBar::TgwxDBTrackBar(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_slider(new QSlider(Qt::Horizontal)) {
    m_slider->setRange(0, 10);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setFocusPolicy(Qt::StrongFocus);
    embedEditor(m_slider);
    resize(150, 45);
    // valueChanged also fires when showValue moves the slider, not only when the user drags it.
    connect(m_slider, &QSlider::valueChanged, this, &TgwxDBTrackBar::userChangedValue);
}

int TgwxDBTrackBar::minimum() const {
    return m_slider->minimum();
}

void TgwxDBTrackBar::setMinimum(int value) {
    m_slider->setMinimum(value);
}

int TgwxDBTrackBar::maximum() const {
    return m_slider->maximum();
}

void TgwxDBTrackBar::setMaximum(int value) {
    m_slider->setMaximum(value);
}

int TgwxDBTrackBar::position() const {
    return m_slider->value();
}

int TgwxDBTrackBar::frequency() const {
    return m_slider->tickInterval();
}

void TgwxDBTrackBar::setFrequency(int ticks) {
    m_slider->setTickInterval(ticks);
}

// A track bar has no required mark: the open message does not concern it.
void TgwxDBTrackBar::windowProc(messages::TgwxMessage& message) {
    if (message.number == messages::DSM_OPEN)
        return;
    TgwxDBEditor::windowProc(message);
}

styles::TEdgeBorders TgwxDBTrackBar::frameEdges(const styles::TgwxEditStyleItem& style) const {
    // The style is ignored: all four edges are framed whatever it sets.
    Q_UNUSED(style)
    return styles::AllEdges;
}

QString TgwxDBTrackBar::displayText() const {
    return QString::number(m_slider->value());
}

void TgwxDBTrackBar::showValue(const QVariant& value) {
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    // Null or non-numeric values fall back to the minimum and the slider clamps the rest, so with
    // the default range "7" shows 7, "abc" shows 0 and 15 shows 10.
    m_slider->setValue(value.isNull() || !isNumber ? m_slider->minimum() : number);
}

QVariant TgwxDBTrackBar::editorValue() const {
    return m_slider->value();
}

} // namespace qz::controls
