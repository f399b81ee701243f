#pragma once

#include "data/dataset/IDataSetRelations.h"

#include <QPointer>
#include <vector>

namespace qz::data {
class TDataSource;
class TgwxDataSet;
} // namespace qz::data

namespace qz::relations {

class TgwxRelation;
class TgwxRelationTreeView;
class TgwxRelationTreeViewNode;

// A link of a node: the data source at its other end (none for a single relation) and the
// relation that makes it.
struct TgwxRelationNode {
    data::TDataSource* dataSource = nullptr;
    TgwxRelation* relation = nullptr;
    TgwxRelationTreeViewNode* owner = nullptr;
};

// One data source of a relation tree with its detail links (the relations in which it is the
// main side) and master links (those in which it is the second side), in relation order. It is
// the node its dataset knows, and carries out the dataset's relation steps.
class TgwxRelationTreeViewNode : public data::IDataSetRelations {
public:
    TgwxRelationTreeViewNode(TgwxRelationTreeView& tree, data::TDataSource* dataSource);
    ~TgwxRelationTreeViewNode() override;

    data::TDataSource* dataSource() const { return m_dataSource; }
    data::TgwxDataSet* dataSet() const;
    const std::vector<TgwxRelationNode>& details() const { return m_details; }
    const std::vector<TgwxRelationNode>& masters() const { return m_masters; }
    void addDetail(data::TDataSource* detail, TgwxRelation* relation);
    void addMaster(data::TDataSource* master, TgwxRelation* relation);
    // The node of a link's data source, or null.
    TgwxRelationTreeViewNode* nodeOf(const TgwxRelationNode& link) const;

    // IDataSetRelations
    void relay(messages::TgwxMessage& message) override;
    bool isRelayExempt() const override;
    void setDetailSync(bool enabled) override;
    void refilterDetails() override;
    void notifyMasterRelations(messages::TgwxMessage& message) override;
    QString deleteQuestion() const override;
    void deleteDetailRows() override;
    bool applyDetailDeletes() override;
    void endDetailDeletes(bool rowsGo) override;
    void saveDetails() override;
    void cancelDetailBatches() override;

    // The details filter to this node's current row, recursively, still not following it.
    void filterDetails();

private:
    // The details through which a cascade of `number` passes, with their nodes.
    template <class Step> bool forCascade(quint32 number, Step step) const;
    void deleteAllRows();

    TgwxRelationTreeView& m_tree;
    QPointer<data::TDataSource> m_dataSource;
    QPointer<data::TgwxDataSet> m_dataSet;
    std::vector<TgwxRelationNode> m_details;
    std::vector<TgwxRelationNode> m_masters;
};

} // namespace qz::relations
