#include "platform/codec/GbkCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <stdexcept>

namespace qz::codec {

namespace {

// GBK leaves ASCII as it is, and most texts through here (statements, XML markup) are ASCII:
// those skip the converter.
bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Opening a converter looks its name up in ICU's alias table, which costs more than converting
// a line; the lossy conversions (the SQL log's lines) keep one per thread, reset before use. The
// strict ones open their own: a reset does not clear an ICU converter's error flag (Qt 6.4), so
// one unencodable text would fail every later conversion.
QStringEncoder& lossyEncoder() {
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    encoder.resetState();
    return encoder;
}

QStringDecoder& lossyDecoder() {
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    decoder.resetState();
    return decoder;
}

} // namespace

QByteArray toGbk(const QString& text) {
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        throw std::runtime_error("This Qt build has no GBK codec");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw std::runtime_error("Text holds a character that GBK cannot encode");
    return bytes;
}

QString fromGbk(const QByteArray& bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        throw std::runtime_error("This Qt build has no GBK codec");
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw std::runtime_error("Bytes are not valid GBK text");
    return text;
}

QByteArray toGbkLossy(const QString& text) {
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder& encoder = lossyEncoder();
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

void appendGbkLossy(QByteArray& bytes, QStringView text) {
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = at;
        while (end < text.size() && text[end].unicode() < 0x80)
            ++end;
        const qsizetype start = bytes.size();
        bytes.resize(start + (end - at));
        char* out = bytes.data() + start;
        for (qsizetype i = at; i < end; ++i)
            *out++ = char(text[i].unicode());
        at = end;
        while (end < text.size() && text[end].unicode() >= 0x80)
            ++end;
        if (end == at)
            continue;
        const QStringView run = text.sliced(at, end - at);
        QStringEncoder& encoder = lossyEncoder();
        if (encoder.isValid())
            bytes += QByteArray(encoder.encode(run));
        else
            bytes += run.toLatin1();
        at = end;
    }
}

QString fromGbkLossy(const QByteArray& bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder& decoder = lossyDecoder();
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes);
}

} // namespace qz::codec
