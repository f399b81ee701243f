/*
 * Declares a properties class and an in-place editor class for each of the date and time kinds.
 * Each properties class names its editor by the string inPlaceEditorClassName returns and exposes
 * DefaultValue, StyleType and Alignment as meta properties. Its cellData override supplies the
 * display text and leaves the other roles to the aligned base, which answers only
 * TextAlignmentRole.
 */
#pragma once

#include "controls/columns/ColumnProperties.h"
#include "controls/columns/InPlaceEditor.h"
#include "controls/editors/TgwxDBTimeEdit.h"
#include "controls/editors/TgwxDateEdit.h"

// The column kinds of dates and times. Cells show dates as "yyyy-MM-dd" and times as
// "hh:mm:ss", whether the database hands them over as dates, date-times or texts.
namespace qz::controls {

class TgwxDateEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)

public:
    // Q_INVOKABLE lets QMetaObject::newInstance build the class from its meta-object, with the
    // owner becoming its QObject parent.
    Q_INVOKABLE explicit TgwxDateEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    // This must equal the editor's class name, TgwxGridDateEdit, the class with which
    // ColumnKinds.cpp registers this one.
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridDateEdit"); }
    QVariant cellData(const QVariant& value, int role) const override;
};

// The GridView property lets the view this editor serves be set by name through the meta-object
// system.
class TgwxGridDateEdit : public InPlaceEditor<TgwxDBDateEdit> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridDateEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

class TgwxTimeEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)

public:
    Q_INVOKABLE explicit TgwxTimeEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridTimeEdit"); }
    QVariant cellData(const QVariant& value, int role) const override;
};

// Unlike the date editor, this one passes true as InPlaceEditor's second argument, as the combo
// box editor does.
class TgwxGridTimeEdit : public InPlaceEditor<TgwxDBTimeEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridTimeEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

} // namespace qz::controls
