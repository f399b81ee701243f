#pragma once

class QObject;

namespace qz::runtime {

class TgwxFormControl;

// A form that owns a form control: the base form that the framework's controls look for along
// their owner chain (the screens' base form implements it).
class IFormControlOwner {
public:
    virtual ~IFormControlOwner() = default;
    virtual TgwxFormControl* formControl() const = 0;

protected:
    IFormControlOwner() = default;
    IFormControlOwner(const IFormControlOwner&) = default;
    IFormControlOwner& operator=(const IFormControlOwner&) = default;
};

// The nearest owner of `component`, walking up its owner chain and stopping at the application
// object, that owns a form control; null when there is none.
QObject* owningBaseForm(const QObject* component);
// The form control of that base form; null without one.
TgwxFormControl* formControlOf(const QObject* baseForm);
// The first owner of `component` that is a form; null when none.
QObject* owningForm(const QObject* component);

} // namespace qz::runtime
