#include "platform/db/ValueConversion.h"

#include <QUuid>
#include <algorithm>

namespace qz::db {

namespace {

bool isHexText(QStringView text) {
    for (const QChar c : text) {
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    }
    return true;
}

bool isBareGuid(QStringView text) {
    if (text.size() != 36)
        return false;
    for (qsizetype i : {8, 13, 18, 23}) {
        if (text[i] != u'-')
            return false;
    }
    return isHexText(text.mid(0, 8)) && isHexText(text.mid(9, 4)) && isHexText(text.mid(14, 4)) &&
           isHexText(text.mid(19, 4)) && isHexText(text.mid(24, 12));
}

} // namespace

QString canonicalDateTimeText(const QDateTime& value) {
    return value.toString(value.time().msec() == 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

namespace {

// Reads `count` digits at `at`; -1 when any is not a digit.
int digitsAt(QStringView text, qsizetype at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A local date-time by the offset from UTC of its hour, learned from the last date-time read in
// that hour: building one from its date and time has the C library search the zone's rules
// (mktime), while going from UTC is one lookup. Results are mostly ordered by time, so hours
// repeat; a few are kept, as a row often holds times of more than one hour. The fast value must
// show the same date and time, else the slow one is built.
QDateTime localDateTime(const QDate& date, const QTime& time) {
    struct Hour {
        qint64 number = -1; // hours since the Julian day 0
        qint64 offsetMSecs = 0;
    };
    constexpr int KnownHours = 16;
    thread_local Hour known[KnownHours];
    constexpr qint64 DayMSecs = 24 * 60 * 60 * 1000;
    const qint64 day = date.toJulianDay();
    const qint64 wallMSecs =
        (day - QDate(1970, 1, 1).toJulianDay()) * DayMSecs + time.msecsSinceStartOfDay();
    const qint64 hourNumber = day * 24 + time.hour();
    Hour& slot = known[size_t(hourNumber % KnownHours)];
    if (slot.number == hourNumber) {
        QDateTime fast = QDateTime::fromMSecsSinceEpoch(wallMSecs - slot.offsetMSecs);
        if (fast.date() == date && fast.time() == time)
            return fast;
    }
    QDateTime slow(date, time);
    if (slow.isValid())
        slot = {hourNumber, wallMSecs - slow.toMSecsSinceEpoch()};
    return slow;
}

// The canonical forms, read by hand: results carry thousands of them and QDateTime::fromString
// with a format costs tens of microseconds each.
QDateTime parseCanonical(QStringView text) {
    const qsizetype size = text.size();
    if (size != 10 && size != 16 && size != 19 && size != 23)
        return {};
    if (text[4] != u'-' || text[7] != u'-')
        return {};
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (size == 10)
        return date.isValid() ? date.startOfDay() : QDateTime();
    if ((text[10] != u' ' && text[10] != u'T') || text[13] != u':')
        return {};
    const int second =
        size >= 19 && text[16] == u':' ? digitsAt(text, 17, 2) : (size == 16 ? 0 : -1);
    const int millisecond =
        size == 23 && text[19] == u'.' ? digitsAt(text, 20, 3) : (size == 23 ? -1 : 0);
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), second, millisecond);
    if (!date.isValid() || !time.isValid())
        return {};
    return localDateTime(date, time);
}

} // namespace

QDateTime parseDateTimeText(const QString& text) {
    if (const QDateTime canonical = parseCanonical(text); canonical.isValid())
        return canonical;
    static const QString formats[] = {
        QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")};
    for (const QString& format : formats) {
        const QDateTime parsed = QDateTime::fromString(text, format);
        if (parsed.isValid())
            return parsed;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

namespace {

// Whether the text is a GUID in the program's form already, "{" upper-case hex digits and dashes
// "}": most values read are, and this is what normalising checks first, in one pass.
bool isCanonicalGuid(QStringView text) {
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i < 37; ++i) {
        const char16_t c = text[i].unicode();
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

QString normalizeGuidText(const QString& text) {
    if (isCanonicalGuid(text))
        return text;
    if (text.size() == 38 && text.front() == u'{' && text.back() == u'}' &&
        isBareGuid(QStringView(text).mid(1, 36))) {
        const bool upper =
            std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLower(); });
        return upper ? text : text.toUpper();
    }
    if (isBareGuid(text))
        return u'{' + text.toUpper() + u'}';
    return text;
}

QVariant toDriverValue(const QVariant& value, Backend backend) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QUuid:
        return QVariant(value.toUuid().toString(QUuid::WithBraces).toUpper());
    case QMetaType::QDateTime:
        if (backend == Backend::SqlServer || value.isNull())
            return value;
        return QVariant(canonicalDateTimeText(value.toDateTime()));
    case QMetaType::QDate:
        if (backend == Backend::SqlServer || value.isNull())
            return value;
        return QVariant(canonicalDateTimeText(value.toDate().startOfDay()));
    default:
        return value;
    }
}

char typeLetterOf(const QString& columnName) {
    if (columnName.size() < 2)
        return 0;
    const QChar first = columnName[0];
    switch (first.unicode()) {
    case 's':
    case 'i':
    case 'b':
    case 't':
    case 'u':
    case 'g':
    case 'f':
        return char(first.unicode());
    default:
        return 0;
    }
}

QVariant fromDriverValue(QVariant value, char typeLetter) {
    convertFromDriverValue(value, typeLetter);
    return value;
}

void convertFromDriverValue(QVariant& value, char typeLetter) {
    if (value.isNull())
        return;
    switch (typeLetter) {
    case 'u':
        if (value.typeId() == QMetaType::QUuid)
            value = QVariant(value.toUuid().toString(QUuid::WithBraces).toUpper());
        else if (value.typeId() == QMetaType::QString) {
            // Most keys are stored in canonical form already: keep the value as it came.
            const QString& text = *static_cast<const QString*>(value.constData());
            QString normalized = normalizeGuidText(text);
            if (!normalized.isSharedWith(text))
                value = QVariant(std::move(normalized));
        }
        return;
    case 't':
        // Date-times carry no zone in the database: keep the wall-clock time in local time.
        if (value.typeId() == QMetaType::QDateTime &&
            value.toDateTime().timeSpec() != Qt::LocalTime) {
            const QDateTime wallClock = value.toDateTime();
            value = QVariant(localDateTime(wallClock.date(), wallClock.time()));
        } else if (value.typeId() == QMetaType::QString) {
            const QDateTime parsed =
                parseDateTimeText(*static_cast<const QString*>(value.constData()));
            if (parsed.isValid())
                value = QVariant(parsed);
        }
        return;
    case 'b':
        if (value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::LongLong ||
            value.typeId() == QMetaType::QString)
            value = QVariant(value.toInt() != 0 || value.toString() == u"true" ? 1 : 0);
        return;
    case 'i':
        if (value.typeId() == QMetaType::LongLong) {
            const qlonglong number = value.toLongLong();
            if (number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max())
                value = QVariant(int(number));
        }
        return;
    default:
        return;
    }
}

} // namespace qz::db
