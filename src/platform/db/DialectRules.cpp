/*
 * Rewrites a tokenized SQL statement in place, from a T-SQL style into forms a SQLite or
 * interval-arithmetic backend accepts. Table hints and dbo. prefixes are dropped, TOP becomes
 * LIMIT, and TRUNCATE TABLE or a FROM-less DELETE becomes DELETE FROM. An IF NOT EXISTS guarded
 * INSERT becomes INSERT ... SELECT ... WHERE NOT EXISTS, and day arithmetic, a comb-GUID cast and
 * string-literal aliases are rewritten. Each rule walks the SqlTokens list, skips trivia with
 * nextSignificant and previousSignificant, and pairs parentheses through the depth field. Any rule
 * that inserts or replaces tokens must call renumberDepth or go through replaceRange, which
 * retokenizes the new text and renumbers, so that depth stays consistent for the next rule.
 */
#include "platform/db/DialectRules.h"

#include "platform/db/ValueConversion.h"

#include <QSet>

namespace qz::db::rules {

namespace {

// Compares the lowercased text, so NOLOCK and NoLock both count; only Word tokens can be hints.
bool isHintWord(const SqlToken& token) {
    static const QSet<QString> hints{
        QStringLiteral("nolock"),        QStringLiteral("readpast"),
        QStringLiteral("rowlock"),       QStringLiteral("updlock"),
        QStringLiteral("holdlock"),      QStringLiteral("nowait"),
        QStringLiteral("paglock"),       QStringLiteral("readuncommitted"),
        QStringLiteral("readcommitted"), QStringLiteral("tablock"),
        QStringLiteral("tablockx"),      QStringLiteral("xlock"),
        QStringLiteral("serializable"),  QStringLiteral("repeatableread")};
    return token.kind == TokenKind::Word && hints.contains(token.text.toLower());
}

// Words after which a string literal is an operand, not a column alias.
bool isOperandKeyword(const SqlToken& token) {
    static const QSet<QString> keywords{
        QStringLiteral("select"),    QStringLiteral("where"),    QStringLiteral("and"),
        QStringLiteral("or"),        QStringLiteral("not"),      QStringLiteral("like"),
        QStringLiteral("in"),        QStringLiteral("is"),       QStringLiteral("then"),
        QStringLiteral("else"),      QStringLiteral("when"),     QStringLiteral("case"),
        QStringLiteral("by"),        QStringLiteral("on"),       QStringLiteral("as"),
        QStringLiteral("values"),    QStringLiteral("set"),      QStringLiteral("return"),
        QStringLiteral("escape"),    QStringLiteral("between"),  QStringLiteral("into"),
        QStringLiteral("from"),      QStringLiteral("join"),     QStringLiteral("union"),
        QStringLiteral("all"),       QStringLiteral("distinct"), QStringLiteral("top"),
        QStringLiteral("exists"),    QStringLiteral("print"),    QStringLiteral("exec"),
        QStringLiteral("execute"),   QStringLiteral("having"),   QStringLiteral("if"),
        QStringLiteral("begin"),     QStringLiteral("default"),  QStringLiteral("collate"),
        QStringLiteral("limit"),     QStringLiteral("offset"),   QStringLiteral("with"),
        QStringLiteral("raiserror"), QStringLiteral("some"),     QStringLiteral("any")};
    // Matched case-insensitively, so in SELECT 'x' FROM t the literal follows SELECT and stays a
    // value.
    return token.kind == TokenKind::Word && keywords.contains(token.text.toLower());
}

// True when the token can be the last token of a value, so that a string right after it may be an
// alias. Keywords in the operand list do not qualify, and the only symbol that does is a closing
// parenthesis.
bool endsExpression(const SqlToken& token) {
    switch (token.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::QuotedName:
        return true;
    case TokenKind::Word:
        return !isOperandKeyword(token);
    case TokenKind::Symbol:
        return token.text == u")";
    // Trivia, and any kind not listed above, never end an expression.
    default:
        return false;
    }
}

// Turns a literal's source text into its value, for example N'It''s': the N prefix goes, giving
// 'It''s'; the outer quotes go, giving It''s; the doubled quote collapses, giving It's.
QString unquoteLiteral(QString text) {
    if (text.startsWith(u'N') || text.startsWith(u'n'))
        text.remove(0, 1);
    if (text.size() >= 2 && text.endsWith(u'\''))
        text = text.mid(1, text.size() - 2);
    else
        text.remove(0, 1);
    return text.replace(QStringLiteral("''"), QStringLiteral("'"));
}

// Concatenates the raw texts of first..last, stops at the end of the list even if last lies beyond
// it, and trims the outer whitespace.
QString joinRange(const SqlTokens& tokens, qsizetype first, qsizetype last) {
    QString text;
    for (qsizetype i = first; i <= last && i < tokens.size(); ++i)
        text += tokens[i].text;
    return text.trimmed();
}

// Replaces tokens first..last by the tokens of `text`; returns the index of the last new token, so
// that a scan can go on after the replacement instead of rewriting it again.
qsizetype replaceRange(SqlTokens& tokens, qsizetype first, qsizetype last, const QString& text) {
    // The range is inclusive, so first == last removes one token.
    tokens.remove(first, last - first + 1);
    const SqlTokens replacement = tokensOf(text);
    for (qsizetype i = 0; i < replacement.size(); ++i)
        tokens.insert(first + i, replacement[i]);
    // The new text may add or drop parentheses, so every depth after the range can change.
    renumberDepth(tokens);
    // If the text yields no tokens this is first - 1, so a caller's ++i lands on the token that
    // followed the range.
    return first + replacement.size() - 1;
}

// A dotted name such as dbo.smUser starting at `first`: its last name and where it ends.
struct QualifiedName {
    // Raw text of the last part, so a quoted name keeps its delimiters.
    QString lastPart;
    // Stays -1 when no Word or QuotedName stands at `first`, including when first is -1.
    qsizetype end = -1;
};

// Walks Word/QuotedName tokens joined by dots, with trivia allowed around each dot. For dbo .
// smUser it returns lastPart smUser and end at smUser's index.
QualifiedName qualifiedNameAt(const SqlTokens& tokens, qsizetype first) {
    QualifiedName name;
    qsizetype i = first;
    while (i >= 0 && i < tokens.size() &&
           (tokens[i].kind == TokenKind::Word || tokens[i].kind == TokenKind::QuotedName)) {
        name.lastPart = tokens[i].text;
        name.end = i;
        const qsizetype dot = nextSignificant(tokens, i);
        if (dot < 0 || !tokens[dot].isSymbol(u"."))
            break;
        // A trailing dot with nothing after it gives -1 here, which ends the loop with the name
        // before the dot.
        i = nextSignificant(tokens, dot);
    }
    return name;
}

// By the renumberDepth rule an opening parenthesis sits one level below its closing partner.
// Scanning backwards, the first ( one level shallower than the ) is its match, because inner pairs
// lie deeper.
qsizetype matchingOpen(const SqlTokens& tokens, qsizetype close) {
    for (qsizetype i = close - 1; i >= 0; --i) {
        if (tokens[i].isSymbol(u"(") && tokens[i].depth + 1 == tokens[close].depth)
            return i;
    }
    return -1;
}

// A Word made of a lowercase t followed by an uppercase letter, for example tCreated, counts as a
// date-time column.
bool isDateTimeColumn(const SqlToken& token) {
    return token.kind == TokenKind::Word && token.text.size() >= 2 && token.text[0] == u't' &&
           token.text[1].isUpper();
}

// Where the date-time operand that ends at `last` starts, or -1 when it is no date-time.
qsizetype dateTimeOperandStart(const SqlTokens& tokens, qsizetype last) {
    // Only getdate() with nothing between its parentheses counts; any other parenthesized operand
    // is rejected.
    if (tokens[last].isSymbol(u")")) {
        const qsizetype open = matchingOpen(tokens, last);
        const qsizetype function = open < 0 ? -1 : previousSignificant(tokens, open);
        if (function >= 0 && tokens[function].isWord(u"getdate") &&
            nextSignificant(tokens, open) == last)
            return function;
        return -1;
    }
    if (!isDateTimeColumn(tokens[last]))
        return -1;
    // Walks back over Word qualifiers joined by dots, so for a.tCreated the operand starts at a. A
    // quoted qualifier stops the walk.
    qsizetype start = last;
    for (;;) {
        const qsizetype dot = previousSignificant(tokens, start);
        const qsizetype qualifier = dot < 0 ? -1 : previousSignificant(tokens, dot);
        if (dot < 0 || !tokens[dot].isSymbol(u".") || qualifier < 0 ||
            tokens[qualifier].kind != TokenKind::Word)
            return start;
        start = qualifier;
    }
}

} // namespace

SqlTokens tokensOf(const QString& text) {
    return tokenizeSql(text);
}

// With after = -1 this gives the first significant token of the statement, which the
// statement-level rules use as their entry point.
qsizetype nextSignificant(const SqlTokens& tokens, qsizetype after) {
    for (qsizetype i = after + 1; i < tokens.size(); ++i) {
        if (!tokens[i].isTrivia())
            return i;
    }
    return -1;
}

// With before = tokens.size() this gives the last significant token; -1 when all tokens are
// trivia.
qsizetype previousSignificant(const SqlTokens& tokens, qsizetype before) {
    for (qsizetype i = before - 1; i >= 0; --i) {
        if (!tokens[i].isTrivia())
            return i;
    }
    return -1;
}

// Finds the first ) after `open` whose depth is one deeper than the opening parenthesis. Returns
// -1 when the parenthesis is unbalanced.
qsizetype matchingClose(const SqlTokens& tokens, qsizetype open) {
    for (qsizetype i = open + 1; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol(u")") && tokens[i].depth == tokens[open].depth + 1)
            return i;
    }
    return -1;
}

