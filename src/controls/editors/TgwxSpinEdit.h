/*
 * Declares the plain and data-aware spin editors, each combining an editor base with
 * NumberEditKind, which holds the QDoubleSpinBox and supplies range, step, value type and value.
 * The plain one exposes Value, written through showValue. The data-aware one takes its value from
 * its field and returns NumberEditKind's value as editorValue.
 */
#pragma once

#include "controls/editors/NumberEditKind.h"
#include "controls/editors/TgwxDBEditor.h"

namespace qz::controls {

// The plain spin editor; its range and step come from its number kind.
class TgwxSpinEdit : public TgwxCustomEditor, public NumberEditKind {
    Q_OBJECT
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double Increment READ increment WRITE setIncrement)
    Q_PROPERTY(qz::controls::TcxSpinEditValueType ValueType READ valueType WRITE setValueType)
    Q_PROPERTY(QVariant Value READ value WRITE showValue)

public:
    Q_INVOKABLE explicit TgwxSpinEdit(QObject* owner = nullptr);

    // The box passed to NumberEditKind in the constructor.
    QDoubleSpinBox* spinBox() const { return widget(); }

protected:
    void applyReadOnly(bool readOnly) override { spinBox()->setReadOnly(readOnly); }
    // trimmed() drops surrounding blanks from the box's text, so " 12.50 " is displayed as
    // "12.50".
    QString displayText() const override { return spinBox()->text().trimmed(); }
};

// The data-aware spin editor; stepping below MinValue empties the field.
class TgwxDBSpinEdit : public TgwxDBEditor, public NumberEditKind {
    Q_OBJECT
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double Increment READ increment WRITE setIncrement)
    Q_PROPERTY(qz::controls::TcxSpinEditValueType ValueType READ valueType WRITE setValueType)

public:
    Q_INVOKABLE explicit TgwxDBSpinEdit(QObject* owner = nullptr);

    QDoubleSpinBox* spinBox() const { return widget(); }

protected:
    void applyReadOnly(bool readOnly) override;
    QString displayText() const override { return spinBox()->text().trimmed(); }
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override { return NumberEditKind::value(); }
};

} // namespace qz::controls
