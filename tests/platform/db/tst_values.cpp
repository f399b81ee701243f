/*
 * Checks the conversions between program values and database driver values. These cover canonical
 * date-time text and its parser, GUID text normalization, the per-backend form of values sent to a
 * driver, conversion of driver values chosen by a one-letter type code, and sequential and random
 * GUID creation. Most checks are data-driven: each *_data slot builds a table, and QTest runs the
 * slot of the same name once per row, reading the row through QFETCH. The daylight-saving check
 * switches the process time zone through TZ and restores the old setting through a scope guard.
 */
#include "platform/db/SequentialGuid.h"
#include "platform/db/ValueConversion.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>

using namespace qz::db;

class TestValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dateTimeText_data();
    void dateTimeText();
    void parsesDriverForms_data();
    void parsesDriverForms();
    void localTimesAcrossDaylightSaving();
    void guidText_data();
    void guidText();
    void driverValues();
    void valuesByTypeLetter_data();
    void valuesByTypeLetter();
    void sequentialGuidLayout_data();
    void sequentialGuidLayout();
    void sequentialGuidsDiffer();
};

// Milliseconds appear in the text only when they are nonzero, and midnight still prints a full
// 00:00:00 time.
void TestValues::dateTimeText_data() {
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole second") << QDateTime(QDate(2008, 1, 5), QTime(23, 59, 59))
                                  << "2008-01-05 23:59:59";
    QTest::newRow("milliseconds") << QDateTime(QDate(2008, 1, 5), QTime(10, 0, 0, 5))
                                  << "2008-01-05 10:00:00.005";
    QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 15), QTime(0, 0))
                              << "2026-12-15 00:00:00";
}

void TestValues::dateTimeText() {
    QFETCH(QDateTime, value);
    QFETCH(QString, text);
    // Each row is checked both ways, so the formatter and the parser must agree exactly on the
    // same text.
    QCOMPARE(canonicalDateTimeText(value), text);
    QCOMPARE(parseDateTimeText(text), value);
}

// The parser also takes shorter and ISO forms that drivers hand back; text it cannot read gives a
// null QDateTime instead of an error.
void TestValues::parsesDriverForms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("value");
    const QDateTime ten(QDate(2008, 1, 5), QTime(10, 0));
    QTest::newRow("date only") << "2008-01-05" << QDateTime(QDate(2008, 1, 5), QTime(0, 0));
    QTest::newRow("minutes") << "2008-01-05 10:00" << ten;
    QTest::newRow("iso with T") << "2008-01-05T10:00:00" << ten;
    QTest::newRow("iso with T and ms") << "2008-01-05T10:00:00.000" << ten;
    // The fields are well-formed digits, but month 13 and day 45 do not exist, so the result is
    // null.
    QTest::newRow("not a date") << "2008-13-45 10:00:00" << QDateTime();
    QTest::newRow("text") << "yesterday" << QDateTime();
    QTest::newRow("digits in wrong places") << "2008-01-05 1a:00:00" << QDateTime();
}

void TestValues::parsesDriverForms() {
    QFETCH(QString, text);
    QFETCH(QDateTime, value);
    QCOMPARE(parseDateTimeText(text), value);
}

// Date-times read in a row share what they learned about their hour: every one must still be the
// local time its text names, also on the days the clocks change, read in any order.
void TestValues::localTimesAcrossDaylightSaving() {
    // Without the zone file, setting TZ would not switch zones and the check would prove nothing.
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin")))
        QSKIP("no zone data for Europe/Berlin");
    // A null QByteArray means TZ was unset, which the guard restores by unsetting it rather than
    // setting it to empty text.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    const auto restore = qScopeGuard([&] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
    });
    // Clock-change days are mixed with an ordinary day, and each day is walked twice with
    // different steps so the times are parsed in different orders.
    for (const QDate day : {QDate(2008, 3, 30), QDate(2008, 10, 26), QDate(2008, 6, 1)}) {
        for (int pass = 0; pass < 2; ++pass) {
            // Steps of 7 and 13 minutes give different time sets; for example, pass 0 reaches
            // minute 147 as 02:27:29, and pass 1 reaches minute 143 as 02:23:25.
            for (int minute = 0; minute < 24 * 60; minute += pass == 0 ? 7 : 13) {
                const QTime time(minute / 60, minute % 60, minute % 59);
                const QDateTime expected(day, time);
                // The expected value comes from the QDateTime constructor, so even skipped or
                // repeated hours must parse to whatever Qt itself makes of that date and time.
                const QDateTime read =
                    parseDateTimeText(day.toString(QStringLiteral("yyyy-MM-dd ")) +
                                      time.toString(QStringLiteral("HH:mm:ss")));
                QCOMPARE(read, expected);
                QCOMPARE(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
                // A parsed value carrying a UTC or offset spec could compare equal yet print
                // another hour, so the spec is checked as well.
                QCOMPARE(read.timeSpec(), Qt::LocalTime);
                QCOMPARE(read.time(), expected.time());
            }
        }
    }
}

// Valid GUIDs come out upper case in braces; text not grouped 8-4-4-4-12 is returned unchanged.
void TestValues::guidText_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("canonical") << "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"
                               << "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    QTest::newRow("lower case") << "{6f9619ff-8b86-d011-b42d-00c04fc964ff}"
                                << "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    QTest::newRow("without braces") << "6f9619ff-8b86-d011-b42d-00c04fc964ff"
                                    << "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    QTest::newRow("not a guid kept") << "gwxsoft"
                                     << "gwxsoft";
    QTest::newRow("wrong grouping kept") << "{6F9619FF8-B86-D011-B42D-00C04FC964FF}"
                                         << "{6F9619FF8-B86-D011-B42D-00C04FC964FF}";
}

