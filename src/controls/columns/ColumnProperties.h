#pragma once

#include "controls/common/ControlTypes.h"
#include "controls/grid/IColumnKind.h"
#include "controls/grid/IgwxColumnProperties.h"
#include "controls/grid/TgwxGridView.h"
#include "controls/panels/PanelTypes.h"
#include "runtime/TgwxFormControl.h"

#include <QPointer>

namespace qz::controls {

// Where a column's cells put their values. Layouts save it with the column (Properties /
// Alignment / Horz, Vert).
class TgwxEditAlignment : public QObject {
    Q_OBJECT
    Q_PROPERTY(qz::panels::TAlignment Horz MEMBER Horz NOTIFY changed)
    Q_PROPERTY(qz::controls::TcxEditVertAlignment Vert MEMBER Vert NOTIFY changed)

public:
    using QObject::QObject;
    panels::TAlignment Horz = panels::taLeftJustify;
    TcxEditVertAlignment Vert = taVCenter;

    // The cell alignment; `numeric` values sit right when nothing was chosen.
    Qt::Alignment cellAlignment() const;
    // Whether Horz or Vert was set to anything but the defaults.
    bool isDefault() const { return Horz == panels::taLeftJustify && Vert == taVCenter; }

Q_SIGNALS:
    void changed();
};

// Copies the settings `from` has that `to` has too, by property name, into `to` or, for the ones
// `to` lacks, into its "Properties" object: how a column hands its kind's settings to its
// in-place editor. The column's own parts (DefaultValue, StyleType, Alignment) stay behind; a
// setting the editor refuses is left out.
void copySettings(const QObject& from, QObject& to);

// What every column editor properties class adds to the settings of its kind (`Base`, QObject
// or the settings class the kind's editor shares): the value filled into an appended row, the
// edit style type, the form control and the view it serves. A final class declares the
// properties (Q_PROPERTY DefaultValue and StyleType) and names its in-place editor.
template <class Base>
class ColumnProperties : public Base, public IgwxColumnProperties, public IColumnKind {
public:
    explicit ColumnProperties(QObject* owner)
        : Base(owner) {}

    const QVariant& defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QVariant& value) { m_defaultValue = value; }
    runtime::TgwxFormControl* formControl() const { return m_formControl; }
    TgwxGridView* gridView() const { return m_view; }

    // IgwxColumnProperties
    void setFormControl(runtime::TgwxFormControl* formControl) override {
        m_formControl = formControl;
    }
    QObject* propertiesObject() override { return this; }
    styles::TgwxEditStyleType styleType() const override { return m_styleType; }
    void setGridView(TgwxGridView* view) override { m_view = view; }
    void setStyleType(styles::TgwxEditStyleType type) override { m_styleType = type; }

    // IColumnKind: the value as it is; the kind's settings go to the editor by name.
    QVariant cellData(const QVariant& value, int role) const override {
        Q_UNUSED(value)
        Q_UNUSED(role)
        return {};
    }
    void prepareInPlaceEditor(QObject& editor) const override { copySettings(*this, editor); }

private:
    QVariant m_defaultValue;
    styles::TgwxEditStyleType m_styleType = styles::stDefault;
    QPointer<runtime::TgwxFormControl> m_formControl;
    QPointer<TgwxGridView> m_view;
};

// The same for kinds that show their values aligned (Properties.Alignment).
template <class Base> class AlignedColumnProperties : public ColumnProperties<Base> {
public:
    explicit AlignedColumnProperties(QObject* owner)
        : ColumnProperties<Base>(owner)
        , m_alignment(new TgwxEditAlignment(this)) {}

    TgwxEditAlignment* alignment() const { return m_alignment; }

    QVariant cellData(const QVariant& value, int role) const override {
        Q_UNUSED(value)
        if (role == Qt::TextAlignmentRole && !m_alignment->isDefault())
            return int(m_alignment->cellAlignment());
        return {};
    }

private:
    TgwxEditAlignment* m_alignment;
};

} // namespace qz::controls
