/*
 * Splits SQL text into tokens that together cover every character, so joinTokens gives the text
 * back. Scanner walks the text once: scanOne picks the kind from the first one or two characters
 * and advances the position, and run records each token's parenthesis depth. splitStatements then
 * cuts the token list at top-level semicolons.
 */
#include "platform/db/SqlTokenizer.h"

namespace qz::db {

namespace {

// @ and # start words, so T-SQL variables such as @id and temporary tables such as #t stay one
// token.
bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

class Scanner {
public:
    explicit Scanner(QStringView sql)
        : m_sql(sql) {}

    SqlTokens run() {
        SqlTokens tokens;
        int depth = 0;
        while (m_pos < m_sql.size()) {
            const qsizetype start = m_pos;
            const TokenKind kind = scanOne();
            // Each token takes the depth before it; "(" raises it afterwards and ")" takes the
            // inner depth before lowering it: in "f(a)", f and ( have 0, a and ) have 1. A ")"
            // without its "(" keeps 0, so depth never goes negative.
            SqlToken token{kind, m_sql.mid(start, m_pos - start).toString(), depth};
            if (token.isSymbol(u"(")) {
                ++depth;
            } else if (token.isSymbol(u")") && depth > 0) {
                token.depth = depth--;
            }
            tokens.append(std::move(token));
        }
        return tokens;
    }

private:
    // Past the end this yields a null character that matches no test, so lookahead never reads
    // outside the text.
    QChar at(qsizetype i) const { return i < m_sql.size() ? m_sql[i] : QChar(); }

    TokenKind scanOne() {
        const QChar c = at(m_pos);
        const QChar next = at(m_pos + 1);
        if (c.isSpace()) {
            while (m_pos < m_sql.size() && at(m_pos).isSpace())
                ++m_pos;
            return TokenKind::Space;
        }
        if (c == u'-' && next == u'-') {
            // Stops before the line break, which then becomes a Space token.
            while (m_pos < m_sql.size() && at(m_pos) != u'\n')
                ++m_pos;
            return TokenKind::Comment;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = m_sql.indexOf(u"*/", m_pos + 2);
            // An unterminated block comment runs to the end of the text.
            m_pos = end < 0 ? m_sql.size() : end + 2;
            return TokenKind::Comment;
        }
        if (c == u'\'') {
            scanQuoted(u'\'');
            return TokenKind::String;
        }
        // Checked before words, so N'x' is one String rather than the word N and a string.
        if ((c == u'N' || c == u'n') && next == u'\'') {
            ++m_pos;
            scanQuoted(u'\'');
            return TokenKind::String;
        }
        if (c == u'"') {
            scanQuoted(u'"');
            return TokenKind::QuotedName;
        }
        if (c == u'`') {
            scanQuoted(u'`');
            return TokenKind::QuotedName;
        }
        if (c == u'[') {
            scanQuoted(u']');
            return TokenKind::QuotedName;
        }
        // When no $ closes the tag, the $ falls through to a one-character Symbol.
        if (c == u'$' && scanDollarString())
            return TokenKind::DollarString;
        if (c.isDigit() || (c == u'.' && next.isDigit())) {
            scanNumber();
            return TokenKind::Number;
        }
        // A colon before @ or # is no parameter, and the name stops at $. In "x::int" the colon is
        // followed by a colon, so scanSymbol takes "::" instead.
        if (c == u':' && isWordStart(next) && next != u'@' && next != u'#') {
            ++m_pos;
            while (m_pos < m_sql.size() && isWordPart(at(m_pos)) && at(m_pos) != u'$')
                ++m_pos;
            return TokenKind::Parameter;
        }
        if (isWordStart(c)) {
            while (m_pos < m_sql.size() && isWordPart(at(m_pos)))
                ++m_pos;
            return TokenKind::Word;
        }
        scanSymbol();
        return TokenKind::Symbol;
    }

    // The opening character is at m_pos; a doubled closing character stands for itself.
    void scanQuoted(QChar close) {
        ++m_pos;
        // 'it''s' stays one token; without a closing character the literal runs to the end of the
        // text.
        while (m_pos < m_sql.size()) {
            if (at(m_pos) == close) {
                if (at(m_pos + 1) == close) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            ++m_pos;
        }
    }

    bool scanDollarString() {
        qsizetype tagEnd = m_pos + 1;
        // The tag is letters and underscores, possibly none, so "$$" and "$body$" both open a
        // string that ends at the same tag or at the end of the text. On failure m_pos is
        // untouched.
        while (tagEnd < m_sql.size() && (at(tagEnd).isLetter() || at(tagEnd) == u'_'))
            ++tagEnd;
        if (at(tagEnd) != u'$')
            return false;
        const QStringView tag = m_sql.mid(m_pos, tagEnd - m_pos + 1);
        const qsizetype close = m_sql.indexOf(tag, tagEnd + 1);
        m_pos = close < 0 ? m_sql.size() : close + tag.size();
        return true;
    }

    void scanNumber() {
        if (at(m_pos) == u'0' && (at(m_pos + 1) == u'x' || at(m_pos + 1) == u'X')) {
            m_pos += 2;
            while (m_pos < m_sql.size() && isHexDigit(at(m_pos)))
                ++m_pos;
            return;
        }
        while (at(m_pos).isDigit())
            ++m_pos;
        if (at(m_pos) == u'.') {
            ++m_pos;
            while (at(m_pos).isDigit())
                ++m_pos;
        }
        // An exponent is taken only when a digit follows, optionally signed, so in "1end" the e
        // starts the word "end".
        if ((at(m_pos) == u'e' || at(m_pos) == u'E') &&
            (at(m_pos + 1).isDigit() ||
             ((at(m_pos + 1) == u'+' || at(m_pos + 1) == u'-') && at(m_pos + 2).isDigit()))) {
            m_pos += 2;
            while (at(m_pos).isDigit())
                ++m_pos;
        }
    }

    static bool isHexDigit(QChar c) {
        return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }

    void scanSymbol() {
        // These two-character operators stay one symbol; any other character is a symbol alone.
        static const QStringView pairs[] = {u"<>", u"<=", u">=", u"!=", u"!<", u"!>", u"||", u"::"};
        const QStringView two = m_sql.mid(m_pos, 2);
        for (const QStringView pair : pairs) {
            if (two == pair) {
                m_pos += 2;
                return;
            }
        }
        ++m_pos;
    }

    QStringView m_sql;
    qsizetype m_pos = 0;
};

} // namespace

SqlTokens tokenizeSql(QStringView sql) {
    return Scanner(sql).run();
}

QString joinTokens(const SqlTokens& tokens) {
    QString text;
    for (const SqlToken& token : tokens)
        text += token.text;
    return text;
}

QList<SqlTokens> splitStatements(const SqlTokens& tokens) {
    QList<SqlTokens> statements;
    SqlTokens current;
    bool hasContent = false;
    const auto flush = [&] {
        // A statement of only blanks and comments is dropped.
        if (hasContent)
            statements.append(current);
        current.clear();
        hasContent = false;
    };
    for (const SqlToken& token : tokens) {
        // Only a top-level semicolon separates: one in a literal or comment is inside that token,
        // one in parentheses has depth above 0. The semicolon itself joins neither statement.
        if (token.isSymbol(u";") && token.depth == 0) {
            flush();
            continue;
        }
        hasContent = hasContent || !token.isTrivia();
        current.append(token);
    }
    // Text after the last semicolon forms the final statement.
    flush();
    return statements;
}

} // namespace qz::db