// Gives ( the depth outside it, the tokens inside one more, and ) the inner depth. For a(b(c)) the
// depths are a0 (0 b1 (1 c2 )2 )1. A stray ) at depth 0 stays at 0 and does not go negative.
void renumberDepth(SqlTokens& tokens) {
    int depth = 0;
    for (SqlToken& token : tokens) {
        token.depth = depth;
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")") && depth > 0)
            token.depth = depth--;
    }
}

// Removes a parenthesized list made only of hint words, together with a WITH before it, when it
// follows WITH or a table name or alias. For example FROM smUser WITH (NOLOCK) WHERE keeps FROM
// smUser, a space and WHERE.
void dropTableHints(SqlTokens& tokens) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isSymbol(u"("))
            continue;
        const qsizetype close = matchingClose(tokens, i);
        if (close < 0)
            continue;
        bool onlyHints = true;
        bool anyHint = false;
        // The loop stops at the first token that is neither trivia, comma nor hint, because
        // onlyHints turns false.
        for (qsizetype j = i + 1; j < close && onlyHints; ++j) {
            if (tokens[j].isTrivia() || tokens[j].isSymbol(u","))
                continue;
            anyHint = anyHint || isHintWord(tokens[j]);
            onlyHints = isHintWord(tokens[j]);
        }
        // anyHint rules out empty parentheses, which would otherwise pass as all hints.
        if (!onlyHints || !anyHint)
            continue;
        const qsizetype previous = previousSignificant(tokens, i);
        if (previous < 0)
            continue;
        // A list after anything other than WITH or a name, such as an operator, is left alone.
        qsizetype first = i;
        if (tokens[previous].isWord(u"with"))
            first = previous;
        else if (tokens[previous].kind != TokenKind::Word &&
                 tokens[previous].kind != TokenKind::QuotedName)
            continue;
        // Continuing after the inserted space keeps the scan from revisiting the replaced range.
        i = replaceRange(tokens, first, close, QStringLiteral(" "));
    }
}

