/*
 * Drives a QDoubleSpinBox as a number editor that can hold no value, and evaluates typed
 * arithmetic. NumberEditKind keeps MinValue and MaxValue apart from the box's own range.
 * applyRange sets the box one step below the low end, and that lowest value, shown as a blank
 * special text, means null. Each change of range or step reads the value first and shows it again
 * afterwards, so a null stays null. ArithmeticReader parses recursively through sum, product and
 * factor, sharing one read position.
 */
#include "controls/editors/NumberEditKind.h"

#include <cmath>
#include <limits>

namespace qz::controls {

namespace {

// Half-width of the range used when MinValue and MaxValue are both 0.
constexpr double OpenRange = 1e12;

// A recursive-descent reader of + - * / ( ) over decimal numbers.
class ArithmeticReader {
public:
    explicit ArithmeticReader(QStringView text)
        : m_text(text) {}

    std::optional<double> read() {
        const auto value = sum();
        skipBlanks();
        // Fails when anything but blanks follows the expression, so "2+3)" is rejected. It also
        // fails on an infinite or NaN result, such as one from overflow.
        if (!value || m_at != m_text.size() || !std::isfinite(*value))
            return std::nullopt;
        return value;
    }

private:
    std::optional<double> sum() {
        auto left = product();
        for (skipBlanks(); left && m_at < m_text.size(); skipBlanks()) {
            const QChar op = m_text[m_at];
            if (op != u'+' && op != u'-')
                break;
            ++m_at;
            const auto right = product();
            if (!right)
                return std::nullopt;
            left = op == u'+' ? *left + *right : *left - *right;
        }
        return left;
    }

    std::optional<double> product() {
        auto left = factor();
        for (skipBlanks(); left && m_at < m_text.size(); skipBlanks()) {
            const QChar op = m_text[m_at];
            if (op != u'*' && op != u'/')
                break;
            ++m_at;
            const auto right = factor();
            // Division by exactly zero fails, so "1/0" gives none.
            if (!right || (op == u'/' && *right == 0))
                return std::nullopt;
            left = op == u'*' ? *left * *right : *left / *right;
        }
        return left;
    }

    std::optional<double> factor() {
        skipBlanks();
        if (m_at >= m_text.size())
            return std::nullopt;
        // Signs nest by recursion: "--2" reads as 2 and "-(1+2)" as -3.
        if (m_text[m_at] == u'-' || m_text[m_at] == u'+') {
            const bool negative = m_text[m_at++] == u'-';
            const auto inner = factor();
            return inner ? std::optional(negative ? -*inner : *inner) : std::nullopt;
        }
        if (m_text[m_at] == u'(') {
            ++m_at;
            const auto inner = sum();
            skipBlanks();
            if (!inner || m_at >= m_text.size() || m_text[m_at] != u')')
                return std::nullopt;
            ++m_at;
            return inner;
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == u'.'))
            ++m_at;
        bool ok = false;
        const double number = m_text.sliced(start, m_at - start).toDouble(&ok);
        return ok ? std::optional(number) : std::nullopt;
    }

    void skipBlanks() {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

NumberEditKind::NumberEditKind(QDoubleSpinBox* box)
    : m_box(box) {
    m_box->setFrame(false);
    m_box->setSpecialValueText(QStringLiteral(" "));
    m_box->setDecimals(0);
    m_box->setSingleStep(1);
    applyRange();
    m_box->setValue(noValue());
}

void NumberEditKind::setMinValue(double value) {
    m_min = value;
    applyRange();
}

void NumberEditKind::setMaxValue(double value) {
    m_max = value;
    applyRange();
}

void NumberEditKind::setIncrement(double step) {
    m_box->setSingleStep(step > 0 ? step : 1);
    applyRange();
}

void NumberEditKind::setValueType(TcxSpinEditValueType type) {
    m_type = type;
    // A float type keeps any larger decimals already set, with at least 2; vtInt forces 0.
    m_box->setDecimals(type == vtInt ? 0 : std::max(m_box->decimals(), 2));
}

void NumberEditKind::setDecimals(int decimals) {
    m_box->setDecimals(decimals);
}

void NumberEditKind::applyRange() {
    // Read before setRange can clamp the value, so showValue can map a null onto the new lowest
    // step.
    const QVariant shown = value();
    const bool open = m_min == 0 && m_max == 0;
    const double low = open ? -OpenRange : m_min;
    const double high = open ? OpenRange : std::max(m_min, m_max);
    // One step under the low end is kept for no value. With MinValue 1, MaxValue 10 and step 1,
    // the box spans 0 to 10 and 0 reads as null. A MaxValue below MinValue is raised to MinValue.
    m_box->setRange(low - m_box->singleStep(), high);
    showValue(shown);
}

QVariant NumberEditKind::value() const {
    // Anything at or below the lowest step is null. vtInt rounds half away from zero, so 2.5 gives
    // 3.
    if (m_box->value() <= noValue())
        return {};
    if (m_type == vtInt)
        return qint64(std::llround(m_box->value()));
    return m_box->value();
}

void NumberEditKind::showValue(const QVariant& value) {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // A null or non-numeric value shows as the empty lowest step.
    const double shown = value.isNull() || !isNumber ? noValue() : number;
    if (m_box->value() != shown)
        m_box->setValue(shown);
}

std::optional<double> evaluateArithmetic(const QString& expression) {
    return ArithmeticReader(expression).read();
}

} // namespace qz::controls
