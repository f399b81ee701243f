/*
 * Scans the text once, tracking whether each character is inside an apostrophe-quoted literal, and
 * replaces each answered placeholder with its escaped text or a numbered parameter.
 */
#include "controls/lookups/LookupQueryText.h"

#include "controls/common/ColumnPlaceholders.h"

namespace qz::controls {

namespace {

const QString placeholderOpen = QStringLiteral("</");
const QString placeholderClose = QStringLiteral("/>");

} // namespace

LookupQuery
completeLookupQuery(const QString& text,
                    const std::function<std::optional<QVariant>(const QString&)>& valueOf) {
    LookupQuery query;
    bool inLiteral = false;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (c == u'\'') {
            inLiteral = !inLiteral; // a doubled apostrophe leaves and enters again
            query.sql += c;
            ++at;
            continue;
        }
        const qsizetype close =
            text.mid(at, 2) == placeholderOpen ? text.indexOf(placeholderClose, at + 2) : -1;
        const std::optional<QVariant> value =
            close > at ? valueOf(text.mid(at + 2, close - at - 2).trimmed()) : std::nullopt;
        if (!value) {
            query.sql += c;
            ++at;
            continue;
        }
        if (inLiteral) {
            // For example, '</Name/>' with the value O'Neil becomes 'O''Neil'.
            query.sql += columnValueText(*value).replace(u'\'', QStringLiteral("''"));
        } else {
            // Numbered in order of appearance: :qzLookup1, :qzLookup2, and so on. A name used
            // twice gets two parameters.
            const QString name = QStringLiteral("qzLookup%1").arg(query.params.size() + 1);
            query.sql += u':' + name;
            query.params.insert(name, *value);
        }
        at = close + 2;
    }
    return query;
}

} // namespace qz::controls