// Replaces the comb-GUID expression CAST(CAST(NEWID() AS BINARY(...)) + CAST(GETDATE() AS
// BINARY(...)) AS UNIQUEIDENTIFIER) with a call to newcombguid(). Matching is token by token,
// case-insensitive, and every token, including both length numbers, must be equal.
void replaceCombGuid(SqlTokens& tokens) {
    static const QStringList pattern =
        QStringLiteral(
            "CAST ( CAST ( NEWID ( ) AS BINARY ( 10 ) ) + CAST ( GETDATE ( ) AS BINARY ( 6 ) ) AS "
            "UNIQUEIDENTIFIER )")
            .split(u' ');
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isWord(u"cast"))
            continue;
        qsizetype at = i;
        qsizetype matched = 0;
        // `at` advances over significant tokens, so any whitespace layout matches. If the list
        // runs out, `at` becomes -1 and the match fails.
        while (at >= 0 && matched < pattern.size() &&
               tokens[at].text.compare(pattern[matched], Qt::CaseInsensitive) == 0) {
            ++matched;
            if (matched < pattern.size())
                at = nextSignificant(tokens, at);
        }
        if (matched == pattern.size())
            i = replaceRange(tokens, i, at, QStringLiteral("newcombguid()"));
    }
}

// Turns DELETE smUser WHERE ... into DELETE FROM smUser WHERE ...; a statement that is only DELETE
// is left as is.
void addFromToDelete(SqlTokens& tokens) {
    const qsizetype first = nextSignificant(tokens, -1);
    if (first < 0 || !tokens[first].isWord(u"delete"))
        return;
    const qsizetype target = nextSignificant(tokens, first);
    if (target < 0 || tokens[target].isWord(u"from"))
        return;
    // Both tokens are inserted at the same index, so the later-inserted FROM ends up before the
    // space.
    tokens.insert(target, SqlToken{TokenKind::Space, QStringLiteral(" "), 0});
    tokens.insert(target, SqlToken{TokenKind::Word, QStringLiteral("FROM"), 0});
    renumberDepth(tokens);
}

