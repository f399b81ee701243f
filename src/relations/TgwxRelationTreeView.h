#pragma once

#include "platform/messages/TgwxMessage.h"
#include "relations/TgwxRelationTreeViewNode.h"

#include <QString>
#include <memory>
#include <vector>

namespace qz::data {
class TgwxDataCenter;
}

namespace qz::relations {

class TgwxCustomRelationGroup;

// The relation tree of a group: a node per data source that its relations name, in order of
// creation, and the roots (nodes whose data source is the detail of no relation) in order of
// discovery. It decides the order in which datasets open, filters details to their master's row
// and relays state messages.
class TgwxRelationTreeView {
public:
    explicit TgwxRelationTreeView(TgwxCustomRelationGroup& group);
    ~TgwxRelationTreeView();
    TgwxRelationTreeView(const TgwxRelationTreeView&) = delete;
    TgwxRelationTreeView& operator=(const TgwxRelationTreeView&) = delete;

    // Builds the nodes from the group's relations; throws RelationError for a cycle.
    void build();

    TgwxCustomRelationGroup& group() const { return m_group; }
    data::TgwxDataCenter* dataCenter() const;
    const std::vector<TgwxRelationTreeViewNode*>& roots() const { return m_roots; }
    TgwxRelationTreeViewNode* find(const QObject* dataSource) const;

    void OpenAll();
    void Relay(TgwxRelationTreeViewNode& sender, messages::TgwxMessage& message);
    void ApplyMasterFilter(TgwxRelationTreeViewNode& node);
    QString GetFilterCondition(TgwxRelationTreeViewNode& node) const;
    void sendAbout(quint32 number, const QObject* dataSource);

private:
    void addRelation(TgwxRelation& relation);
    TgwxRelationTreeViewNode& findOrCreate(data::TDataSource* dataSource);
    void refuseCycles() const;
    void openDetails(const TgwxRelationTreeViewNode& node);
    void openByCommand(data::TgwxDataSet* dataSet);
    std::vector<TgwxRelationTreeViewNode*> rootsAbove(TgwxRelationTreeViewNode& node) const;
    void relayBelow(const TgwxRelationTreeViewNode& node, const QObject* sender, quint32 number);

    TgwxCustomRelationGroup& m_group;
    std::vector<std::unique_ptr<TgwxRelationTreeViewNode>> m_nodes;
    std::vector<TgwxRelationTreeViewNode*> m_roots;
};

} // namespace qz::relations
