#pragma once

#include <QByteArray>
#include <QString>

namespace qz::codec {

// Text in GBK, the encoding of stored texts and configuration files. Throws std::runtime_error
// for a character GBK cannot hold or bytes that are not GBK, instead of silently substituting.
QByteArray toGbk(const QString& text);
// Encodes whatever it is given; characters GBK cannot hold become "?".
QByteArray toGbkLossy(const QString& text);
// The same, appended to `bytes`: ASCII is copied as it is, only the other runs of characters go
// through the converter.
void appendGbkLossy(QByteArray& bytes, QStringView text);
QString fromGbk(const QByteArray& bytes);
// Decodes whatever it is given, with replacement characters where the bytes are not GBK.
QString fromGbkLossy(const QByteArray& bytes);

} // namespace qz::codec