// TRUNCATE TABLE x becomes DELETE FROM x; any trivia between the two keywords is replaced along
// with them.
void truncateToDelete(SqlTokens& tokens) {
    const qsizetype first = nextSignificant(tokens, -1);
    const qsizetype second = first < 0 ? -1 : nextSignificant(tokens, first);
    if (second < 0 || !tokens[first].isWord(u"truncate") || !tokens[second].isWord(u"table"))
        return;
    replaceRange(tokens, first, second, QStringLiteral("DELETE FROM"));
}

// Rewrites IF NOT EXISTS (q) [BEGIN] INSERT [INTO] t (cols) VALUES (v) [END] into INSERT INTO t
// (cols) SELECT v WHERE NOT EXISTS (q). Only this exact shape, with nothing else in the statement,
// is changed.
void ifNotExistsToInsertSelect(SqlTokens& tokens) {
    const qsizetype ifWord = nextSignificant(tokens, -1);
    const qsizetype notWord = ifWord < 0 ? -1 : nextSignificant(tokens, ifWord);
    const qsizetype existsWord = notWord < 0 ? -1 : nextSignificant(tokens, notWord);
    const qsizetype open = existsWord < 0 ? -1 : nextSignificant(tokens, existsWord);
    if (open < 0 || !tokens[ifWord].isWord(u"if") || !tokens[notWord].isWord(u"not") ||
        !tokens[existsWord].isWord(u"exists") || !tokens[open].isSymbol(u"("))
        return;
    const qsizetype close = matchingClose(tokens, open);
    qsizetype insert = close < 0 ? -1 : nextSignificant(tokens, close);
    const bool block = insert >= 0 && tokens[insert].isWord(u"begin");
    if (block)
        insert = nextSignificant(tokens, insert);
    if (insert < 0 || !tokens[insert].isWord(u"insert"))
        return;
    qsizetype targetFirst = nextSignificant(tokens, insert);
    if (targetFirst >= 0 && tokens[targetFirst].isWord(u"into"))
        targetFirst = nextSignificant(tokens, targetFirst);
    qsizetype values = targetFirst;
    // Only a VALUES at depth 0 counts, so the word inside the subquery or column list is skipped.
    while (values >= 0 && !(tokens[values].isWord(u"values") && tokens[values].depth == 0))
        values = nextSignificant(tokens, values);
    const qsizetype valuesOpen = values < 0 ? -1 : nextSignificant(tokens, values);
    if (valuesOpen < 0 || !tokens[valuesOpen].isSymbol(u"("))
        return;
    const qsizetype valuesClose = matchingClose(tokens, valuesOpen);
    qsizetype rest = valuesClose < 0 ? -1 : nextSignificant(tokens, valuesClose);
    if (valuesClose < 0 || (block && (rest < 0 || !tokens[rest].isWord(u"end"))))
        return;
    if (block)
        rest = nextSignificant(tokens, rest);
    // Anything after the VALUES list or after END, such as a second row or a semicolon, leaves the
    // statement unchanged.
    if (rest >= 0)
        return;
    // The span targetFirst..values-1 carries the table name and column list, and the INTO is
    // written afresh.
    const QString text = QStringLiteral("INSERT INTO ") +
                         joinRange(tokens, targetFirst, values - 1) + QStringLiteral(" SELECT ") +
                         joinRange(tokens, valuesOpen + 1, valuesClose - 1) +
                         QStringLiteral(" WHERE NOT EXISTS ") + joinRange(tokens, open, close);
    // The whole list is replaced because the rewrite reorders the statement rather than changing
    // one range.
    tokens = tokensOf(text);
}

