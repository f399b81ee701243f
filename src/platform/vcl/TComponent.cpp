/*
 * Passes the owner on as QObject parent, which frees the component.
 */
#include "platform/vcl/TComponent.h"

namespace qz::vcl {

TComponent::TComponent(QObject* owner)
    : QObject(owner) {}

} // namespace qz::vcl
