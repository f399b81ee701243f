#include "platform/db/SequentialGuid.h"

#include <QRandomGenerator>
#include <QUuid>

namespace qz::db {

QString newRandomGuid() {
    // Keys need to be unique, not secret: the fast generator spares a system call per key.
    quint64 halves[2];
    QRandomGenerator::global()->fillRange(halves);
    QByteArray bytes(reinterpret_cast<const char*>(halves), sizeof halves);
    bytes[6] = char((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = char((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithBraces).toUpper();
}

QString newSequentialGuid(const QDateTime& now) {
    const qint64 days = QDate(1900, 1, 1).daysTo(now.date());
    const double dayFraction = now.time().msecsSinceStartOfDay() / 86400000.0;
    const auto timeValue = quint32(qint64((dayFraction + 2.0) * 1e9));
    const QString tail = QStringLiteral("%1%2")
                             .arg(quint16(days), 4, 16, QLatin1Char('0'))
                             .arg(timeValue, 8, 16, QLatin1Char('0'))
                             .toUpper();
    // "{XXXXXXXX-XXXX-XXXX-XXXX-" is 25 characters; the last group is bytes 10 to 15.
    return newRandomGuid().left(25) + tail + u'}';
}

} // namespace qz::db
