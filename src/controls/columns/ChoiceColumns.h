#pragma once

#include "controls/columns/ColumnProperties.h"
#include "controls/columns/InPlaceEditor.h"
#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxColorComboBox.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDBFontNameComboBox.h"
#include "controls/editors/TgwxDBImageComboBox.h"
#include "controls/editors/TgwxDBRadioGroup.h"

// The column kinds that choose among values: check box, combo box, image combo box, colour and
// font name combo boxes, radio group.
namespace qz::controls {

// A check box cell is ticked when the value equals ValueChecked (as text without case, or as a
// truth value).
class TgwxCheckBoxProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QVariant ValueChecked MEMBER ValueChecked)
    Q_PROPERTY(QVariant ValueUnchecked MEMBER ValueUnchecked)

public:
    Q_INVOKABLE explicit TgwxCheckBoxProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QVariant ValueChecked = true;
    QVariant ValueUnchecked = false;
    bool isChecked(const QVariant& value) const;

    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridCheckBox"); }
    QVariant cellData(const QVariant& value, int role) const override;
    bool paintsCells() const override { return true; }
    bool paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                   const QVariant& value) const override;
};

class TgwxGridCheckBox : public InPlaceEditor<TgwxDBCheckBox> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridCheckBox(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

class TgwxComboBoxProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)
    Q_PROPERTY(QStringList Items MEMBER Items)
    Q_PROPERTY(qz::controls::TcxEditDropDownListStyle DropDownListStyle MEMBER DropDownListStyle)

public:
    Q_INVOKABLE explicit TgwxComboBoxProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    QStringList Items;
    TcxEditDropDownListStyle DropDownListStyle = lsEditList;
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridComboBox"); }
};

class TgwxGridComboBox : public InPlaceEditor<TgwxDBComboBox, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridComboBox(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// Entry i of Items is shown for entry i of Values.
class TgwxImageComboBoxProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QStringList Items MEMBER Items)
    Q_PROPERTY(QStringList Values MEMBER Values)

public:
    Q_INVOKABLE explicit TgwxImageComboBoxProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QStringList Items;
    QStringList Values;
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridImageComboBox");
    }
    QVariant cellData(const QVariant& value, int role) const override;
    void prepareInPlaceEditor(QObject& editor) const override;
};

class TgwxGridImageComboBox : public InPlaceEditor<TgwxDBImageComboBox> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridImageComboBox(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// A colour cell shows a swatch of the colour number it holds. Its in-place editor is the plain
// colour combo box, whose ColorValue the grid reads and writes.
class TgwxColorComboBoxProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxColorComboBoxProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxColorComboBox"); }
    QVariant cellData(const QVariant& value, int role) const override;
};

class TgwxFontNameComboBoxProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxFontNameComboBoxProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridFontNameComboBox");
    }
};

class TgwxGridFontNameComboBox : public InPlaceEditor<TgwxDBFontNameComboBox> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridFontNameComboBox(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// Entry i of Items is shown for entry i of Values (for the entry itself when there are no
// Values).
class TgwxRadioGroupProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QStringList Items MEMBER Items)
    Q_PROPERTY(QStringList Values MEMBER Values)
    Q_PROPERTY(int Columns MEMBER Columns)

public:
    Q_INVOKABLE explicit TgwxRadioGroupProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QStringList Items;
    QStringList Values;
    int Columns = 1;
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridRadioGroup"); }
    QVariant cellData(const QVariant& value, int role) const override;
};

class TgwxGridRadioGroup : public InPlaceEditor<TgwxDBRadioGroup> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridRadioGroup(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// The text shown for `value` when entry i of `items` stands for entry i of `values` (or for
// the entry itself without values); invalid for a value no entry stands for.
QVariant itemTextOf(const QVariant& value, const QStringList& items, const QStringList& values);

} // namespace qz::controls
