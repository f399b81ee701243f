#pragma once

#include "controls/editors/TgwxDBEditor.h"

#include <QDateTime>
#include <optional>

class QDateEdit;

namespace qz::controls {

// The date kind: a date editor with its calendar pop-up, shown as yyyy-MM-dd, empty for no date.
// Enter belongs to the calendar while it is open.
class DateEditKind {
public:
    DateEditKind();
    QDateEdit* widget() const { return m_edit; }
    QDate date() const; // null when empty
    void showDate(const QDate& date);
    bool droppedDown() const;

private:
    QDateEdit* m_edit;
};

class TgwxDateEdit : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)

public:
    Q_INVOKABLE explicit TgwxDateEdit(QObject* owner = nullptr);

    QDate date() const { return m_kind.date(); }
    void setDate(const QDate& date) { m_kind.showDate(date); }
    QDateEdit* dateEdit() const { return m_kind.widget(); }

protected:
    void applyReadOnly(bool readOnly) override;
    bool droppedDown() const override { return m_kind.droppedDown(); }
    QString displayText() const override;

private:
    DateEditKind m_kind;
};

// The data-aware date editor. A default value is written only when, as a date, it lies after
// day -600000 of the calendar the configuration files count in (days from 1899-12-30).
class TgwxDBDateEdit : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBDateEdit(QObject* owner = nullptr);

    QDate date() const { return m_kind.date(); }
    QDateEdit* dateEdit() const { return m_kind.widget(); }

protected:
    void applyReadOnly(bool readOnly) override;
    bool droppedDown() const override { return m_kind.droppedDown(); }
    QString displayText() const override;
    bool acceptsDefault(const QVariant& value) const override;
    QVariant defaultToWrite(const QVariant& value) const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    DateEditKind m_kind;
};

// A date value as the configuration files write one: a day number counted from 1899-12-30 (the
// fraction the time of day), a date, or a date text; none when it is none of these.
std::optional<double> dayNumberOf(const QVariant& value);
QDateTime dateTimeOfDayNumber(double days);
// Whether a date or time editor writes `value` as a default: a date after day -600000.
bool isWrittenDateDefault(const QVariant& value);
// A default as a date or time field takes it: a day number becomes its date-time.
QVariant dateDefaultToWrite(const QVariant& value);

} // namespace qz::controls
