/*
 * Builds the display text of date and time cells. dateTimeOf turns whatever the value holds into a
 * QDateTime, and each cellData keeps only its date or its time part. Other roles and null values
 * go to the aligned base, and text that does not parse is shown as given.
 */
#include "controls/columns/DateTimeColumns.h"

#include <QDateTime>

namespace qz::controls {

namespace {

// Typed values convert directly: a date alone is set at midnight and a time alone on a fixed day.
// Text is tried in order as ISO with milliseconds, then with a space between date and time, then
// its first ten characters as an ISO date, then as an ISO time. An invalid result means none of
// these matched.
QDateTime dateTimeOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid())
        parsed = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    if (!parsed.isValid())
        parsed = QDateTime(QDate(1899, 12, 30), QTime::fromString(text, Qt::ISODate));
    return parsed;
}

} // namespace

QVariant TgwxDateEditProperties::cellData(const QVariant& value, int role) const {
    if (role != Qt::DisplayRole || value.isNull())
        return AlignedColumnProperties::cellData(value, role);
    const QDateTime moment = dateTimeOf(value);
    return moment.isValid() ? moment.date().toString(QStringLiteral("yyyy-MM-dd"))
                            : value.toString();
}

QVariant TgwxTimeEditProperties::cellData(const QVariant& value, int role) const {
    if (role != Qt::DisplayRole || value.isNull())
        return AlignedColumnProperties::cellData(value, role);
    const QDateTime moment = dateTimeOf(value);
    return moment.isValid() ? moment.time().toString(QStringLiteral("hh:mm:ss")) : value.toString();
}

} // namespace qz::controls
