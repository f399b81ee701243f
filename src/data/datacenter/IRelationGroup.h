#pragma once

#include "platform/messages/TgwxMessage.h"

#include <QList>

class QObject;

namespace qz::data {

// A relation group as its data center sees it. The groups live above the data layer; a data
// center finds them among its children through this interface.
class IRelationGroup {
public:
    virtual ~IRelationGroup() = default;

    // The group's message procedure, given a command that the data center routes.
    virtual void routeCommand(messages::TgwxMessage& message) = 0;
    // Builds the relation tree of the group's relations.
    virtual void BuildTree() = 0;
    // The data sources that the group's relations name, in relation order, main side first.
    virtual QList<QObject*> relationDataSources() const = 0;

protected:
    IRelationGroup() = default;
    IRelationGroup(const IRelationGroup&) = default;
    IRelationGroup& operator=(const IRelationGroup&) = default;
};

} // namespace qz::data