void TestValues::guidText() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(normalizeGuidText(input), output);
}

void TestValues::driverValues() {
    const QDateTime time(QDate(2008, 1, 5), QTime(10, 0));
    // SQLite and PostgreSQL receive the canonical date-time text, while SQL Server gets the
    // QDateTime itself.
    QCOMPARE(toDriverValue(time, Backend::SQLite), QVariant(QStringLiteral("2008-01-05 10:00:00")));
    QCOMPARE(toDriverValue(time, Backend::PostgreSQL),
             QVariant(QStringLiteral("2008-01-05 10:00:00")));
    QCOMPARE(toDriverValue(time, Backend::SqlServer), QVariant(time));
    // A bare QDate is sent as its midnight date-time text.
    QCOMPARE(toDriverValue(QDate(2008, 1, 5), Backend::SQLite),
             QVariant(QStringLiteral("2008-01-05 00:00:00")));
    // Booleans are sent as the integers 1 and 0 on these backends.
    QCOMPARE(toDriverValue(true, Backend::PostgreSQL), QVariant(1));
    QCOMPARE(toDriverValue(false, Backend::SQLite), QVariant(0));
    const QUuid uuid(QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}"));
    QCOMPARE(toDriverValue(uuid, Backend::SQLite),
             QVariant(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")));
    // A null value stays null, so it reaches the driver as SQL NULL.
    QVERIFY(toDriverValue(QVariant(), Backend::PostgreSQL).isNull());
}

// The letter picks the conversion: b gives 0 or 1 from a bool, integer or text; t parses date-time
// text; u normalizes GUID text; i narrows to int; s leaves text alone.
void TestValues::valuesByTypeLetter_data() {
    QTest::addColumn<QVariant>("driver");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QVariant>("program");
    QTest::newRow("bool flag") << QVariant(true) << 'b' << QVariant(1);
    QTest::newRow("integer flag") << QVariant(qlonglong(0)) << 'b' << QVariant(0);
    QTest::newRow("text flag") << QVariant(QStringLiteral("1")) << 'b' << QVariant(1);
    QTest::newRow("date-time text") << QVariant(QStringLiteral("2008-01-05 10:00:00")) << 't'
                                    << QVariant(QDateTime(QDate(2008, 1, 5), QTime(10, 0)));
    // Date-time text that cannot be parsed is kept as text rather than becoming a null value.
    QTest::newRow("odd date-time text kept")
        << QVariant(QStringLiteral("soon")) << 't' << QVariant(QStringLiteral("soon"));
    QTest::newRow("guid") << QVariant(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff")) << 'u'
                          << QVariant(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    QTest::newRow("64-bit integer that fits") << QVariant(qlonglong(42)) << 'i' << QVariant(42);
    // 2^40 does not fit in int, so the value stays a qlonglong instead of being narrowed.
    QTest::newRow("64-bit integer too big")
        << QVariant(qlonglong(1) << 40) << 'i' << QVariant(qlonglong(1) << 40);
    QTest::newRow("text untouched")
        << QVariant(QStringLiteral("1")) << 's' << QVariant(QStringLiteral("1"));
}

void TestValues::valuesByTypeLetter() {
    QFETCH(QVariant, driver);
    QFETCH(char, letter);
    QFETCH(QVariant, program);
    QCOMPARE(fromDriverValue(driver, letter), program);
}

void TestValues::sequentialGuidLayout_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("lastGroup");
    // 2008-01-05 is day 39450 (0x9A1A) after 1900-01-01; noon gives (0.5 + 2) * 10^9 = 0x9502F900.
    QTest::newRow("noon") << QDateTime(QDate(2008, 1, 5), QTime(12, 0)) << "9A1A9502F900";
    // Midnight has no fraction, so the same formula gives 2 * 10^9 = 0x77359400 after day 0x9A1A.
    QTest::newRow("midnight") << QDateTime(QDate(2008, 1, 5), QTime(0, 0)) << "9A1A77359400";
    // Day 0 fills the first four digits with zeros.
    QTest::newRow("first day") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << "000077359400";
}

void TestValues::sequentialGuidLayout() {
    QFETCH(QDateTime, now);
    QFETCH(QString, lastGroup);
    const QString guid = newSequentialGuid(now);
    // A GUID that is left unchanged by normalization must already be braced, upper case and
    // correctly grouped.
    QCOMPARE(normalizeGuidText(guid), guid);
    // In braced form the last group of 12 hex digits starts at index 25: brace, 8 digits, then
    // three groups of 4, each after a dash.
    QCOMPARE(guid.mid(25, 12), lastGroup);
}

void TestValues::sequentialGuidsDiffer() {
    const QDateTime now = QDateTime::currentDateTime();
    // Both calls use the same time, so something other than the time must differ between the two
    // GUIDs.
    QVERIFY(newSequentialGuid(now) != newSequentialGuid(now));
    QVERIFY(newRandomGuid() != newRandomGuid());
}

QTEST_GUILESS_MAIN(TestValues)
#include "tst_values.moc"