namespace {

// The significant tokens of each comma-separated item between `open` and its closing parenthesis.
QList<QList<qsizetype>> itemsBetween(const SqlTokens& tokens, qsizetype open) {
    // Starts with one empty item, so both () and an unbalanced ( yield a single empty item.
    QList<QList<qsizetype>> items{{}};
    const qsizetype close = matchingClose(tokens, open);
    for (qsizetype at = open + 1; close > open && at < close; ++at) {
        if (tokens[at].isTrivia())
            continue;
        // Only commas directly inside `open` split items; commas in nested calls stay part of
        // their item.
        if (tokens[at].isSymbol(u",") && tokens[at].depth == tokens[open].depth + 1)
            items.append(QList<qsizetype>());
        else
            items.last().append(at);
    }
    return items;
}

} // namespace

// In INSERT ... (cols) VALUES (...), (...), a value of -1 in a column whose name typeLetterOf maps
// to 'b' becomes 1. Statements without an explicit column list are left alone.
void flagTruthToOne(SqlTokens& tokens) {
    const qsizetype insert = nextSignificant(tokens, -1);
    if (insert < 0 || !tokens[insert].isWord(u"insert"))
        return;
    qsizetype columnsOpen = insert;
    // The first ( after INSERT must open the column list, and VALUES must follow its closing
    // parenthesis.
    while (columnsOpen >= 0 && !tokens[columnsOpen].isSymbol(u"("))
        columnsOpen = nextSignificant(tokens, columnsOpen);
    const qsizetype columnsClose = columnsOpen < 0 ? -1 : matchingClose(tokens, columnsOpen);
    const qsizetype values = columnsClose < 0 ? -1 : nextSignificant(tokens, columnsClose);
    if (values < 0 || !tokens[values].isWord(u"values"))
        return;
    QList<bool> flags;
    for (const QList<qsizetype>& column : itemsBetween(tokens, columnsOpen)) {
        // Columns that are not a single token get an empty name and so are never flagged.
        const SqlToken* name = column.size() == 1 ? &tokens[column.first()] : nullptr;
        const QString text = !name                                 ? QString()
                             : name->kind == TokenKind::QuotedName ? name->text.mid(1).chopped(1)
                                                                   : name->text;
        flags.append(typeLetterOf(text) == 'b');
    }
    // Every row of the VALUES list, back to front so that replacing keeps the positions valid.
    QList<qsizetype> rows;
    // Collects row openings while each row is followed by a comma and another (.
    for (qsizetype open = nextSignificant(tokens, values); open >= 0;) {
        if (!tokens[open].isSymbol(u"("))
            break;
        rows.prepend(open);
        const qsizetype after = nextSignificant(tokens, matchingClose(tokens, open));
        open = after >= 0 && tokens[after].isSymbol(u",") ? nextSignificant(tokens, after) : -1;
    }
    for (const qsizetype open : rows) {
        const QList<QList<qsizetype>> items = itemsBetween(tokens, open);
        for (qsizetype item = items.size() - 1; item >= 0; --item) {
            const QList<qsizetype>& value = items[item];
            // Accepts -1 written either as a minus sign and 1, or as one token.
            const bool minusOne = (value.size() == 2 && tokens[value[0]].isSymbol(u"-") &&
                                   tokens[value[1]].text == u"1") ||
                                  (value.size() == 1 && tokens[value[0]].text == u"-1");
            // Items are walked from last to first, so shrinking - 1 to 1 does not move the earlier
            // item positions in `items`.
            if (item < flags.size() && flags[item] && minusOne)
                replaceRange(tokens, value.first(), value.last(), QStringLiteral("1"));
        }
    }
}

