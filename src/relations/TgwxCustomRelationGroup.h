#pragma once

#include "data/datacenter/IRelationGroup.h"
#include "data/messages/TgwxMessageComponent.h"
#include "platform/vcl/IComponentContainer.h"
#include "relations/TgwxRelationTreeView.h"

#include <QList>
#include <memory>
#include <optional>

namespace qz::data {
class TgwxDataCenter;
}

namespace qz::relations {

class TgwxRelation;
using messages::TgwxMessage;

// The relations of a group (its children, in order of reading) and the tree built from them.
// Routes the commands that its data center hands it to the datasets.
class TgwxCustomRelationGroup : public data::TgwxMessageComponent,
                                public data::IRelationGroup,
                                public vcl::IComponentContainer {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)

public:
    Q_INVOKABLE explicit TgwxCustomRelationGroup(QObject* owner = nullptr);
    ~TgwxCustomRelationGroup() override;

    QList<TgwxRelation*> relations() const;
    data::TgwxDataCenter* dataCenter() const;
    // Null until BuildTree.
    TgwxRelationTreeView* tree() const { return m_tree.get(); }

    void MessageProc(TgwxMessage& message) override;

    // IRelationGroup
    void routeCommand(TgwxMessage& message) override;
    // Throws RelationError when the relations form a cycle.
    void BuildTree() override;
    QList<QObject*> relationDataSources() const override;

    bool adoptComponent(QObject* component) override;

protected:
    void childEvent(QChildEvent* event) override;

private:
    std::unique_ptr<TgwxRelationTreeView> m_tree;
    mutable std::optional<QList<TgwxRelation*>> m_relations;
};

} // namespace qz::relations
