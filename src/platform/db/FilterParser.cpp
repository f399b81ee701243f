/*
 * Reads a filter expression into a tree of FilterNode objects by recursive descent. The
 * constructor reads the first token, and each grammar step looks at m_token and calls advance() to
 * move past it, so m_token is always the next unread token. readExpression handles OR, readTerm
 * handles AND, readFactor handles NOT and parentheses, and readComparison handles the field tests.
 * Any problem throws FilterError with the 1-based position where it lies.
 */
#include "platform/db/FilterParser.h"

#include "platform/db/FilterError.h"
#include "platform/db/ValueConversion.h"

#include <QLocale>
#include <algorithm>

namespace qz::db {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

FilterOperator operatorOf(const QString& text) {
    static const QHash<QString, FilterOperator> operators = {
        {QStringLiteral("="), FilterOperator::Equal},
        {QStringLiteral("<>"), FilterOperator::NotEqual},
        {QStringLiteral("<"), FilterOperator::Less},
        {QStringLiteral(">"), FilterOperator::Greater},
        {QStringLiteral("<="), FilterOperator::LessOrEqual},
        {QStringLiteral(">="), FilterOperator::GreaterOrEqual}};
    // readOperator forms only the six texts listed here, so the lookup always finds its key.
    return operators.value(text);
}

std::optional<double> numberIn(const QString& text) {
    bool isNumber = false;
    // The C locale keeps "." as the decimal point whatever the user's locale. Surrounding blanks
    // are dropped, so ' 5 ' reads as 5.
    const double number = QLocale::c().toDouble(text.trimmed(), &isNumber);
    return isNumber ? std::optional<double>(number) : std::nullopt;
}

} // namespace

std::unique_ptr<FilterNode> FilterParser::parse(const QString& expression) {
    FilterParser parser(expression);
    auto root = parser.readExpression();
    // The whole text must be one expression. In "a = 1 )" the stray ")" fails with "expected AND,
    // OR or the end".
    if (parser.m_token.kind != Token::Kind::End)
        parser.failAtToken(QStringLiteral("AND, OR or the end"));
    return root;
}

FilterParser::FilterParser(const QString& expression)
    : m_expression(expression) {
    // Primes m_token before any grammar step reads it.
    advance();
}

// Tokens ------------------------------------------------------------------------------------

FilterParser::Token FilterParser::readToken() {
    skipBlanks();
    if (m_at >= m_expression.size())
        return {Token::Kind::End, {}, int(m_at) + 1};
    const QChar c = m_expression[m_at];
    if (c == u'\'')
        return readQuoted(u'\'', Token::Kind::Text, QStringLiteral("text"));
    if (c == u'#')
        return readQuoted(u'#', Token::Kind::Date, QStringLiteral("date"));
    // A bracketed name may hold blanks or spell a keyword. atKeyword looks at the character before
    // the token to tell "[AND]" apart from AND.
    if (c == u'[')
        return readQuoted(u']', Token::Kind::Name, QStringLiteral("field name"));
    if (c == u'(' || c == u')') {
        ++m_at;
        return {c == u'(' ? Token::Kind::Open : Token::Kind::Close, QString(c), int(m_at)};
    }
    // A sign or dot starts a number, so "-5" is one token. No unary minus exists elsewhere in the
    // grammar.
    if (c.isDigit() || c == u'-' || c == u'+' || c == u'.')
        return readNumber();
    if (isNameStart(c))
        return readName();
    if (c == u'=' || c == u'<' || c == u'>')
        return readOperator();
    // fail throws, so nothing follows it.
    fail(int(m_at) + 1, QStringLiteral("unexpected character '%1'").arg(c));
}

// 'text' with '' for an apostrophe, #date#, [name]: the text between the delimiters.
FilterParser::Token FilterParser::readQuoted(QChar close, Token::Kind kind, const QString& what) {
    // Errors point at the opening delimiter, whose 1-based position is m_at + 1.
    const int start = int(m_at) + 1;
    QString text;
    for (++m_at; m_at < m_expression.size(); ++m_at) {
        const QChar c = m_expression[m_at];
        if (c != close) {
            text.append(c);
            continue;
        }
        // Only apostrophes double up: 'it''s' reads as it's. A "]" or "#" ends its token at the
        // first one.
        if (close == u'\'' && m_at + 1 < m_expression.size() && m_expression[m_at + 1] == close) {
            text.append(c);
            ++m_at;
            continue;
        }
        ++m_at;
        return {kind, text, start};
    }
    fail(start, QStringLiteral("the %1 is not closed").arg(what));
}

