#include "SequentialGuid.h"

#include <QUuid>

namespace qz::db {

QString newRandomGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString newSequentialGuid(const QDateTime& now)
{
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
