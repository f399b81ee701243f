#pragma once

#include "controls/common/ControlTypes.h"
#include "runtime/styles/TgwxEditStyles.h"

#include <QtPlugin>

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {

class TgwxGridView;

// What every column editor properties class of the framework offers the grid: it takes the form
// control (the lookups need it), answers the object, its edit style type and the view it serves.
class IgwxColumnProperties {
public:
    virtual ~IgwxColumnProperties() = default;
    virtual void setFormControl(runtime::TgwxFormControl* formControl) = 0;
    virtual QObject* propertiesObject() = 0;
    virtual styles::TgwxEditStyleType styleType() const = 0;
    virtual void setGridView(TgwxGridView* view) = 0;
    virtual void setStyleType(styles::TgwxEditStyleType type) = 0;

protected:
    IgwxColumnProperties() = default;
    IgwxColumnProperties(const IgwxColumnProperties&) = default;
    IgwxColumnProperties& operator=(const IgwxColumnProperties&) = default;
};

} // namespace qz::controls

Q_DECLARE_INTERFACE(qz::controls::IgwxColumnProperties, "{E356187F-C4F4-45BF-8BDC-69B0384804A3}")