// Removes a FROM that names only the UPDATE target again. For example UPDATE dbo.smUser SET x=1
// FROM smUser WHERE id=2 loses FROM smUser.
void dropSameTableFrom(SqlTokens& tokens) {
    const qsizetype update = nextSignificant(tokens, -1);
    if (update < 0 || !tokens[update].isWord(u"update"))
        return;
    const QualifiedName target = qualifiedNameAt(tokens, nextSignificant(tokens, update));
    if (target.end < 0)
        return;
    for (qsizetype i = target.end + 1; i < tokens.size(); ++i) {
        // Only the first FROM at depth 0 is examined; every path below returns.
        if (!tokens[i].isWord(u"from") || tokens[i].depth != 0)
            continue;
        const QualifiedName source = qualifiedNameAt(tokens, nextSignificant(tokens, i));
        // Compares raw last parts case-insensitively, so a quoted name never matches an unquoted
        // one.
        if (source.end < 0 || source.lastPart.compare(target.lastPart, Qt::CaseInsensitive) != 0)
            return;
        const qsizetype after = nextSignificant(tokens, source.end);
        // An alias or join after the source means the FROM does real work, so it is kept.
        if (after >= 0 && !tokens[after].isWord(u"where"))
            return;
        replaceRange(tokens, i, source.end, QStringLiteral(" "));
        return;
    }
}

// Rewrites date-time plus or minus a decimal day count. On SQLite, tCreated - 7 becomes
// adddays(tCreated, -7). On the other backend it becomes (tCreated - 7 * interval '1 day').
void rewriteDayArithmetic(SqlTokens& tokens, Backend backend) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isSymbol(u"-") && !tokens[i].isSymbol(u"+"))
            continue;
        const qsizetype days = nextSignificant(tokens, i);
        const qsizetype last = previousSignificant(tokens, i);
        // Hex numbers are skipped.
        if (days < 0 || last < 0 || tokens[days].kind != TokenKind::Number ||
            tokens[days].text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
            continue;
        const qsizetype first = dateTimeOperandStart(tokens, last);
        if (first < 0)
            continue;
        const QString operand = joinRange(tokens, first, last);
        const QString text = backend == Backend::SQLite
                                 ? QStringLiteral("adddays(%1, %2%3)")
                                       .arg(operand, tokens[i].text, tokens[days].text)
                                 : QStringLiteral("(%1 %2 %3 * interval '1 day')")
                                       .arg(operand, tokens[i].text, tokens[days].text);
        // Scanning resumes after the rewritten call, so the new operator inside it is not taken up
        // again.
        i = replaceRange(tokens, first, days, text);
    }
}

