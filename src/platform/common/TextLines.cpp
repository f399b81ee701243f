/*
 * Converts between a text and its lines, and tests whether a text is blank.
 */
#include "platform/common/TextLines.h"

#include <QRegularExpression>

namespace qz::common {

QStringList linesOf(const QString& text) {
    // CR LF is tried first, so "a\r\nb" gives two lines instead of an empty one between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // Only one trailing empty line is dropped: "a\n\n" gives "a" and "", and an empty text gives
    // no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString textOf(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace qz::common