FilterParser::Token FilterParser::readNumber() {
    const int start = int(m_at) + 1;
    const qsizetype begin = m_at;
    if (m_expression[m_at] == u'-' || m_expression[m_at] == u'+')
        ++m_at;
    // Only digits and dots are taken, with no exponent. In "1e5" the 'e' right after "1" makes the
    // check below fail.
    while (m_at < m_expression.size() &&
           (m_expression[m_at].isDigit() || m_expression[m_at] == u'.'))
        ++m_at;
    const QString text = m_expression.mid(begin, m_at - begin);
    // A name character straight after the digits makes the whole token fail, so "12abc" is one
    // error rather than two tokens.
    if (!numberIn(text) || (m_at < m_expression.size() && isNamePart(m_expression[m_at])))
        fail(start, QStringLiteral("'%1' is not a number").arg(text));
    return {Token::Kind::Number, text, start};
}

FilterParser::Token FilterParser::readName() {
    const int start = int(m_at) + 1;
    const qsizetype begin = m_at;
    while (m_at < m_expression.size() && isNamePart(m_expression[m_at]))
        ++m_at;
    return {Token::Kind::Name, m_expression.mid(begin, m_at - begin), start};
}

FilterParser::Token FilterParser::readOperator() {
    const int start = int(m_at) + 1;
    QString text(m_expression[m_at++]);
    // "=" stands alone, "<" may take "=" or ">", and ">" may take only "=". So "=<" reads as "="
    // followed by a separate "<".
    if (m_at < m_expression.size() && text != u"=") {
        const QChar next = m_expression[m_at];
        if (next == u'=' || (text == u"<" && next == u'>')) {
            text.append(next);
            ++m_at;
        }
    }
    return {Token::Kind::Operator, text, start};
}

void FilterParser::skipBlanks() {
    while (m_at < m_expression.size() && m_expression[m_at].isSpace())
        ++m_at;
}

bool FilterParser::atKeyword(const char* keyword) const {
    return m_token.kind == Token::Kind::Name &&
           m_token.text.compare(QLatin1StringView(keyword), Qt::CaseInsensitive) == 0 &&
           m_expression[m_token.position - 1] != u'[';
}

bool FilterParser::takeKeyword(const char* keyword) {
    if (!atKeyword(keyword))
        return false;
    advance();
    return true;
}

// Grammar -----------------------------------------------------------------------------------

std::unique_ptr<FilterNode> FilterParser::readExpression() {
    auto node = readTerm();
    // A single term comes back bare, without an Or wrapper, so a lone "field = 'text'" keeps its
    // textEquality.
    if (!atKeyword("OR"))
        return node;
    std::vector<std::unique_ptr<FilterNode>> operands;
    operands.push_back(std::move(node));
    while (takeKeyword("OR"))
        operands.push_back(readTerm());
    return makeOrNode(std::move(operands));
}

std::unique_ptr<FilterNode> FilterParser::readTerm() {
    auto node = readFactor();
    if (!atKeyword("AND"))
        return node;
    std::vector<std::unique_ptr<FilterNode>> operands;
    operands.push_back(std::move(node));
    while (takeKeyword("AND"))
        operands.push_back(readFactor());
    return makeAndNode(std::move(operands));
}

// NOT and parentheses are read by recursion, so their nesting is limited; so is the depth of the
// tree they build, which binding, testing and destroying walk by recursion too.
std::unique_ptr<FilterNode> FilterParser::readFactor() {
    // NOT and "(" share one depth count. Reaching MaxNesting fails at the token that would go
    // deeper.
    if (atKeyword("NOT") || m_token.kind == Token::Kind::Open) {
        if (m_nesting == MaxNesting)
            fail(m_token.position,
                 QStringLiteral("NOT and parentheses nested more than %1 deep").arg(MaxNesting));
        ++m_nesting;
        auto node = readNested();
        --m_nesting;
        return node;
    }
    return readComparison();
}

// NOT factor, or "(" expression ")".
std::unique_ptr<FilterNode> FilterParser::readNested() {
    // NOT binds to one factor: "NOT a = 1 AND b = 2" is (NOT a = 1) AND b = 2.
    if (takeKeyword("NOT"))
        return makeNotNode(readFactor());
    // Steps over the "(" itself.
    advance();
    auto inner = readExpression();
    if (m_token.kind != Token::Kind::Close)
        failAtToken(QStringLiteral("')'"));
    advance();
    return inner;
}

