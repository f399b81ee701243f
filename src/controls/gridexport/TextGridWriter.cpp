/*
 * Collects tab-separated UTF-8 lines in memory and writes them to the device in chunks. Each row
 * kind becomes a list of fields for writeLine, which joins them with tabs, ends the line and
 * flushes once the buffer reaches 64 KiB. finish() must be called to write the last partial
 * buffer. A short write throws with the device's error string.
 */
#include "controls/gridexport/TextGridWriter.h"

#include <QIODevice>
#include <stdexcept>

namespace qz::controls {

namespace {

// Flush threshold of 65536 bytes; the constructor reserves 4096 more, so a line of up to 4 KiB
// appended just below the threshold fits without growing the buffer.
constexpr qsizetype BufferSize = 1 << 16;

// Works on its own copy and turns each tab, CR and LF into a space, so "a\tb" becomes "a b" and a
// field can neither split nor start a new line.
QString oneField(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

} // namespace

TextGridWriter::TextGridWriter(QIODevice& device)
    : m_device(device) {
    m_buffer.reserve(BufferSize + 4096);
}

void TextGridWriter::begin(const std::vector<ShownColumn>& columns) {
    QStringList captions;
    for (const ShownColumn& column : columns)
        captions << column.caption;
    writeLine(captions);
}

void TextGridWriter::groupRow(int level, const QString& text) {
    // Level 2 and "East" give one field of four spaces followed by "East".
    writeLine({QString(level * 2, u' ') + text});
}

void TextGridWriter::dataRow(const std::vector<ShownCell>& cells) {
    QStringList fields;
    fields.reserve(qsizetype(cells.size()));
    for (const ShownCell& cell : cells)
        fields << cell.text;
    writeLine(fields);
}

void TextGridWriter::footerRow(const QStringList& texts) {
    writeLine(texts);
}

void TextGridWriter::writeLine(const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_buffer += '\t';
        m_buffer += oneField(fields[i]).toUtf8();
    }
    m_buffer += '\n';
    // The check follows a whole line, so every flush writes whole lines and the buffer may pass
    // BufferSize by the last line.
    if (m_buffer.size() >= BufferSize)
        flush();
}

void TextGridWriter::flush() {
    // Fewer bytes written than buffered, including -1, throws before the buffer is cleared.
    if (m_device.write(m_buffer) != m_buffer.size())
        throw std::runtime_error(m_device.errorString().toStdString());
    m_buffer.clear();
}

void TextGridWriter::finish() {
    flush();
}

} // namespace qz::controls
