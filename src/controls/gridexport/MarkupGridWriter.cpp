/*
 * Implements two IGridRowWriter formats on QXmlStreamWriter: an HTML page holding one styled
 * table, and an XML document of columns, rows, groups and a footer. Both expect begin first, then
 * the group and data rows in order, at most one footer, and finally finish. finish closes every
 * open element and throws if the stream recorded a write error. Each writer keeps a flag for its
 * open row container, so the footer can close it first and it is not closed twice.
 */
#include "controls/gridexport/MarkupGridWriter.h"

#include <QIODevice>
#include <QLocale>
#include <algorithm>
#include <stdexcept>

namespace qz::controls {

namespace {

// The selectors match what the writer emits: "group" rows, "number" cells and tfoot cells. The
// header and footer greys are the ones the print layout uses.
const QString pageStyle =
    QStringLiteral("table{border-collapse:collapse;font-family:sans-serif;font-size:10pt}"
                   "th,td{border:1px solid #a0a0a0;padding:2px 6px;white-space:nowrap}"
                   "th{background:#e4e4e4}"
                   "tr.group td{background:#f0f0f0;font-weight:bold}"
                   "td.number{text-align:right}"
                   "tfoot td{background:#e4e4e4;text-align:right}");

// XML allows no control characters but tab and line breaks; a stray one in the data must not
// spoil the file.
QString xmlText(const QString& text) {
    // Characters below 0x20 other than tab, line feed and carriage return count as invalid and are
    // each replaced by a space.
    const auto invalid = [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    };
    // In the common case nothing needs replacing, and the text is returned unchanged without
    // building a copy.
    if (std::none_of(text.cbegin(), text.cend(), invalid))
        return text;
    QString clean = text;
    std::replace_if(clean.begin(), clean.end(), invalid, QChar(u' '));
    return clean;
}

void throwOnError(const QXmlStreamWriter& xml) {
    // QXmlStreamWriter only records errors and keeps writing, so this check turns a recorded
    // failure into an exception carrying the device's message.
    if (xml.hasError())
        throw std::runtime_error(xml.device() ? xml.device()->errorString().toStdString()
                                              : std::string("write error"));
}

} // namespace

HtmlGridWriter::HtmlGridWriter(QIODevice& device, const QString& title)
    : m_xml(&device)
    , m_title(title) {}

void HtmlGridWriter::begin(const std::vector<ShownColumn>& columns) {
    // Kept for the colspan of group rows.
    m_columnCount = int(columns.size());
    // writeDTD writes its argument verbatim, so the page opens with the HTML doctype.
    m_xml.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    m_xml.writeStartElement(QStringLiteral("html"));
    m_xml.writeStartElement(QStringLiteral("head"));
    m_xml.writeEmptyElement(QStringLiteral("meta"));
    m_xml.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    m_xml.writeTextElement(QStringLiteral("title"), xmlText(m_title));
    m_xml.writeTextElement(QStringLiteral("style"), pageStyle);
    m_xml.writeEndElement(); // head
    m_xml.writeStartElement(QStringLiteral("body"));
    m_xml.writeStartElement(QStringLiteral("table"));
    m_xml.writeStartElement(QStringLiteral("thead"));
    m_xml.writeStartElement(QStringLiteral("tr"));
    for (const ShownColumn& column : columns)
        cell("th", column.caption);
    m_xml.writeEndElement(); // tr
    m_xml.writeEndElement(); // thead
    m_xml.writeStartElement(QStringLiteral("tbody"));
    // Marks tbody as open, so that either footerRow or finish closes it, whichever comes first.
    m_inBody = true;
}

void HtmlGridWriter::cell(const char* element, const QString& text, const char* className) {
    m_xml.writeStartElement(QLatin1StringView(element));
    if (className)
        m_xml.writeAttribute(QStringLiteral("class"), QLatin1StringView(className));
    m_xml.writeCharacters(xmlText(text)); // also when empty: <td></td>, which HTML readers expect
    m_xml.writeEndElement();
}

void HtmlGridWriter::groupRow(int level, const QString& text) {
    m_xml.writeStartElement(QStringLiteral("tr"));
    m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("group"));
    m_xml.writeAttribute(QStringLiteral("data-level"), QString::number(level));
    m_xml.writeStartElement(QStringLiteral("td"));
    // A group cell spans all columns. The colspan is at least 1, so an empty column list still
    // yields a usable value.
    m_xml.writeAttribute(QStringLiteral("colspan"), QString::number(std::max(m_columnCount, 1)));
    if (level > 0)
        m_xml.writeAttribute(QStringLiteral("style"),
                             QStringLiteral("padding-left:%1em").arg(level * 1.5));
    m_xml.writeCharacters(xmlText(text));
    m_xml.writeEndElement(); // td
    m_xml.writeEndElement(); // tr
}

