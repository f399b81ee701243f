#pragma once

#include <QString>

namespace qz::db {
class Connection;
}
namespace qz::host {
class IMainFormControl;
}

namespace qz::runtime {

// What a function object needs from the form control that owns it.
class IFunctionOwner {
public:
    virtual ~IFunctionOwner() = default;

    // The form's connection; null when the host has none.
    virtual db::Connection* connection() const = 0;
    // The host's main form control; null without host.
    virtual host::IMainFormControl* mainFormControl() const = 0;
    // The text shown for a user-message key (UserMessages.h, userMessage); the key itself when
    // no source holds one.
    virtual QString GetUserMessage(const QString& key) const = 0;

protected:
    IFunctionOwner() = default;
    IFunctionOwner(const IFunctionOwner&) = default;
    IFunctionOwner& operator=(const IFunctionOwner&) = default;
};

} // namespace qz::runtime
