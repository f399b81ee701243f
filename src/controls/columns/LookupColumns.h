#pragma once

#include "controls/columns/ColumnProperties.h"
#include "controls/columns/InPlaceEditor.h"
#include "controls/lookups/TgwxDBLookup.h"
#include "controls/lookups/TgwxDBLookupEdit.h"
#include "controls/lookups/TgwxEditLookupEditProperties.h"
#include "controls/lookups/TgwxEditSingleLookupEditProperties.h"
#include "controls/lookups/TgwxSingleLookupEdit.h"

#include <QHash>

// The column kinds of foreign keys: the grid lookup (a pop-up over the host's lookup
// definition), the single lookup (a fixed list), and the lookup combo boxes over another dataset
// of the form. They share their settings classes with the editors of the same kind; a cell shows
// the text the editor would.
namespace qz::controls {

class TgwxLookupEditProperties : public ColumnProperties<TgwxEditLookupEditProperties> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxLookupEditProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    // Finds the lookup definition through the form control.
    void setFormControl(runtime::TgwxFormControl* formControl) override;
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridLookupEdit"); }
    QVariant cellData(const QVariant& value, int role) const override;
};

class TgwxGridLookupEdit : public InPlaceEditor<TgwxDBLookupEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridLookupEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

class TgwxSingleLookupEditProperties : public ColumnProperties<TgwxEditSingleLookupEditProperties> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxSingleLookupEditProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    // Loads the list through the form control.
    void setFormControl(runtime::TgwxFormControl* formControl) override;
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridSingleLookupEdit");
    }
    QVariant cellData(const QVariant& value, int role) const override;
};

class TgwxGridSingleLookupEdit : public InPlaceEditor<TgwxDBSingleLookupEdit> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridSingleLookupEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// The texts of the list dataset's keys, read once per change of its rows.
class LookupComboTexts {
public:
    QVariant textOf(const TgwxEditLookupComboBoxProperties& properties,
                    const QVariant& value) const;
    void clear() { m_read = false; }

private:
    mutable QHash<QString, QString> m_texts;
    mutable bool m_read = false;
};

class TgwxLookupComboBoxProperties : public ColumnProperties<TgwxEditLookupComboBoxProperties> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxLookupComboBoxProperties(QObject* owner = nullptr);
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridLookupComboBox");
    }
    QVariant cellData(const QVariant& value, int role) const override;

private:
    LookupComboTexts m_texts;
};

class TgwxGridLookupComboBox : public InPlaceEditor<TgwxDBLookup, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridLookupComboBox(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// The lookup combo box whose list shows the columns of ListFieldNames.
class TgwxExtLookupComboBoxProperties : public ColumnProperties<TgwxEditLookupComboBoxProperties> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxExtLookupComboBoxProperties(QObject* owner = nullptr);
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridExtLookupComboBox");
    }
    QVariant cellData(const QVariant& value, int role) const override;

private:
    LookupComboTexts m_texts;
};

class TgwxGridExtLookupComboBox : public InPlaceEditor<TgwxDBLookup, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridExtLookupComboBox(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

} // namespace qz::controls