std::unique_ptr<FilterNode> FilterParser::readComparison() {
    static const char* const keywords[] = {"AND", "OR", "NOT", "LIKE", "IS", "NULL"};
    const bool keyword = std::any_of(std::begin(keywords), std::end(keywords),
                                     [this](const char* word) { return atKeyword(word); });
    // A bare keyword cannot be a field, but a bracketed one like "[NULL]" can.
    if (m_token.kind != Token::Kind::Name || keyword)
        failAtToken(QStringLiteral("a field name or '('"));
    const Token field = m_token;
    advance();
    if (atKeyword("IS"))
        return readIsNull(field);
    // After a field, NOT can only begin NOT LIKE.
    if (atKeyword("LIKE") || atKeyword("NOT"))
        return readLike(field);
    if (m_token.kind != Token::Kind::Operator)
        failAtToken(QStringLiteral("a comparison operator after %1").arg(field.text));
    const FilterOperator op = operatorOf(m_token.text);
    const int operatorPosition = m_token.position;
    advance();
    FilterLiteral value = readValue();
    // For example "a < NULL" fails at the operator's position. "a = NULL" and "a <> NULL" are
    // accepted and behave like IS NULL and IS NOT NULL.
    if (value.kind == FilterLiteral::Kind::Null && op != FilterOperator::Equal &&
        op != FilterOperator::NotEqual)
        fail(operatorPosition, QStringLiteral("NULL can only be compared with = or <>"));
    return std::make_unique<FilterComparison>(field.text, field.position, op, std::move(value));
}

std::unique_ptr<FilterNode> FilterParser::readLike(const Token& field) {
    const bool negated = takeKeyword("NOT");
    if (!takeKeyword("LIKE"))
        failAtToken(QStringLiteral("LIKE"));
    // LIKE takes only a quoted text, so "a LIKE 5" fails.
    if (m_token.kind != Token::Kind::Text)
        failAtToken(QStringLiteral("a text pattern after LIKE"));
    FilterLiteral pattern = readValue();
    auto like = std::make_unique<FilterComparison>(field.text, field.position, FilterOperator::Like,
                                                   std::move(pattern));
    // Like never holds on a null value, so under Not, "x NOT LIKE 'a%'" holds for nulls.
    return negated ? makeNotNode(std::move(like)) : std::move(like);
}

std::unique_ptr<FilterNode> FilterParser::readIsNull(const Token& field) {
    // Steps over IS.
    advance();
    const bool negated = takeKeyword("NOT");
    FilterLiteral null;
    // The position is taken before NULL is consumed, so it points at the NULL token.
    null.position = m_token.position;
    if (!takeKeyword("NULL"))
        failAtToken(QStringLiteral("NULL"));
    return std::make_unique<FilterComparison>(
        field.text, field.position, negated ? FilterOperator::NotEqual : FilterOperator::Equal,
        std::move(null));
}

FilterLiteral FilterParser::readValue() {
    FilterLiteral value;
    value.position = m_token.position;
    value.text = m_token.text;
    switch (m_token.kind) {
    case Token::Kind::Text:
        value.kind = FilterLiteral::Kind::Text;
        // A text literal is also read as a number and as a date, so bind() lets '5' fit a numeric
        // column and '2008-01-05' a date column.
        value.number = numberIn(value.text);
        value.dateTime = parseDateTimeText(value.text.trimmed());
        break;
    case Token::Kind::Number:
        value.kind = FilterLiteral::Kind::Number;
        value.number = numberIn(value.text);
        break;
    case Token::Kind::Date:
        return readDate();
    default:
        // TRUE and FALSE become the numbers 1 and 0; their text stays as written.
        if (atKeyword("TRUE") || atKeyword("FALSE")) {
            value.kind = FilterLiteral::Kind::Number;
            value.number = atKeyword("TRUE") ? 1 : 0;
        } else if (!atKeyword("NULL")) {
            failAtToken(QStringLiteral("a value"));
        }
    }
    advance();
    return value;
}

FilterLiteral FilterParser::readDate() {
    FilterLiteral value;
    value.kind = FilterLiteral::Kind::Date;
    value.position = m_token.position;
    value.dateTime = parseDateTimeText(m_token.text.trimmed());
    if (!value.dateTime.isValid())
        fail(m_token.position,
             QStringLiteral("#%1# is not a date (yyyy-MM-dd[ HH:mm:ss])").arg(m_token.text));
    // The text is replaced with the canonical form that textOf gives date-time values, so text
    // comparisons and Like see the same form on both sides.
    value.text = canonicalDateTimeText(value.dateTime);
    advance();
    return value;
}

void FilterParser::fail(int position, const QString& problem) const {
    throw FilterError(m_expression, position, problem);
}

void FilterParser::failAtToken(const QString& expected) const {
    // For example, "expected ')', found 'x'", or "found the end" when the text ran out.
    const QString found = m_token.kind == Token::Kind::End
                              ? QStringLiteral("the end")
                              : QStringLiteral("'%1'").arg(m_token.text);
    fail(m_token.position, QStringLiteral("expected %1, found %2").arg(expected, found));
}

} // namespace qz::db