// Moves SELECT TOP n, or TOP (n), to a LIMIT n at the end of its query. TOP ... PERCENT and
// non-numeric counts are left alone.
void topToLimit(SqlTokens& tokens) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isWord(u"top"))
            continue;
        const qsizetype previous = previousSignificant(tokens, i);
        if (previous < 0 ||
            !(tokens[previous].isWord(u"select") || tokens[previous].isWord(u"distinct") ||
              tokens[previous].isWord(u"all")))
            continue;
        qsizetype count = nextSignificant(tokens, i);
        qsizetype countEnd = count;
        if (count >= 0 && tokens[count].isSymbol(u"(")) {
            countEnd = matchingClose(tokens, count);
            count = nextSignificant(tokens, count);
            // A parenthesized count must hold a single significant token.
            if (countEnd < 0 || nextSignificant(tokens, count) != countEnd)
                continue;
        }
        if (count < 0 || tokens[count].kind != TokenKind::Number)
            continue;
        const qsizetype afterCount = nextSignificant(tokens, countEnd);
        if (afterCount >= 0 && tokens[afterCount].isWord(u"percent"))
            continue;
        // The count text and the depth are taken before the removal erases them.
        const QString limit = QStringLiteral(" LIMIT ") + tokens[count].text;
        const int depth = tokens[i].depth;
        // The removed range is balanced, so depths of the remaining tokens stay valid without
        // renumbering.
        tokens.remove(i, countEnd - i + 1);
        qsizetype at = tokens.size();
        // In a subquery, the LIMIT goes before the first ) at the TOP's depth, which closes that
        // subquery; inner pairs lie deeper. If none is found, at stays at the end.
        if (depth > 0) {
            for (qsizetype j = i; j < tokens.size(); ++j) {
                if (tokens[j].isSymbol(u")") && tokens[j].depth == depth) {
                    at = j;
                    break;
                }
            }
        } else {
            // At top level the LIMIT goes after the last significant token, ahead of trailing
            // whitespace; an all-trivia list gives 0.
            at = previousSignificant(tokens, tokens.size()) + 1;
        }
        const SqlTokens addition = tokensOf(limit);
        for (qsizetype k = 0; k < addition.size(); ++k)
            tokens.insert(at + k, addition[k]);
        renumberDepth(tokens);
    }
}

// Drops a dbo or quoted dbo schema together with its dot and any trivia between them. The quoted
// form is compared case-insensitively without its delimiters.
void stripDboSchema(SqlTokens& tokens) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const bool isDbo =
            tokens[i].isWord(u"dbo") || (tokens[i].kind == TokenKind::QuotedName &&
                                         tokens[i]
                                                 .text.mid(1, tokens[i].text.size() - 2)
                                                 .compare(u"dbo", Qt::CaseInsensitive) == 0);
        if (!isDbo)
            continue;
        const qsizetype dot = nextSignificant(tokens, i);
        if (dot < 0 || !tokens[dot].isSymbol(u"."))
            continue;
        tokens.remove(i, dot - i + 1);
        // Steps back so that the token that moved into position i is examined too.
        --i;
    }
}

// Turns a string literal used as a column alias into a double-quoted name. For example SELECT name
// 'User Name' FROM t becomes SELECT name AS "User Name" FROM t.
void quoteLiteralAliases(SqlTokens& tokens) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::String)
            continue;
        const qsizetype previous = previousSignificant(tokens, i);
        const qsizetype next = nextSignificant(tokens, i);
        if (previous < 0)
            continue;
        const bool afterAs = tokens[previous].isWord(u"as");
        // A literal without AS is an alias only when it follows a value and ends the item, that is
        // before a comma, FROM or the end.
        const bool implicit =
            endsExpression(tokens[previous]) &&
            (next < 0 || tokens[next].isSymbol(u",") || tokens[next].isWord(u"from"));
        if (!afterAs && !implicit)
            continue;
        QString name = unquoteLiteral(tokens[i].text);
        // Double quotes inside the name are doubled so that the quoted identifier stays intact.
        name.replace(u'"', QStringLiteral("\"\""));
        tokens[i].kind = TokenKind::QuotedName;
        tokens[i].text = u'"' + name + u'"';
        if (!afterAs) {
            tokens.insert(i, SqlToken{TokenKind::Space, QStringLiteral(" "), tokens[i].depth});
            tokens.insert(i, SqlToken{TokenKind::Word, QStringLiteral("AS"), tokens[i].depth});
            // The AS and its space were inserted at i, so the alias token has moved two places on.
            i += 2;
        }
    }
}

} // namespace qz::db::rules
