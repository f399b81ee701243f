#pragma once

#include <QObject>

namespace qz::vcl {

// A non-visual component that holds the non-visual components written inside it in a form file
// (a data center its datasets and relation groups, a group its relations). The form reader hands
// each such component to it instead of leaving it with the root; the container becomes its
// owner. A component it refuses (false) stays with the root.
class IComponentContainer {
public:
    virtual ~IComponentContainer() = default;
    virtual bool adoptComponent(QObject* component) = 0;

protected:
    IComponentContainer() = default;
    IComponentContainer(const IComponentContainer&) = default;
    IComponentContainer& operator=(const IComponentContainer&) = default;
};

} // namespace qz::vcl
