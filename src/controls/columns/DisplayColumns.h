/*
 * Declares the picture and label kinds, each as a properties class paired with the in-place editor
 * it names. The picture kind paints its own cells from the value's bytes. The label kind inherits
 * only the Alignment setting and the aligned base's cellData. Neither class exposes a DefaultValue
 * property.
 */
#pragma once

#include "controls/columns/ColumnProperties.h"
#include "controls/columns/InPlaceEditor.h"
#include "controls/editors/TgwxDBImage.h"
#include "controls/editors/TgwxLabel.h"

// The column kinds that show rather than edit: pictures and labels.
namespace qz::controls {

// A picture cell shows the picture its bytes hold, fitted into the cell.
class TgwxImageProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    Q_INVOKABLE explicit TgwxImageProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridImage"); }
    QVariant cellData(const QVariant& value, int role) const override;
    // This works together with paintCell, which reports false when the value is null or its bytes
    // decode to no picture.
    bool paintsCells() const override { return true; }
    bool paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                   const QVariant& value) const override;
};

// ColumnKinds.cpp registers this class together with TgwxImageProperties, which names it in
// inPlaceEditorClassName.
class TgwxGridImage : public InPlaceEditor<TgwxDBImage> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridImage(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

class TgwxLabelProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)

public:
    Q_INVOKABLE explicit TgwxLabelProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    // There is no cellData override here: apart from TextAlignmentRole once an alignment other
    // than the default is chosen, the base answers with an invalid QVariant.
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridLabel"); }
};

class TgwxGridLabel : public InPlaceEditor<TgwxDBLabel> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    // Q_INVOKABLE lets QMetaObject::newInstance create this editor from the name TgwxGridLabel.
    Q_INVOKABLE explicit TgwxGridLabel(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

} // namespace qz::controls
