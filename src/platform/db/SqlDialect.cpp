/*
 * Rewrites canonical T-SQL into the connection backend's dialect and prepares it for the driver.
 * prepare tokenizes the text and splits it into statements, which pass through rewriteStatement
 * unless the backend is SQL Server. Each statement then gets "?" placeholders with its parameter
 * names, and prepare records name spellings and the single source table; the result is cached by
 * the exact input text. defineProcedure registers procedures that expandProcedureCall later
 * inlines or turns into a function call, so it empties the cache. translate runs the same rewrite
 * without preparing or caching.
 */
#include "platform/db/SqlDialect.h"

#include "platform/db/DialectRules.h"

namespace qz::db {

namespace {

// When the cache holds this many rewrites, prepare empties it wholesale before inserting instead
// of evicting single entries.
constexpr qsizetype CacheLimit = 4096;

// Drops the first and last character, the quotes of "x", [x] or `x`: "[Order]" gives "Order".
// Doubled quote characters inside stay doubled.
QString unquoteName(const QString& text) {
    return text.size() >= 2 ? text.mid(1, text.size() - 2) : text;
}

// How the statement spells each name; aliases (after AS) are kept apart as well.
void collectSpelling(const SqlTokens& tokens, RewrittenSql& sql) {
    // Keys are lower case. An alias keeps the spelling seen last, while spelling keeps the first
    // one seen.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        if (token.kind != TokenKind::Word && token.kind != TokenKind::QuotedName)
            continue;
        const QString name = token.kind == TokenKind::Word ? token.text : unquoteName(token.text);
        const qsizetype previous = rules::previousSignificant(tokens, i);
        const bool isAlias = previous >= 0 && tokens[previous].isWord(u"as");
        const QString key = name.toLower();
        if (isAlias)
            sql.aliases.insert(key, name);
        if (!sql.spelling.contains(key))
            sql.spelling.insert(key, name);
    }
}

PreparedStatement toPrepared(const SqlTokens& tokens) {
    PreparedStatement statement;
    for (const SqlToken& token : tokens) {
        switch (token.kind) {
        // Each :name becomes one "?" in order, so a name used twice is listed twice in parameters.
        case TokenKind::Parameter:
            statement.text += u'?';
            statement.parameters.append(token.parameterName());
            break;
        case TokenKind::Comment:
            statement.text += u' ';
            break;
        default:
            statement.text += token.text;
        }
    }
    statement.text = statement.text.trimmed();
    return statement;
}

// The table that a query reads when it reads just one ("FROM t [alias]" without joins or a
// second table), so that its result columns can be traced to their table.
QString singleSourceTable(const SqlTokens& tokens) {
    QString table;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // Only depth-0 tokens count, so a JOIN or FROM inside a parenthesised subquery does not
        // disqualify the query.
        if (tokens[i].depth != 0)
            continue;
        if (tokens[i].isWord(u"join"))
            return {};
        if (!tokens[i].isWord(u"from"))
            continue;
        if (!table.isEmpty())
            return {};
        qsizetype at = rules::nextSignificant(tokens, i);
        // Follows a dotted name to its last part: "dbo.smLogLogin" gives "smLogLogin".
        while (at >= 0 &&
               (tokens[at].kind == TokenKind::Word || tokens[at].kind == TokenKind::QuotedName)) {
            table =
                tokens[at].kind == TokenKind::Word ? tokens[at].text : unquoteName(tokens[at].text);
            const qsizetype dot = rules::nextSignificant(tokens, at);
            if (dot < 0 || !tokens[dot].isSymbol(u"."))
                break;
            at = rules::nextSignificant(tokens, dot);
        }
        // A comma before the clause that ends the table list names a second table.
        static const QStringList endOfList{QStringLiteral("where"), QStringLiteral("group"),
                                           QStringLiteral("order"), QStringLiteral("having"),
                                           QStringLiteral("union"), QStringLiteral("limit")};
        // Scanning starts after the name, so commas of the select list before FROM are never seen:
        // "SELECT a, b FROM t WHERE" gives "t", while "FROM t, u WHERE" gives nothing.
        for (qsizetype j = at < 0 ? tokens.size() : at + 1; j < tokens.size(); ++j) {
            if (tokens[j].depth != 0 || tokens[j].isTrivia())
                continue;
            if (tokens[j].isSymbol(u","))
                return {};
            if (tokens[j].kind == TokenKind::Word && endOfList.contains(tokens[j].text.toLower()))
                break;
        }
    }
    return table;
}

} // namespace

SqlDialect::SqlDialect(Backend backend)
    : m_backend(backend) {}

void SqlDialect::defineProcedure(const QString& name, const QString& body) {
    const SqlTokens tokens = tokenizeSql(body);
    QStringList resultColumns;
    // Result columns are the words after AS at depth 0: "CAST(x AS int)" adds nothing, "SELECT id
    // AS Id" adds "Id". Quoted aliases are not taken.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const qsizetype previous = rules::previousSignificant(tokens, i);
        if (tokens[i].kind == TokenKind::Word && tokens[i].depth == 0 && previous >= 0 &&
            tokens[previous].isWord(u"as"))
            resultColumns.append(tokens[i].text);
    }
    m_procedures.insert(name.toLower(), Procedure{body, resultColumns});
    // Cached rewrites may hold calls expanded, or left alone, under the old definitions.
    m_cache.clear();
}

