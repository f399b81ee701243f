#pragma once

#include <QDomElement>
#include <QString>

class QObject;

namespace qz::controls {

// What every framework control offers its form: the binding run once it is loaded, the rights
// hook, and the references it found along its owner chain.
class IgwxControl {
public:
    virtual ~IgwxControl() = default;
    virtual void InitControl() = 0;
    // Hands the control, its owning form's name and `flag` to the form control's rights hook.
    virtual void ApplyRights(int flag) = 0;
    // The name of the owning base form; empty when there is none.
    virtual QString GetBaseFormName() const = 0;
    virtual QObject* GetOwnerForm() const = 0;
    // The root of the form control's configuration XML; null without a form control.
    virtual QDomElement GetConfigNode() const = 0;

protected:
    IgwxControl() = default;
    IgwxControl(const IgwxControl&) = default;
    IgwxControl& operator=(const IgwxControl&) = default;
};

} // namespace qz::controls
