#include "GbkCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace qz::codec {

QByteArray toGbk(const QString& text) {
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        throw std::runtime_error("This Qt build has no GBK codec");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw std::runtime_error("Text holds a character that GBK cannot encode");
    return bytes;
}

QString fromGbk(const QByteArray& bytes) {
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        throw std::runtime_error("This Qt build has no GBK codec");
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw std::runtime_error("Bytes are not valid GBK text");
    return text;
}

QByteArray toGbkLossy(const QString& text) {
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

QString fromGbkLossy(const QByteArray& bytes) {
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes);
}

} // namespace qz::codec
