#include "platform/db/ScriptRunner.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Result.h"
#include "platform/db/SqlTokenizer.h"

#include <QRegularExpression>
#include <optional>

namespace qz::db {

namespace {

// A guarded block: run `body` when `query` has a row (or, negated, has none).
struct GuardedBlock {
    bool negated = false;
    QString query;
    QString body;
};

// A token that is not trivia, with where it starts in the batch.
struct PlacedToken {
    SqlToken token;
    qsizetype offset = 0;

    bool isWord(QStringView word) const { return token.isWord(word); }
    bool isSymbol(QStringView symbol) const { return token.isSymbol(symbol); }
};

QList<PlacedToken> meaningful(const QString& batch) {
    QList<PlacedToken> tokens;
    qsizetype offset = 0;
    for (const SqlToken& token : tokenizeSql(batch)) {
        if (!token.isTrivia())
            tokens.append({token, offset});
        offset += token.text.size();
    }
    return tokens;
}

// The END that closes a BEGIN whose body starts at `from` (CASE ... END and inner blocks nest),
// when only semicolons follow it; -1 otherwise. Anything else after it (ELSE, more statements)
// is not a block this runner knows: the batch then runs as it is, and fails where the backend
// does not speak T-SQL.
qsizetype closingEnd(const QList<PlacedToken>& tokens, qsizetype from) {
    int depth = 1;
    qsizetype at = from;
    for (; at < tokens.size(); ++at) {
        if (tokens[at].isWord(u"BEGIN") || tokens[at].isWord(u"CASE"))
            ++depth;
        else if (tokens[at].isWord(u"END") && --depth == 0)
            break;
    }
    if (at >= tokens.size())
        return -1;
    for (qsizetype rest = at + 1; rest < tokens.size(); ++rest)
        if (!tokens[rest].isSymbol(u";"))
            return -1;
    return at;
}

// Whether the batch may open with IF: it does not start with another word. Batches of plain
// statements are thus not tokenized twice (the dialect tokenizes them when they run).
bool mayBeGuarded(const QString& batch) {
    for (const QChar c : batch) {
        if (c.isSpace())
            continue;
        return c == u'I' || c == u'i' || c == u'-' || c == u'/';
    }
    return false;
}

std::optional<GuardedBlock> guardedBlock(const QString& batch) {
    if (!mayBeGuarded(batch))
        return std::nullopt;
    const QList<PlacedToken> tokens = meaningful(batch);
    qsizetype at = 0;
    const auto word = [&](QStringView expected) {
        if (at < tokens.size() && tokens[at].isWord(expected)) {
            ++at;
            return true;
        }
        return false;
    };
    if (!word(u"IF"))
        return std::nullopt;
    GuardedBlock block;
    block.negated = word(u"NOT");
    if (!word(u"EXISTS") || at >= tokens.size() || !tokens[at].isSymbol(u"("))
        return std::nullopt;
    const qsizetype open = at;
    int depth = 0;
    for (; at < tokens.size(); ++at) {
        if (tokens[at].isSymbol(u"("))
            ++depth;
        else if (tokens[at].isSymbol(u")") && --depth == 0)
            break;
    }
    if (at >= tokens.size())
        return std::nullopt;
    const qsizetype queryStart = tokens[open].offset + 1;
    block.query = batch.mid(queryStart, tokens[at].offset - queryStart);
    ++at;
    if (!word(u"BEGIN") || at >= tokens.size())
        return std::nullopt;
    const qsizetype bodyStart = at;
    at = closingEnd(tokens, bodyStart);
    if (at < 0)
        return std::nullopt;
    block.body = bodyStart < at ? batch.mid(tokens[bodyStart].offset,
                                            tokens[at].offset - tokens[bodyStart].offset)
                                : QString();
    return block;
}

// The rows the batch changed; -1 when its guard skipped the body.
int runBatch(Connection& connection, const QString& batch) {
    const std::optional<GuardedBlock> block = guardedBlock(batch);
    if (!block)
        return connection.execute(batch);
    const bool exists = connection.query(block->query).next();
    if (exists == block->negated || block->body.trimmed().isEmpty())
        return -1;
    return connection.execute(block->body);
}

} // namespace

QStringList splitScriptBatches(const QString& script) {
    static const QRegularExpression goLine(QStringLiteral("^\\s*GO\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList batches;
    QStringList lines;
    const auto flush = [&] {
        const QString batch = lines.join(u'\n');
        if (!batch.trimmed().isEmpty())
            batches << batch;
        lines.clear();
    };
    for (const QString& line : script.split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
        if (goLine.match(line).hasMatch())
            flush();
        else
            lines << line;
    }
    flush();
    return batches;
}

ScriptRun runScript(Connection& connection, const QString& script, const BatchObserver& observer) {
    const QStringList batches = splitScriptBatches(script);
    ScriptRun run;
    run.batches = int(batches.size());
    for (int index = 0; index < batches.size(); ++index) {
        BatchResult result;
        result.number = index + 1;
        result.count = run.batches;
        try {
            result.rows = runBatch(connection, batches[index]);
        } catch (const DbError& error) {
            result.error = error.message();
            run.failures.append({result.number, result.error});
        }
        if (observer && !observer(result) && index + 1 < batches.size()) {
            run.stopped = true;
            break;
        }
    }
    return run;
}

} // namespace qz::db
