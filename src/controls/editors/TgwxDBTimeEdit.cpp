/*
 * Holds a time editor whose empty state is a flag plus a blank special text shown at the minimum
 * time. showValue turns a field's time, date-time or ISO text into the shown time, and editorValue
 * writes back a time or, for a date-time field, the same date with the new time.
 */
#include "controls/editors/TgwxDBTimeEdit.h"

#include "controls/editors/TgwxDateEdit.h"

#include <QTimeEdit>

namespace qz::controls {

TgwxDBTimeEdit::TgwxDBTimeEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_edit(new QTimeEdit) {
    m_edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_edit->setFrame(false);
    showEmpty(true);
    embedEditor(m_edit);
    resize(121, 21);
    // Any time change, typed or set, ends the empty state.
    connect(m_edit, &QTimeEdit::timeChanged, this, [this] {
        showEmpty(false);
        userChangedValue();
    });
}

void TgwxDBTimeEdit::showEmpty(bool empty) {
    m_empty = empty;
    m_edit->setSpecialValueText(empty ? QStringLiteral(" ") : QString());
}

QTime TgwxDBTimeEdit::time() const {
    return m_empty ? QTime() : m_edit->time();
}

void TgwxDBTimeEdit::applyReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly || !canModify());
}

QString TgwxDBTimeEdit::displayText() const {
    return m_empty ? QString() : m_edit->text();
}

bool TgwxDBTimeEdit::acceptsDefault(const QVariant& value) const {
    return TgwxDBEditor::acceptsDefault(value) && isWrittenDateDefault(value);
}

QVariant TgwxDBTimeEdit::defaultToWrite(const QVariant& value) const {
    return dateDefaultToWrite(value);
}

void TgwxDBTimeEdit::showValue(const QVariant& value) {
    QTime time;
    if (value.typeId() == QMetaType::QDateTime)
        time = value.toDateTime().time();
    else if (!value.isNull())
        time = value.toTime().isValid() ? value.toTime()
                                        : QTime::fromString(value.toString(), Qt::ISODate);
    m_edit->setTime(time.isValid() ? time : m_edit->minimumTime());
    // Runs after setTime because setTime's timeChanged handler would already have cleared the
    // empty flag; a null or unreadable value shows the minimum time as a blank box.
    showEmpty(!time.isValid());
    m_edit->setReadOnly(readOnly() || !canModify());
}

QVariant TgwxDBTimeEdit::editorValue() const {
    if (m_empty)
        return {};
    const QVariant current = dataBinding()->value();
    // Keeps the date the field already holds and changes only its time.
    if (current.typeId() == QMetaType::QDateTime)
        return QDateTime(current.toDateTime().date(), m_edit->time());
    return m_edit->time();
}

} // namespace qz::controls