void HtmlGridWriter::dataRow(const std::vector<ShownCell>& cells) {
    m_xml.writeStartElement(QStringLiteral("tr"));
    for (const ShownCell& shown : cells)
        cell("td", shown.text, shown.numeric ? "number" : nullptr);
    m_xml.writeEndElement();
}

void HtmlGridWriter::leaveBody() {
    // std::exchange returns the old flag and clears it, so tbody is closed once even when both
    // footerRow and finish call this.
    if (std::exchange(m_inBody, false))
        m_xml.writeEndElement(); // tbody
}

void HtmlGridWriter::footerRow(const QStringList& texts) {
    leaveBody();
    m_xml.writeStartElement(QStringLiteral("tfoot"));
    m_xml.writeStartElement(QStringLiteral("tr"));
    for (const QString& text : texts)
        cell("td", text);
    m_xml.writeEndElement(); // tr
    m_xml.writeEndElement(); // tfoot
}

void HtmlGridWriter::finish() {
    leaveBody();
    m_xml.writeEndDocument(); // closes table, body and html
    // The trailing line break goes straight to the device after the closing tag. The error check
    // runs afterwards, so a failure in any earlier write surfaces here.
    m_xml.device()->write("\n");
    throwOnError(m_xml);
}

XmlGridWriter::XmlGridWriter(QIODevice& device)
    : m_xml(&device) {
    // Auto formatting with a one-space indent puts each element on its own indented line.
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(1);
}

void XmlGridWriter::begin(const std::vector<ShownColumn>& columns) {
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("grid"));
    m_xml.writeStartElement(QStringLiteral("columns"));
    for (size_t i = 0; i < columns.size(); ++i) {
        m_xml.writeStartElement(QStringLiteral("column"));
        // Columns are numbered from 0 in shown order, and their width is the shown screen width in
        // pixels.
        m_xml.writeAttribute(QStringLiteral("index"), QString::number(i));
        m_xml.writeAttribute(QStringLiteral("width"), QString::number(columns[i].width));
        m_xml.writeCharacters(xmlText(columns[i].caption));
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement(); // columns
    m_xml.writeStartElement(QStringLiteral("rows"));
    m_inRows = true;
}

void XmlGridWriter::groupRow(int level, const QString& text) {
    m_xml.writeStartElement(QStringLiteral("group"));
    m_xml.writeAttribute(QStringLiteral("level"), QString::number(level));
    m_xml.writeCharacters(xmlText(text));
    m_xml.writeEndElement();
}

void XmlGridWriter::dataRow(const std::vector<ShownCell>& cells) {
    m_xml.writeStartElement(QStringLiteral("row"));
    for (const ShownCell& cell : cells) {
        m_xml.writeStartElement(QStringLiteral("cell"));
        if (cell.numeric) {
            m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("number"));
            // The value uses the shortest digits that read back as the same double, apart from how
            // the text is formatted; e.g. the text "12.50" gives the value "12.5".
            m_xml.writeAttribute(QStringLiteral("value"),
                                 QString::number(cell.number, 'g', QLocale::FloatingPointShortest));
        }
        m_xml.writeCharacters(xmlText(cell.text));
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

void XmlGridWriter::footerRow(const QStringList& texts) {
    // rows is closed first, so the footer becomes a sibling of rows under grid. Without a footer,
    // writeEndDocument closes rows.
    if (std::exchange(m_inRows, false))
        m_xml.writeEndElement(); // rows
    m_xml.writeStartElement(QStringLiteral("footer"));
    for (const QString& text : texts)
        m_xml.writeTextElement(QStringLiteral("cell"), xmlText(text));
    m_xml.writeEndElement();
}

void XmlGridWriter::finish() {
    // writeEndDocument closes every element still open, including rows and grid.
    m_xml.writeEndDocument();
    throwOnError(m_xml);
}

} // namespace qz::controls