std::shared_ptr<const RewrittenSql> SqlDialect::prepare(const QString& sql) const {
    // The key is the exact text, so texts differing only in case or spacing are rewritten and
    // cached separately.
    if (const auto cached = m_cache.constFind(sql); cached != m_cache.constEnd())
        return *cached;
    auto result = std::make_shared<RewrittenSql>();
    // The caller's own text is collected first, so its spellings win over names the rewrite adds.
    collectSpelling(tokenizeSql(sql), *result);
    for (const SqlTokens& statement : rewriteStatements(sql)) {
        collectSpelling(statement, *result);
        result->statements.append(toPrepared(statement));
        // Assigned for every statement, so with several statements the last one decides.
        result->sourceTable = singleSourceTable(statement);
    }
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    m_cache.insert(sql, result);
    return result;
}

// Unlike prepare, this neither caches nor replaces parameters, and comments stay in the text.
QString SqlDialect::translate(const QString& sql) const {
    QStringList texts;
    for (const SqlTokens& statement : rewriteStatements(sql))
        texts.append(joinTokens(statement).trimmed());
    return texts.join(QStringLiteral("; "));
}

QList<SqlTokens> SqlDialect::rewriteStatements(const QString& sql) const {
    QList<SqlTokens> statements = splitStatements(tokenizeSql(sql));
    // SQL Server takes the canonical dialect as it is: no rule runs and procedure calls are not
    // expanded.
    if (m_backend == Backend::SqlServer)
        return statements;
    for (SqlTokens& statement : statements)
        statement = rewriteStatement(std::move(statement));
    return statements;
}

SqlTokens SqlDialect::rewriteStatement(SqlTokens statement) const {
    // The call is expanded first so that the inlined body passes through every rule below like any
    // statement.
    expandProcedureCall(statement);
    rules::renumberDepth(statement);
    rules::ifNotExistsToInsertSelect(statement);
    rules::flagTruthToOne(statement);
    rules::dropTableHints(statement);
    rules::replaceCombGuid(statement);
    rules::addFromToDelete(statement);
    if (m_backend == Backend::SQLite)
        rules::truncateToDelete(statement);
    rules::dropSameTableFrom(statement);
    rules::rewriteDayArithmetic(statement, m_backend);
    rules::topToLimit(statement);
    if (m_backend == Backend::SQLite)
        rules::stripDboSchema(statement);
    if (m_backend == Backend::PostgreSQL)
        rules::quoteLiteralAliases(statement);
    return statement;
}

bool SqlDialect::expandProcedureCall(SqlTokens& statement) const {
    using rules::nextSignificant;
    // The call is the first significant token, optionally after EXEC or EXECUTE and a "dbo."
    // prefix; any other shape returns false and leaves the statement unchanged.
    qsizetype at = nextSignificant(statement, -1);
    if (at >= 0 && (statement[at].isWord(u"exec") || statement[at].isWord(u"execute")))
        at = nextSignificant(statement, at);
    if (at < 0 || statement[at].kind != TokenKind::Word)
        return false;
    if (statement[at].isWord(u"dbo")) {
        const qsizetype dot = nextSignificant(statement, at);
        if (dot < 0 || !statement[dot].isSymbol(u"."))
            return false;
        at = nextSignificant(statement, dot);
        if (at < 0)
            return false;
    }
    const auto procedure = m_procedures.constFind(statement[at].text.toLower());
    if (procedure == m_procedures.constEnd())
        return false;

    QStringList arguments;
    QString argument;
    // Arguments are the text after the name, split at depth-0 commas with comments dropped: "EXEC
    // dbo.spX 'a', f(1, 2)" gives "'a'" and "f(1, 2)". An empty last argument is dropped; empty
    // ones before it are kept.
    for (qsizetype i = at + 1; i < statement.size(); ++i) {
        if (statement[i].isSymbol(u",") && statement[i].depth == 0) {
            arguments.append(argument.trimmed());
            argument.clear();
        } else if (statement[i].kind != TokenKind::Comment) {
            argument += statement[i].text;
        }
    }
    if (!argument.trimmed().isEmpty())
        arguments.append(argument.trimmed());

    // A procedure with aliases Id and Name called as "spA 5" becomes "SELECT id AS Id, name AS
    // Name FROM spA(5)". The argument count is not checked on this path.
    if (m_backend == Backend::PostgreSQL) {
        QStringList columns;
        for (const QString& column : procedure->resultColumns)
            columns.append(column.toLower() + QStringLiteral(" AS ") + column);
        const QString call =
            QStringLiteral("SELECT ") +
            (columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "))) +
            QStringLiteral(" FROM ") + statement[at].text + u'(' +
            arguments.join(QStringLiteral(", ")) + u')';
        statement = tokenizeSql(call);
        return true;
    }
    SqlTokens body = tokenizeSql(procedure->body);
    // Parameters are numbered by first appearance, compared in lower case; a call with a different
    // number of arguments is not expanded.
    QStringList parameterOrder;
    for (const SqlToken& token : body) {
        if (token.kind == TokenKind::Parameter &&
            !parameterOrder.contains(token.parameterName().toLower()))
            parameterOrder.append(token.parameterName().toLower());
    }
    if (parameterOrder.size() != arguments.size())
        return false;
    QString expanded;
    // Each occurrence takes its argument's text: a body "SELECT :b, :a, :b" called as "sp 1, 2"
    // becomes "SELECT 1, 2, 1".
    for (const SqlToken& token : body) {
        if (token.kind == TokenKind::Parameter) {
            const auto index = parameterOrder.indexOf(token.parameterName().toLower());
            expanded += arguments[index];
        } else {
            expanded += token.text;
        }
    }
    statement = tokenizeSql(expanded);
    return true;
}

} // namespace qz::db
