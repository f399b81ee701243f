/*
 * Writes a summary value by a format text. The format is split into sections at semicolons outside
 * quotes, and the section for the value's sign is chosen. That section is read into a Pattern of
 * prefix, digit run and suffix, and the magnitude is written by that pattern. A minus is put in
 * front only when the chosen section does not carry the sign itself.
 */
#include "controls/grid/SummaryFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace qz::controls {

namespace {

// The sections of `format` split at ";" outside quotes.
QStringList sectionsOf(const QString& format) {
    // Starts with one section, so a format without ";" gives one section and "a;;b" gives three
    // with an empty middle one. Quote characters stay in the section text, so patternOf sees the
    // quotes again; a ";" is never kept.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << QString();
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// Prefix is the literal text before the placeholder run and suffix the text after it.
// minIntegerDigits counts the "0"s before the point, minDecimals the "0"s after it, and
// maxDecimals every placeholder after it.
struct Pattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasDigits = false;
};

// Reads one section: literal text, the placeholder run, literal text.
Pattern patternOf(const QString& section) {
    Pattern pattern;
    QChar quote;
    bool afterPoint = false;
    bool runEnded = false;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (pattern.hasDigits ? pattern.suffix : pattern.prefix) += c;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#';
        // A "," or "." joins the run only after a placeholder has started it, so a leading "." is
        // prefix text. Once the run has ended, later placeholders are written as literal suffix
        // text.
        const bool inRun =
            !runEnded && (placeholder || (pattern.hasDigits && (c == u',' || c == u'.')));
        if (c == u'"' || c == u'\'') {
            quote = c;
            runEnded = runEnded || pattern.hasDigits;
        } else if (inRun) {
            pattern.hasDigits = pattern.hasDigits || placeholder;
            if (c == u'.')
                afterPoint = true;
            else if (c == u',')
                pattern.thousands = true;
            else if (afterPoint) {
                ++pattern.maxDecimals;
                // Example: "#,##0.00" gives thousands, minIntegerDigits 1, maxDecimals 2 and
                // minDecimals 2; "0.0%" gives 1, 1, 1 and suffix "%".
                pattern.minDecimals += c == u'0' ? 1 : 0;
            } else {
                pattern.minIntegerDigits += c == u'0' ? 1 : 0;
            }
        } else {
            runEnded = runEnded || pattern.hasDigits;
            (pattern.hasDigits ? pattern.suffix : pattern.prefix) += c;
        }
    }
    return pattern;
}

QString groupThousands(const QString& digits) {
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of three:
        // "1234567" gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

QString writeNumber(const Pattern& pattern, double magnitude) {
    // Rounds to maxDecimals, then drops trailing zeros beyond minDecimals: with "0.0#", 2.5 gives
    // "2.50" and then "2.5", and 2.456 gives "2.46".
    QString text = QString::number(magnitude, 'f', pattern.maxDecimals);
    QString integer = text.section(u'.', 0, 0);
    QString decimals = text.section(u'.', 1);
    while (decimals.size() > pattern.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // A lone "0" integer is dropped when no "0" is required before the point, so "#.##" writes 0.5
    // as ".5".
    if (integer == QLatin1String("0") && pattern.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < pattern.minIntegerDigits)
        integer.prepend(u'0');
    if (pattern.thousands)
        integer = groupThousands(integer);
    // Keeps one digit when everything was dropped: "#" with 0.2 rounds to "0", which is cleared
    // and then restored here.
    if (integer.isEmpty() && decimals.isEmpty())
        integer = QStringLiteral("0");
    return decimals.isEmpty() ? integer : integer + u'.' + decimals;
}

} // namespace

QString formatSummaryNumber(const QString& format, double value) {
    // Up to 15 significant digits, without trailing zeros.
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    const QStringList sections = sectionsOf(format);
    const bool negative = value < 0;
    QString section = sections.first();
    bool signInSection = false;
    // The negative section is used only when it is present and non-empty, and its own text then
    // stands for the sign. The zero section applies only to a value of exactly 0.
    if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        signInSection = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    const Pattern pattern = patternOf(section);
    // A section without placeholders writes only its literal text.
    if (!pattern.hasDigits)
        return pattern.prefix;
    QString number = writeNumber(pattern, std::fabs(value));
    // The minus needs a non-zero written digit, so -0.001 with "0.00" writes "0.00" and not
    // "-0.00".
    const bool showsMinus =
        negative && !signInSection && number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return pattern.prefix + (showsMinus ? QStringLiteral("-") : QString()) + number +
           pattern.suffix;
}

} // namespace qz::controls
