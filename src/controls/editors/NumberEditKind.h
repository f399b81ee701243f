#pragma once

#include "controls/common/ControlTypes.h"

#include <QDoubleSpinBox>
#include <QVariant>
#include <optional>

namespace qz::controls {

// The number kind of the spin, currency and calculator editors: a spin box whose lowest step,
// one increment below MinValue, stands for "no value" and shows empty. MinValue and MaxValue both
// 0 leave the range open.
class NumberEditKind {
public:
    explicit NumberEditKind(QDoubleSpinBox* box);

    QDoubleSpinBox* widget() const { return m_box; }
    double minValue() const { return m_min; }
    void setMinValue(double value);
    double maxValue() const { return m_max; }
    void setMaxValue(double value);
    double increment() const { return m_box->singleStep(); }
    void setIncrement(double step);
    TcxSpinEditValueType valueType() const { return m_type; }
    void setValueType(TcxSpinEditValueType type);
    void setDecimals(int decimals);

    // Null when the box shows no value.
    QVariant value() const;
    void showValue(const QVariant& value);

private:
    void applyRange();
    double noValue() const { return m_box->minimum(); }

    QDoubleSpinBox* m_box;
    double m_min = 0;
    double m_max = 0;
    TcxSpinEditValueType m_type = vtInt;
};

// The value of an arithmetic expression of numbers, + - * / and parentheses; none when the text
// is no such expression or divides by zero.
std::optional<double> evaluateArithmetic(const QString& expression);

} // namespace qz::controls
