/*
 * Reads and writes the configuration XML files. parse chooses how the bytes are decoded from the
 * encoding the declaration names, and load feeds a file's bytes to parse. save and writeLines
 * build the whole text, encode it as GBK and hand it to writeBytes, whose QSaveFile replaces the
 * target only on a successful commit.
 */
#include "runtime/XmlFile.h"

#include "platform/codec/GbkCodec.h"
#include "platform/vcl/FormFileError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <stdexcept>

namespace qz::runtime::XmlFile {

namespace {

// The encoding that the XML declaration at the start of `contents` names, or an empty text.
QString declaredEncoding(const QByteArray& contents) {
    // Only the first 200 bytes are examined, each widened to one character by Latin-1. The
    // declaration must open the text after optional whitespace, and the name may hold only
    // letters, digits, ".", "_" and "-".
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*<\?xml\s[^>]*?encoding\s*=\s*["']([A-Za-z0-9._-]+)["'])"));
    const auto match = pattern.match(QString::fromLatin1(contents.left(200)));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool isGbkFamily(const QString& encoding) {
    // The comparison ignores case, so "gb2312" and "Gbk" count; any other name is left to QDom.
    return encoding.compare(QLatin1String("GB2312"), Qt::CaseInsensitive) == 0 ||
           encoding.compare(QLatin1String("GBK"), Qt::CaseInsensitive) == 0;
}

void writeBytes(const QByteArray& bytes, const QString& path) {
    QSaveFile file(path);
    // A short write counts as a failure; without commit() QSaveFile discards its temporary file,
    // so the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Cannot write file %1: %2").arg(path, file.errorString()).toStdString());
}

QByteArray encoded(const QString& text) {
    try {
        return codec::toGbk(text);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("Cannot write the text as GBK: ") + error.what());
    }
}

// The document's text without its own declaration, which names an encoding that QDom cannot
// write.
QString bodyOf(const QDomDocument& document) {
    QString text;
    QTextStream stream(&text);
    // Every top-level node except the xml declaration is written, indented by one space per level.
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!(node.isProcessingInstruction() &&
              node.toProcessingInstruction().target() == QLatin1String("xml")))
            node.save(stream, 1);
    }
    return text;
}

} // namespace

QDomDocument parse(const QByteArray& contents, const QString& fileName) {
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    bool parsed = false;
    if (isGbkFamily(declaredEncoding(contents))) {
        QString text;
        try {
            text = codec::fromGbk(contents);
        } catch (const std::runtime_error&) {
            // Line and column are 0 because decoding fails before there is any parse position.
            throw vcl::FormFileError(fileName, 0, 0, QStringLiteral("the text is not GBK"));
        }
        // Parsed from text, the declaration's encoding no longer applies.
        parsed = document.setContent(text, &message, &line, &column);
    } else {
        // Undeclared or other encodings are given to QDom as bytes, and QDom decodes them itself.
        parsed = document.setContent(contents, &message, &line, &column);
    }
    if (!parsed)
        throw vcl::FormFileError(fileName, line, column, message);
    return document;
}

QDomDocument load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vcl::FormFileError(path, 0, 0,
                                 QStringLiteral("cannot read the file: ") + file.errorString());
    return parse(file.readAll(), path);
}

void save(const QDomDocument& document, const QString& path) {
    // The GB2312 declaration and CR LF come first, so the declaration always matches the GBK bytes
    // written.
    const QString text = QLatin1String(declaration) + QStringLiteral("\r\n") + bodyOf(document);
    writeBytes(encoded(text), path);
}

void writeLines(const QStringList& lines, const QString& path) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    writeBytes(encoded(text), path);
}

} // namespace qz::runtime::XmlFile
