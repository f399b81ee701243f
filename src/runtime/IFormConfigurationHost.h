#pragma once

#include "runtime/IFunctionOwner.h"

#include <QStringList>

class QObject;

namespace qz::runtime {

// What the configuration files and the control texts need from the form control that owns
// them, beyond what its function object needs. The form control implements it.
class IFormConfigurationHost : public IFunctionOwner {
public:
    // The form the form control belongs to; null without one.
    virtual QObject* form() const = 0;
    // FormName as stored, possibly empty, and as the property reads (a blank one becomes the
    // form's short class name first).
    virtual QString storedFormName() const = 0;
    virtual QString FormName() = 0;
    virtual void setFormName(const QString& name) = 0;
    // Whether a data center is assigned, and a message sent to it.
    virtual bool hasDataCenter() const = 0;
    virtual void sendToDataCenter(quint32 message) = 0;
    // UserMessageInfo, "key=text" lines, changed in place when language texts are applied.
    virtual QStringList& userMessageLines() = 0;
    // Raises OnLanguageChanged when assigned.
    virtual void raiseLanguageChanged() = 0;

protected:
    IFormConfigurationHost() = default;
    IFormConfigurationHost(const IFormConfigurationHost&) = default;
    IFormConfigurationHost& operator=(const IFormConfigurationHost&) = default;
};

} // namespace qz::runtime
