/*
 * Turns column values into display text and expands "<name>" caption templates against the columns
 * of a row. The constructor splits a format once into literal pieces and column pieces, so that
 * fill only joins those pieces for each row, taking the column text from the caller.
 */
#include "controls/common/ColumnPlaceholders.h"

#include "platform/db/ValueConversion.h"

#include <QDateTime>
#include <utility>

namespace qz::controls {

QString columnValueText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return db::canonicalDateTimeText(value.toDateTime());
    return value.toString();
}

QStringList placeholderNames(const QString& format) {
    QStringList names;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = format.indexOf(u'<', from);
        const qsizetype close = format.indexOf(u'>', from);
        // The "<" and the ">" are searched for separately, so a ">" before the next "<" ends the
        // scan: "x>y<z>" yields no names at all.
        if (open < 0 || close < 0 || open > close)
            return names;
        // "<>" yields an empty name.
        names << format.mid(open + 1, close - open - 1);
        from = close + 1;
    }
}

PlaceholderTemplate::PlaceholderTemplate(const QString& format,
                                         const std::function<int(const QString&)>& columnOf) {
    QString literal;
    qsizetype at = 0;
    while (at < format.size()) {
        const QChar c = format.at(at);
        // A "<" with no later ">", or whose name columnOf rejects, is kept as a single literal
        // character, and the scan resumes just after it. For "<<a>", the first "<" reads the name
        // "<a", which names no column, so it stays literal; the second "<" then matches column
        // "a".
        const qsizetype close = c == u'<' ? format.indexOf(u'>', at + 1) : -1;
        const int column = close > at ? columnOf(format.mid(at + 1, close - at - 1)) : -1;
        if (column < 0) {
            literal += c;
            ++at;
            continue;
        }
        if (!literal.isEmpty())
            m_pieces.push_back({std::exchange(literal, {}), -1});
        m_pieces.push_back({{}, column});
        at = close + 1;
    }
    if (!literal.isEmpty())
        m_pieces.push_back({literal, -1});
}

QString PlaceholderTemplate::fill(const std::function<QString(int column)>& textOf) const {
    QString text;
    for (const Piece& piece : m_pieces)
        text += piece.column < 0 ? piece.literal : textOf(piece.column);
    return text;
}

} // namespace qz::controls
