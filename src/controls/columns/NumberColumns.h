/*
 * Declares the number kinds in pairs: a properties class holding the settings as Qt properties and
 * naming its in-place editor by class-name string, and that editor, an InPlaceEditor over the
 * data-aware number control. The calculator, currency and spin kinds are aligned and clean string
 * values. The track bar and progress bar kinds do neither. Only the currency kind shapes its cell
 * text, and only the progress kind paints its cells.
 */
#pragma once

#include "controls/columns/ColumnProperties.h"
#include "controls/columns/InPlaceEditor.h"
#include "controls/editors/TgwxDBCalcEdit.h"
#include "controls/editors/TgwxDBCurrencyEdit.h"
#include "controls/editors/TgwxDBTrackBar.h"
#include "controls/editors/TgwxProgressBar.h"
#include "controls/editors/TgwxSpinEdit.h"

// The column kinds of numbers: calculator, currency, spin edit, track bar and progress bar.
namespace qz::controls {

// There is no cellData override, so cells show what the aligned base gives.
class TgwxCalcEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)

public:
    Q_INVOKABLE explicit TgwxCalcEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    // Must be the class name of the editor declared right below.
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridCalcEdit"); }
};

// A string value from the editor goes through cleanInput before it is returned.
class TgwxGridCalcEdit : public InPlaceEditor<TgwxDBCalcEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridCalcEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// Amounts show with DecimalPlaces decimals.
class TgwxCurrencyEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)
    Q_PROPERTY(int DecimalPlaces MEMBER DecimalPlaces)

public:
    Q_INVOKABLE explicit TgwxCurrencyEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    // Read by cellData, which clamps it to 0..15 before formatting.
    int DecimalPlaces = 2;
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridCurrencyEdit");
    }
    QVariant cellData(const QVariant& value, int role) const override;
};

// Cleans string values like the calculator editor.
class TgwxGridCurrencyEdit : public InPlaceEditor<TgwxDBCurrencyEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridCurrencyEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// The spin settings add limits, a step and a value type to the aligned base. Cells still use the
// base's data.
class TgwxSpinEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)
    Q_PROPERTY(double MinValue MEMBER MinValue)
    Q_PROPERTY(double MaxValue MEMBER MaxValue)
    Q_PROPERTY(double Increment MEMBER Increment)
    Q_PROPERTY(qz::controls::TcxSpinEditValueType ValueType MEMBER ValueType)

public:
    Q_INVOKABLE explicit TgwxSpinEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    // Both limits 0: no limits, as the spin editor reads them.
    double MinValue = 0;
    double MaxValue = 0;
    // Published as Increment; 1 unless the form sets it.
    double Increment = 1;
    TcxSpinEditValueType ValueType = vtInt;
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridSpinEdit"); }
};

// Cleans string values before they reach the field.
class TgwxGridSpinEdit : public InPlaceEditor<TgwxDBSpinEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridSpinEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// Not aligned and has no cellData override, so cells show the plain base's data.
class TgwxTrackBarProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(int Min MEMBER Min)
    Q_PROPERTY(int Max MEMBER Max)
    Q_PROPERTY(int Frequency MEMBER Frequency)

public:
    Q_INVOKABLE explicit TgwxTrackBarProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    int Min = 0;
    int Max = 10;
    int Frequency = 1;
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridTrackBar"); }
};

// Leaves CleansInput at false.
class TgwxGridTrackBar : public InPlaceEditor<TgwxDBTrackBar> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridTrackBar(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// A progress cell shows its value as a bar between Min and Max.
class TgwxProgressBarProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(int Min MEMBER Min)
    Q_PROPERTY(int Max MEMBER Max)

public:
    Q_INVOKABLE explicit TgwxProgressBarProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    // Either order works, because paintCell sorts Min and Max before drawing.
    int Min = 0;
    int Max = 100;
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridProgressBar");
    }
    // Returns true, together with the paintCell override below.
    bool paintsCells() const override { return true; }
    bool paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                   const QVariant& value) const override;
};

// The bar is painted by the properties class; this editor only takes over while a cell is edited.
class TgwxGridProgressBar : public InPlaceEditor<TgwxDBProgressBar> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridProgressBar(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

} // namespace qz::controls
