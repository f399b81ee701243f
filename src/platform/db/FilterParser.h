#pragma once

#include "platform/db/FilterComparison.h"

#include <QString>

namespace qz::db {

// Reads a filter expression into a tree of nodes:
//   expression := term { OR term }        term := factor { AND factor }
//   factor     := NOT factor | "(" expression ")" | comparison
//   comparison := field ( op value | [NOT] LIKE text | IS [NOT] NULL )
//   op         := = | <> | < | > | <= | >=
//   value      := 'text' (apostrophes doubled) | number | #date# | NULL | TRUE | FALSE
//   field      := name | [name with blanks]
// Keywords and field names are read without regard to case. NOT and parentheses nest at most
// MaxNesting deep. Throws FilterError naming the position of the first problem.
class FilterParser {
public:
    static constexpr int MaxNesting = 256;

    static std::unique_ptr<FilterNode> parse(const QString& expression);

private:
    struct Token {
        enum class Kind { Name, Text, Number, Date, Operator, Open, Close, End };
        Kind kind = Kind::End;
        QString text;
        int position = 0; // 1-based
    };

    explicit FilterParser(const QString& expression);

    // Reading tokens.
    Token readToken();
    Token readQuoted(QChar close, Token::Kind kind, const QString& what);
    Token readNumber();
    Token readName();
    Token readOperator();
    void skipBlanks();
    void advance() { m_token = readToken(); }
    bool atKeyword(const char* keyword) const;
    bool takeKeyword(const char* keyword);

    // Reading the grammar.
    std::unique_ptr<FilterNode> readExpression();
    std::unique_ptr<FilterNode> readTerm();
    std::unique_ptr<FilterNode> readFactor();
    std::unique_ptr<FilterNode> readNested();
    std::unique_ptr<FilterNode> readComparison();
    std::unique_ptr<FilterNode> readLike(const Token& field);
    std::unique_ptr<FilterNode> readIsNull(const Token& field);
    FilterLiteral readValue();
    FilterLiteral readDate();

    [[noreturn]] void fail(int position, const QString& problem) const;
    [[noreturn]] void failAtToken(const QString& expected) const;

    const QString& m_expression;
    qsizetype m_at = 0;
    Token m_token;
    int m_nesting = 0; // NOT and "(" being read around the current token
};

} // namespace qz::db
