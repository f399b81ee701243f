/*
 * Parses a form file into a FormElement tree with QXmlStreamReader. ElementParser skips to the
 * first start tag and builds that element and its children recursively. It then reads the rest of
 * the document, so that errors after the root are reported too. Every token passes through
 * nextToken(), which turns XML errors, DTDs and entity references into a FormFileError carrying
 * the current line and column.
 */
#include "platform/vcl/FormElement.h"

#include "platform/vcl/FormFileError.h"

#include <QXmlStreamReader>

namespace qz::vcl {

namespace {

// Recursion limit; the document element counts as depth 1.
constexpr int maxDepth = 100;

class ElementParser {
public:
    ElementParser(const QByteArray& contents, const QString& fileName)
        : m_xml(contents)
        , m_fileName(fileName) {}

    FormElement document() {
        while (!m_xml.atEnd()) {
            if (nextToken() == QXmlStreamReader::StartElement) {
                // Tokens before the first start tag, such as the prolog or comments, are skipped
                // but still checked by nextToken().
                FormElement root = element(1);
                finish();
                return root;
            }
        }
        // Reached for empty input or input with no start tag; fail() throws.
        fail(QStringLiteral("the file holds no element"));
    }

private:
    QXmlStreamReader::TokenType nextToken() {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (m_xml.hasError())
            fail(QStringLiteral("not well-formed XML: ") + m_xml.errorString());
        if (token == QXmlStreamReader::DTD)
            fail(QStringLiteral("a form file declares no document type"));
        if (token == QXmlStreamReader::EntityReference)
            fail(QStringLiteral("unknown entity &") + m_xml.name().toString() + QLatin1Char(';'));
        return token;
    }

    // The element whose start tag was just read, up to and including its end tag.
    FormElement element(int depth) {
        if (depth > maxDepth)
            fail(QStringLiteral("elements nested too deeply"));
        FormElement current;
        current.name = m_xml.name().toString();
        current.line = m_xml.lineNumber();
        for (const QXmlStreamAttribute& attribute : m_xml.attributes())
            current.attributes.append({attribute.name().toString(), attribute.value().toString()});
        for (;;) {
            switch (nextToken()) {
            case QXmlStreamReader::StartElement:
                current.children.push_back(element(depth + 1));
                break;
            case QXmlStreamReader::Characters:
                // Character data from several tokens, including text between child elements, is
                // joined into one string.
                current.text += m_xml.text();
                // Once any chunk is not blank, hasText stays true.
                current.hasText =
                    current.hasText || !(m_xml.isWhitespace() || m_xml.text().isEmpty());
                break;
            case QXmlStreamReader::EndElement:
                return current;
            // Comments and processing instructions inside an element are ignored.
            default:
                break;
            }
        }
    }

    // Reads the rest of the document, so that anything not well-formed after the document
    // element is reported as well.
    void finish() {
        while (!m_xml.atEnd())
            nextToken();
    }

    [[noreturn]] void fail(const QString& reason) const {
        // One is added to the reader's column, so that the column reported starts at 1.
        throw FormFileError(m_fileName, m_xml.lineNumber(), m_xml.columnNumber() + 1, reason);
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
};

} // namespace

std::optional<QString> FormElement::attribute(const QString& attributeName) const {
    for (const auto& [name, value] : attributes) {
        // The first attribute with a matching name wins; names compare with case.
        if (name == attributeName)
            return value;
    }
    return std::nullopt;
}

FormElement FormElement::parse(const QByteArray& contents, const QString& fileName) {
    return ElementParser(contents, fileName).document();
}

} // namespace qz::vcl
