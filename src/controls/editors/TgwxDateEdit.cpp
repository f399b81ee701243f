/*
 * Shares one date-editing kind between the plain and data-aware date editors: a calendar pop-up
 * editor whose lowest date stands for no date and shows blank. Beside it are the conversions the
 * date and time editors use for configured defaults, between values and day numbers counted from
 * 1899-12-30, with the rule that only defaults after day -600000 are written.
 */
#include "controls/editors/TgwxDateEdit.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <cmath>

namespace qz::controls {

namespace {

// The date that stands for "no date": shown as an empty box.
const QDate NoDate(1752, 9, 14);
const QDate DayZero(1899, 12, 30);
// Defaults on or before this day are not written.
constexpr double EarliestDefaultDay = -600000;

} // namespace

DateEditKind::DateEditKind()
    : m_edit(new QDateEdit) {
    m_edit->setCalendarPopup(true);
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setFrame(false);
    // The lowest date doubles as no date: the special text replaces it with a blank, so the box
    // can look empty.
    m_edit->setMinimumDate(NoDate);
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_edit->setDate(NoDate);
}

QDate DateEditKind::date() const {
    // Maps the no-date marker back to a null date.
    return m_edit->date() == NoDate ? QDate() : m_edit->date();
}

void DateEditKind::showDate(const QDate& date) {
    // Invalid dates and those on or before the marker all show blank.
    const QDate shown = date.isValid() && date > NoDate ? date : NoDate;
    if (m_edit->date() != shown)
        m_edit->setDate(shown);
}

bool DateEditKind::droppedDown() const {
    return m_edit->calendarWidget() && m_edit->calendarWidget()->isVisible();
}

std::optional<double> dayNumberOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QDate:
        return double(DayZero.daysTo(value.toDate()));
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        // The time of day becomes the fraction, so noon on day zero gives 0.5.
        return DayZero.daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0;
    }
    default:
        break;
    }
    bool isNumber = false;
    // Text is tried as a number, then as an ISO date-time, then as an ISO date: "45000" gives
    // 45000, and an ISO date two days after day zero gives 2.
    const double number = value.toString().toDouble(&isNumber);
    if (isNumber)
        return number;
    const QDateTime parsed = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
    if (parsed.isValid())
        return dayNumberOf(parsed);
    const QDate day = QDate::fromString(value.toString().trimmed(), Qt::ISODate);
    if (day.isValid())
        return dayNumberOf(day);
    return std::nullopt;
}

QDateTime dateTimeOfDayNumber(double days) {
    // Flooring keeps the fraction positive for negative days: -0.25 gives the day before day zero
    // at 18:00.
    const qint64 whole = qint64(std::floor(days));
    const int msecs = int(std::llround((days - double(whole)) * 86400000.0));
    return QDateTime(DayZero.addDays(whole), QTime::fromMSecsSinceStartOfDay(msecs));
}

TgwxDateEdit::TgwxDateEdit(QObject* owner)
    : TgwxCustomEditor(owner, true) {
    embedEditor(m_kind.widget());
    resize(121, 21);
}

void TgwxDateEdit::applyReadOnly(bool readOnly) {
    m_kind.widget()->setReadOnly(readOnly);
}

QString TgwxDateEdit::displayText() const {
    return m_kind.widget()->text().trimmed();
}

TgwxDBDateEdit::TgwxDBDateEdit(QObject* owner)
    : TgwxDBEditor(owner, true) {
    embedEditor(m_kind.widget());
    resize(121, 21);
    connect(m_kind.widget(), &QDateEdit::dateChanged, this, &TgwxDBDateEdit::userChangedValue);
}

void TgwxDBDateEdit::applyReadOnly(bool readOnly) {
    m_kind.widget()->setReadOnly(readOnly || !canModify());
}

QString TgwxDBDateEdit::displayText() const {
    return m_kind.widget()->text().trimmed();
}

bool isWrittenDateDefault(const QVariant& value) {
    const auto day = dayNumberOf(value);
    // Day -600000 itself and anything not readable as a date are not written; -599999 is.
    return day && *day > EarliestDefaultDay;
}

QVariant dateDefaultToWrite(const QVariant& value) {
    const auto day = dayNumberOf(value);
    // Values not readable as a date pass through unchanged.
    return day ? QVariant(dateTimeOfDayNumber(*day)) : value;
}

bool TgwxDBDateEdit::acceptsDefault(const QVariant& value) const {
    return TgwxDBEditor::acceptsDefault(value) && isWrittenDateDefault(value);
}

QVariant TgwxDBDateEdit::defaultToWrite(const QVariant& value) const {
    return dateDefaultToWrite(value);
}

void TgwxDBDateEdit::showValue(const QVariant& value) {
    const QDate date =
        value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    m_kind.showDate(value.isNull() ? QDate() : date);
    m_kind.widget()->setReadOnly(readOnly() || !canModify());
}

QVariant TgwxDBDateEdit::editorValue() const {
    const QDate date = m_kind.date();
    // The chosen date is written as a date-time at its start of day, and an empty box as null.
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant();
}

} // namespace qz::controls
