#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace qz::db {

enum class TokenKind {
    Space,        // blanks and line breaks
    Comment,      // -- line or /* block */
    Word,         // keyword or unquoted identifier
    QuotedName,   // "name", [name] or `name`
    String,       // 'text' with doubled apostrophes, also N'text'
    DollarString, // $tag$ text $tag$ (PostgreSQL function bodies)
    Number,       // 12, 1.5, 1e3, 0x1F
    Parameter,    // :name
    Symbol,       // punctuation and operators
};

struct SqlToken {
    TokenKind kind;
    QString text;
    int depth = 0; // parenthesis depth before the token; a ")" carries the depth it closes

    bool isWord(QStringView word) const {
        return kind == TokenKind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QStringView symbol) const { return kind == TokenKind::Symbol && text == symbol; }
    bool isTrivia() const { return kind == TokenKind::Space || kind == TokenKind::Comment; }
    // The parameter name without its colon.
    QString parameterName() const { return text.mid(1); }
};

using SqlTokens = QList<SqlToken>;

// Splits T-SQL (and the PostgreSQL/SQLite DDL we ship) into tokens. Never fails: unterminated
// literals and comments run to the end of the text, so joining the token texts gives the input
// back.
SqlTokens tokenizeSql(QStringView sql);

QString joinTokens(const SqlTokens& tokens);

// Splits a text of several statements at the semicolons outside literals, comments and
// parentheses; empty statements are dropped.
QList<SqlTokens> splitStatements(const SqlTokens& tokens);

} // namespace qz::db
