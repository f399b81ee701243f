/*
 * Evaluates one "field op literal" comparison of a filter against the values of a row. The
 * constructor case-folds Like patterns. bind() resolves the field to a column index, and checks
 * and adjusts the literal for that column. matches() then tests a row: a null literal by the
 * value's nullness, Like through likeMatches, and the other operators by an order from compare()
 * that holds() turns into a verdict. bracketSet and likeMatches give the wildcard matching, going
 * back to the latest % or * when a character fails.
 */
#include "platform/db/FilterComparison.h"

#include "platform/db/FilterError.h"
#include "platform/db/ValueConversion.h"

#include <optional>

namespace qz::db {

namespace {

// A NaN difference gives 0, because neither test holds for it.
int sign(double difference) {
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Uses only operator<, so two date-times where neither comes before the other order as equal.
int orderOf(const QDateTime& left, const QDateTime& right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Date-times become the canonical text that readDate also gives a #date# literal, so Like patterns
// and text comparisons see the same form.
QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return canonicalDateTimeText(value.toDateTime());
    return value.toString();
}

bool isAnyText(QChar c) {
    return c == u'%' || c == u'*';
}

// The first column whose name matches regardless of case wins; -1 when none does.
int findColumn(const std::vector<CacheColumn>& columns, const QString& name) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace

// A bracketed set at pattern[at] ("[abc]", "[a-z]", "[^0-9]", "[%]"): where the pattern goes
// on after it and whether `c` belongs to it; none when no "]" closes it.
struct BracketSet {
    // Index just past the closing "]", where matching goes on.
    qsizetype end = 0;
    bool matches = false;
};

std::optional<BracketSet> bracketSet(QStringView pattern, qsizetype at, QChar c) {
    if (pattern[at] != u'[')
        return std::nullopt;
    qsizetype first = at + 1;
    const bool negated = first < pattern.size() && pattern[first] == u'^';
    if (negated)
        ++first;
    // The first character of the body may be "]" itself.
    const qsizetype close = pattern.indexOf(u']', first + 1);
    // A pattern that ends in "[" or "[^", or has no closing "]", gives none; the caller then
    // compares the "[" as an ordinary character.
    if (first >= pattern.size() || close < 0)
        return std::nullopt;
    bool inSet = false;
    for (qsizetype i = first; i < close; ++i) {
        // A range needs a character on both sides of "-" inside the body. In "[a-]", i+2 equals
        // close, so both 'a' and '-' are taken literally.
        if (i + 2 < close && pattern[i + 1] == u'-') {
            inSet = inSet || (c >= pattern[i] && c <= pattern[i + 2]);
            i += 2;
        } else {
            inSet = inSet || c == pattern[i];
        }
    }
    // Negation flips the verdict. For "[^0-9]" and 'x', inSet is false and negated is true, so the
    // set matches.
    return BracketSet{close + 1, inSet != negated};
}

bool likeMatches(QStringView text, QStringView pattern) {
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            // A set that exists but does not match goes straight to the backtracking below; it is
            // never retried as "_" or as a literal "[".
            if (const std::optional<BracketSet> set = bracketSet(pattern, p, text[t])) {
                if (set->matches) {
                    ++t;
                    p = set->end;
                    continue;
                }
            } else if (pattern[p] == u'_' || pattern[p] == text[t]) {
                ++t;
                ++p;
                continue;
            } else if (isAnyText(pattern[p])) {
                // Remembers the star and the text position where it began matching nothing. A
                // later mismatch returns here with the star taking one more character.
                starPattern = p++;
                starText = t;
                continue;
            }
        }
        // With no earlier star, a mismatch is final.
        if (starPattern < 0)
            return false;
        // Example: text "abcb" with pattern "a%b". After "ab" matches, 'c' fails, and the star
        // takes "b", then "bc". At t=3 'b' matches the last pattern character and the loop ends
        // with p at the end.
        p = starPattern + 1;
        t = ++starText;
    }
    // Trailing stars match empty text, so "ab%" matches "ab". An empty pattern matches only empty
    // text.
    while (p < pattern.size() && isAnyText(pattern[p]))
        ++p;
    return p == pattern.size();
}

FilterComparison::FilterComparison(QString field, int fieldPosition, FilterOperator op,
                                   FilterLiteral literal)
    : m_field(std::move(field))
    , m_fieldPosition(fieldPosition)
    , m_operator(op)
    , m_literal(std::move(literal)) {
    // Only the pattern is folded here; matches() folds each value at test time, so both sides
    // reach likeMatches folded.
    if (m_operator == FilterOperator::Like)
        m_literal.text = m_literal.text.toCaseFolded();
}

void FilterComparison::bind(const std::vector<CacheColumn>& columns, const QString& expression) {
    m_column = findColumn(columns, m_field);
    // An unknown field fails at the field's own position in the expression.
    if (m_column < 0)
        throw FilterError(expression, m_fieldPosition,
                          QStringLiteral("there is no field named %1").arg(m_field));
    const CacheColumn& column = columns[size_t(m_column)];
    checkLiteralFits(column, expression);
    // For a column of type letter 'u', the text of a non-Like text literal goes through
    // normalizeGuidText. Like patterns are kept as written.
    if (column.typeLetter == 'u' && m_literal.kind == FilterLiteral::Kind::Text &&
        m_operator != FilterOperator::Like)
        m_literal.text = normalizeGuidText(m_literal.text);
}

void FilterComparison::checkLiteralFits(const CacheColumn& column,
                                        const QString& expression) const {
    // Null literals and Like patterns fit any column. Otherwise a numeric column needs a literal
    // that reads as a number, so '5' fits iStatus but 'x' throws at the literal's position.
    if (m_literal.kind == FilterLiteral::Kind::Null || m_operator == FilterOperator::Like)
        return;
    if (isNumericType(column.type) && !m_literal.number)
        throw FilterError(expression, m_literal.position,
                          QStringLiteral("'%1' is not a number, as field %2 needs")
                              .arg(m_literal.text, column.name));
    if (isDateType(column.type) && !m_literal.dateTime.isValid())
        throw FilterError(expression, m_literal.position,
                          QStringLiteral("'%1' is not a date, as field %2 needs")
                              .arg(m_literal.text, column.name));
}

bool FilterComparison::matches(std::span<const QVariant> row) const {
    const QVariant& value = row[size_t(m_column)];
    if (m_literal.kind == FilterLiteral::Kind::Null)
        return (m_operator == FilterOperator::Equal) == value.isNull();
    // A null value fails every comparison with a non-null literal, including <>.
    if (value.isNull())
        return false;
    if (m_operator == FilterOperator::Like)
        return likeMatches(textOf(value).toCaseFolded(), m_literal.text);
    const std::optional<int> order = compare(value);
    return order && holds(*order);
}

// Text values compare with a text literal without regard to case, whatever else the literal
// reads as (compareText), so equality on a text column is equality of the case-folded texts.
std::optional<FilterNode::TextEquality> FilterComparison::textEquality() const {
    // m_column is -1 until bind(). For a 'u' column the text is the form normalised in bind().
    if (m_operator != FilterOperator::Equal || m_literal.kind != FilterLiteral::Kind::Text ||
        m_column < 0)
        return std::nullopt;
    return TextEquality{m_column, m_literal.text};
}

std::optional<int> FilterComparison::compare(const QVariant& value) const {
    // Tried in order: a numeric value against a numeric literal, a date against a date literal,
    // text through compareText, and anything else as text regardless of case. Example: int 5
    // against literal '5' takes the first path and gives 0.
    if (isNumericType(value.metaType()) && m_literal.number)
        return sign(value.toDouble() - *m_literal.number);
    if (isDateType(value.metaType()) && m_literal.dateTime.isValid())
        return orderOf(value.toDateTime(), m_literal.dateTime);
    if (value.typeId() == QMetaType::QString)
        return compareText(value.toString());
    return QString::compare(textOf(value), m_literal.text, Qt::CaseInsensitive);
}

// A text value against a number or date literal compares as a number or date when it reads as
// one, as the value of an untyped column may.
std::optional<int> FilterComparison::compareText(const QString& value) const {
    // This goes by the literal's kind, not by whether it reads as a number. Value "5.0" against
    // text literal '5' compares as text, and the two are not equal.
    if (m_literal.kind == FilterLiteral::Kind::Number) {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (isNumber)
            return sign(number - *m_literal.number);
    } else if (m_literal.kind == FilterLiteral::Kind::Date) {
        const QDateTime dateTime = parseDateTimeText(value);
        if (dateTime.isValid())
            return orderOf(dateTime, m_literal.dateTime);
    }
    return QString::compare(value, m_literal.text, Qt::CaseInsensitive);
}

bool FilterComparison::holds(int order) const {
    switch (m_operator) {
    case FilterOperator::Equal:
        return order == 0;
    case FilterOperator::NotEqual:
        return order != 0;
    case FilterOperator::Less:
        return order < 0;
    case FilterOperator::Greater:
        return order > 0;
    case FilterOperator::LessOrEqual:
        return order <= 0;
    case FilterOperator::GreaterOrEqual:
        return order >= 0;
    // Like is decided in matches() and never reaches here.
    case FilterOperator::Like:
        break;
    }
    return false;
}

} // namespace qz::db
