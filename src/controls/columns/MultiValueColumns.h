/*
 * Each multi-value kind is a pair: a properties class that names its in-place editor by class-name
 * string and turns a field value into cell text, and that editor, an InPlaceEditor over the
 * data-aware control. Both check combo kinds share the Ex settings class and the same editor base.
 * The bit combo editor is the only one here that cleans string values.
 */
#pragma once

#include "controls/columns/ColumnProperties.h"
#include "controls/columns/InPlaceEditor.h"
#include "controls/multivalue/TgwxCheckComboBoxEx.h"
#include "controls/multivalue/TgwxDBBitComboBox.h"
#include "controls/multivalue/TgwxDBFixTextEdit.h"
#include "controls/multivalue/TgwxEditBitComboBoxProperties.h"
#include "controls/multivalue/TgwxEditCheckComboBoxExProperties.h"
#include "controls/multivalue/TgwxEditFixTextEditProperties.h"

// The column kinds that keep several values in one field, or show more than it holds: the check
// combo boxes, the bit combo box and the fixed-text edit. They share their settings classes with
// the editors of the same kind, so a cell shows what the editor would.
namespace qz::controls {

// Checked items of a list; the plain kind keeps its items in the form file only.
class TgwxCheckComboBoxProperties : public ColumnProperties<TgwxEditCheckComboBoxExProperties> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxCheckComboBoxProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    // Must be the class name of the editor declared right below.
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridCheckComboBox");
    }
    // Display text comes from the states that defaultStatesFor reads from the value. Other roles
    // give an invalid QVariant.
    QVariant cellData(const QVariant& value, int role) const override;
};

// Leaves CleansInput at false, so string values reach the field as the editor gives them.
class TgwxGridCheckComboBox : public InPlaceEditor<TgwxDBCheckComboBoxEx> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridCheckComboBox(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// Checked items of a list read from SQL once the form control is known.
class TgwxCheckComboBoxExProperties : public ColumnProperties<TgwxEditCheckComboBoxExProperties> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxCheckComboBoxExProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    // Hands the form control to the column base and then loads the list items through it.
    void setFormControl(runtime::TgwxFormControl* formControl) override;
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridCheckComboBoxEx");
    }
    QVariant cellData(const QVariant& value, int role) const override;
};

// Has the same editor base as the plain check kind; only the source of the settings' items
// differs.
class TgwxGridCheckComboBoxEx : public InPlaceEditor<TgwxDBCheckComboBoxEx> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridCheckComboBoxEx(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// Unlike the check kinds, it publishes a DefaultValue.
class TgwxBitComboBoxProperties : public ColumnProperties<TgwxEditBitComboBoxProperties> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxBitComboBoxProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridBitComboBox");
    }
    // The raw value goes to displayText with no state mapping.
    QVariant cellData(const QVariant& value, int role) const override;
};

// Cleans string values, unlike the other editors of this file.
class TgwxGridBitComboBox : public InPlaceEditor<TgwxDBBitComboBox, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridBitComboBox(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// The fixed-text kind publishes DefaultValue and StyleType only; no alignment.
class TgwxFixTextEditProperties : public ColumnProperties<TgwxEditFixTextEditProperties> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxFixTextEditProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridFixTextEdit");
    }
    // Passes the value's column text with false as displayText's second argument.
    QVariant cellData(const QVariant& value, int role) const override;
};

// Leaves CleansInput at false.
class TgwxGridFixTextEdit : public InPlaceEditor<TgwxDBFixTextEdit> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridFixTextEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

} // namespace qz::controls
