/*
 * Parses INI text into sections of lines and answers lookups by section and key, both matched
 * without case. The constructor trims each line, skips blanks and ";" comments, opens a new
 * section at each "[name]" and splits every other line at its first "=" into key and value;
 * fromFileBytes chooses the decoding first. A repeated section name makes a second section, which
 * lines() joins after the first, so value() returns the earliest matching key.
 */
#include "platform/common/IniText.h"

#include "platform/codec/GbkCodec.h"
#include "platform/common/TextLines.h"

#include <QByteArray>
#include <QStringDecoder>

namespace qz::common {

namespace {

QString unquoted(const QString& value) {
    // Both ends must be the same quote and at least two characters long, so a lone quote stays as
    // it is; "'a'" becomes "a", but "'a\"" is kept whole.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

IniLine lineOf(const QString& text) {
    IniLine line;
    line.text = text;
    // Only the first "=" splits, so "a = b=c" gives key "a" and value "b=c"; a line without one
    // keeps hasValue false.
    const qsizetype equals = text.indexOf(u'=');
    if (equals >= 0) {
        line.hasValue = true;
        line.key = text.left(equals).trimmed();
        line.value = unquoted(text.mid(equals + 1).trimmed());
    }
    return line;
}

} // namespace

IniText::IniText(const QString& text) {
    for (const QString& raw : linesOf(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            m_sections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        if (!m_sections.isEmpty()) // lines before the first section belong to none
            m_sections.last().lines.append(lineOf(line));
    }
}

IniText IniText::fromFileBytes(const QByteArray& bytes) {
    // When the start of the bytes names an encoding, that decoder is used; otherwise the bytes are
    // read with the GBK codec.
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return IniText(decoder.decode(bytes));
    }
    return IniText(codec::fromGbkLossy(bytes));
}

QString IniText::value(const QString& section, const QString& key, const QString& fallback) const {
    for (const IniLine& line : lines(section))
        if (line.hasValue && line.key.compare(key, Qt::CaseInsensitive) == 0)
            return line.value;
    return fallback;
}

QList<IniLine> IniText::lines(const QString& section) const {
    QList<IniLine> lines;
    for (const Section& each : m_sections)
        if (each.name.compare(section, Qt::CaseInsensitive) == 0)
            lines.append(each.lines);
    return lines;
}

} // namespace qz::common
