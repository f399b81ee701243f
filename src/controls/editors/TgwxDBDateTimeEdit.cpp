/*
 * A date-and-time editor over a QDateTimeEdit, where one fixed moment stands for "no value". That
 * moment is also the widget's minimum, so the special value text (a single space) is shown for it;
 * displayText trims that space to an empty string. dateTime and editorValue turn the moment into
 * null, and showValue turns null, invalid or earlier values into it. Changes the user makes reach
 * the field through userChangedValue.
 */
#include "controls/editors/TgwxDBDateTimeEdit.h"

#include "controls/editors/TgwxDateEdit.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

namespace qz::controls {

namespace {

// The moment that stands for "no value": shown as an empty box.
const QDateTime NoDateTime(QDate(1752, 9, 14), QTime(0, 0));

} // namespace

TgwxDBDateTimeEdit::TgwxDBDateTimeEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_edit(new QDateTimeEdit) {
    m_edit->setCalendarPopup(true);
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_edit->setFrame(false);
    // The special value text appears only when the value equals the minimum, so NoDateTime has to
    // be both.
    m_edit->setMinimumDateTime(NoDateTime);
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_edit->setDateTime(NoDateTime);
    embedEditor(m_edit);
    resize(160, 21);
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, &TgwxDBDateTimeEdit::userChangedValue);
}

QDateTime TgwxDBDateTimeEdit::dateTime() const {
    return m_edit->dateTime() == NoDateTime ? QDateTime() : m_edit->dateTime();
}

void TgwxDBDateTimeEdit::applyReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly || !canModify());
}

bool TgwxDBDateTimeEdit::droppedDown() const {
    return m_edit->calendarWidget() && m_edit->calendarWidget()->isVisible();
}

QString TgwxDBDateTimeEdit::displayText() const {
    return m_edit->text().trimmed();
}

bool TgwxDBDateTimeEdit::acceptsDefault(const QVariant& value) const {
    // A default must pass the base test (non-empty text) and also isWrittenDateDefault.
    return TgwxDBEditor::acceptsDefault(value) && isWrittenDateDefault(value);
}

QVariant TgwxDBDateTimeEdit::defaultToWrite(const QVariant& value) const {
    return dateDefaultToWrite(value);
}

void TgwxDBDateTimeEdit::showValue(const QVariant& value) {
    // A field may deliver a QDateTime or a text; text that does not convert is parsed as ISO, for
    // example "2020-01-31T08:00:00".
    QDateTime at = value.toDateTime();
    if (!at.isValid())
        at = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
    // Null, unparsable values and values that are not after NoDateTime all show as empty.
    const QDateTime shown = !value.isNull() && at.isValid() && at > NoDateTime ? at : NoDateTime;
    if (m_edit->dateTime() != shown) {
        // Signals are blocked so that showing a value does not raise dateTimeChanged and write the
        // value back to the field.
        const QSignalBlocker quiet(m_edit);
        m_edit->setDateTime(shown);
    }
    m_edit->setReadOnly(readOnly() || !canModify());
}

QVariant TgwxDBDateTimeEdit::editorValue() const {
    const QDateTime at = dateTime();
    return at.isValid() ? QVariant(at) : QVariant();
}

} // namespace qz::controls
