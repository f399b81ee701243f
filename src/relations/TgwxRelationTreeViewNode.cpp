/*
 * Carries out a dataset's relation steps over the relation tree. Each node holds its data source,
 * the dataset found from it, and the detail and master links added while the tree is built. Links
 * become nodes through the tree's find, so a link whose data source has no node is skipped
 * everywhere. Filtering and detail sync recurse down the detail links. The delete, save and cancel
 * cascades walk them through forCascade, and relaying and filter building go back to the tree.
 */
#include "relations/TgwxRelationTreeViewNode.h"

#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "platform/db/RowCache.h"
#include "relations/TgwxRelation.h"
#include "relations/TgwxRelationTreeView.h"

#include <algorithm>

namespace qz::relations {

using namespace qz::messages;

TgwxRelationTreeViewNode::TgwxRelationTreeViewNode(TgwxRelationTreeView& tree,
                                                   data::TDataSource* dataSource)
    : m_tree(tree)
    , m_dataSource(dataSource)
    , m_dataSet(data::dataSetOf(dataSource)) {
    // The dataset learns its node here, so its relation calls reach this node; a data source
    // without a dataset leaves m_dataSet null.
    if (m_dataSet)
        m_dataSet->setRelationNode(this);
}

TgwxRelationTreeViewNode::~TgwxRelationTreeViewNode() {
    // The dataset's node is cleared only if it still points here, so a node registered later for
    // the same dataset keeps its link.
    if (m_dataSet && m_dataSet->relationNode() == this)
        m_dataSet->setRelationNode(nullptr);
}

data::TgwxDataSet* TgwxRelationTreeViewNode::dataSet() const {
    return m_dataSet;
}

void TgwxRelationTreeViewNode::addDetail(data::TDataSource* detail, TgwxRelation* relation) {
    if (std::ranges::find(m_masters, relation, &TgwxRelationNode::relation) != m_masters.end())
        return;
    m_details.push_back({detail, relation, this});
}

void TgwxRelationTreeViewNode::addMaster(data::TDataSource* master, TgwxRelation* relation) {
    // A relation already linked as a master is ignored, so adding it twice gives one link.
    if (std::ranges::find(m_masters, relation, &TgwxRelationNode::relation) != m_masters.end())
        return;
    m_masters.push_back({master, relation, this});
}

TgwxRelationTreeViewNode* TgwxRelationTreeViewNode::nodeOf(const TgwxRelationNode& link) const {
    // A link without a data source gives null without asking the tree.
    return link.dataSource ? m_tree.find(link.dataSource) : nullptr;
}

void TgwxRelationTreeViewNode::relay(TgwxMessage& message) {
    m_tree.Relay(*this, message);
}

bool TgwxRelationTreeViewNode::isRelayExempt() const {
    // Exempt when any master relation's type exempts this data source; with no master links the
    // result is false.
    return std::ranges::any_of(m_masters, [this](const TgwxRelationNode& link) {
        const TgwxRelationType* type = link.relation ? link.relation->relationType() : nullptr;
        return type && type->IsRelayExempt(m_dataSource);
    });
}

void TgwxRelationTreeViewNode::setDetailSync(bool enabled) {
    for (const TgwxRelationNode& link : m_details) {
        TgwxRelationTreeViewNode* detail = nodeOf(link);
        if (!detail)
            continue;
        if (data::TgwxDataSet* dataSet = detail->dataSet())
            dataSet->setRelationSync(enabled);
        // Recurses after setting the detail's dataset, so the whole subtree below is switched; a
        // detail without a dataset still passes the setting on.
        detail->setDetailSync(enabled);
    }
}

void TgwxRelationTreeViewNode::filterDetails() {
    for (const TgwxRelationNode& link : m_details) {
        if (TgwxRelationTreeViewNode* detail = nodeOf(link)) {
            // Each detail is filtered before its own details, whose filters are built from its
            // current row.
            m_tree.ApplyMasterFilter(*detail);
            detail->filterDetails();
        }
    }
}

void TgwxRelationTreeViewNode::refilterDetails() {
    filterDetails();
    // Sync is switched on only after the details have been filtered to the master's current row.
    setDetailSync(true);
}

// The relations see the message as one about their detail side, this node's data source.
void TgwxRelationTreeViewNode::notifyMasterRelations(TgwxMessage& message) {
    // lParam is overwritten, so the caller's message leaves here naming this node's data source.
    message.lParam = TgwxMessage::objectParam(m_dataSource);
    for (const TgwxRelationNode& link : m_masters) {
        if (link.relation && link.relation->messageProcedure())
            link.relation->messageProcedure()(message);
    }
}

QString TgwxRelationTreeViewNode::deleteQuestion() const {
    const QString masterDetail = QStringLiteral("DeleteMasterDetail");
    for (const TgwxRelationNode& link : m_details) {
        const TgwxRelationType* type = link.relation ? link.relation->relationType() : nullptr;
        // The first detail relation whose type asks the master-detail question wins; otherwise,
        // also with no details, the single-row question is returned.
        if (type && type->GetDeleteQuestion(m_dataSet) == masterDetail)
            return masterDetail;
    }
    return QStringLiteral("DeleteSingle");
}

template <class Step> bool TgwxRelationTreeViewNode::forCascade(quint32 number, Step step) const {
    for (const TgwxRelationNode& link : m_details) {
        if (!link.relation || !link.relation->acceptsCommand(number))
            continue;
        TgwxRelationTreeViewNode* detail = nodeOf(link);
        data::TgwxDataSet* dataSet = detail ? detail->dataSet() : nullptr;
        // Skips details whose relation refuses the command, with no node or dataset, inactive, or
        // sharing this node's own dataset.
        if (!dataSet || !dataSet->active() || dataSet == m_dataSet)
            continue;
        // A step returning false stops the walk and the whole call returns false; skipped details
        // never do.
        if (!step(*detail, *dataSet))
            return false;
    }
    return true;
}

void TgwxRelationTreeViewNode::deleteDetailRows() {
    forCascade(DSM_DELETE, [](TgwxRelationTreeViewNode& detail, data::TgwxDataSet&) {
        // Each detail's rows go with their own details first, through deleteAllRows recursing via
        // deleteDetailRows.
        detail.deleteAllRows();
        return true;
    });
}

// Row by row, each row's own details first: they are filtered to it before it goes. The rows
// stay in the cache until the master's delete ends, so the list is taken first.
void TgwxRelationTreeViewNode::deleteAllRows() {
    data::TgwxDataSet& dataSet = *m_dataSet;
    // A row being edited is cancelled before the walk.
    if (dataSet.isEditingRow())
        dataSet.Cancel();
    db::RowCache& cache = dataSet.rowCache();
    std::vector<db::RowId> rows;
    for (cache.first(); cache.hasCurrent(); cache.next()) {
        // Rows already deleted as a detail are left out of the list.
        if (!dataSet.deletedAsDetail(cache.bookmark()))
            rows.push_back(cache.bookmark());
    }
    for (const db::RowId row : rows) {
        // A row the cache can no longer reach is skipped.
        if (!cache.gotoBookmark(row))
            continue;
        filterDetails();
        dataSet.deleteAsDetail();
    }
}

void TgwxRelationTreeViewNode::endDetailDeletes(bool rowsGo) {
    forCascade(DSM_DELETE, [rowsGo](TgwxRelationTreeViewNode& detail, data::TgwxDataSet& dataSet) {
        // Each detail is ended before its own details, with rowsGo passed down unchanged.
        dataSet.endCascadedDelete(rowsGo);
        detail.endDetailDeletes(rowsGo);
        return true;
    });
}

bool TgwxRelationTreeViewNode::applyDetailDeletes() {
    data::TgwxDataSet* master = m_dataSet;
    // A node without a dataset has nothing to apply and reports true; otherwise each detail
    // applies its deletes, then its own details, and the first failure stops the cascade.
    return !master || forCascade(DSM_DELETE, [master](TgwxRelationTreeViewNode& detail,
                                                      data::TgwxDataSet& dataSet) {
        return dataSet.applyDeletesAsDetailOf(*master) && detail.applyDetailDeletes();
    });
}

void TgwxRelationTreeViewNode::saveDetails() {
    data::TgwxDataSet* master = m_dataSet;
    if (!master)
        return;
    // Only details whose relation accepts DSM_UPDATEBATCH are saved, one level deep: the step does
    // not recurse.
    forCascade(DSM_UPDATEBATCH, [master](TgwxRelationTreeViewNode&, data::TgwxDataSet& dataSet) {
        dataSet.saveAsDetailOf(*master);
        return true;
    });
}

void TgwxRelationTreeViewNode::cancelDetailBatches() {
    // One level only, as in saveDetails.
    forCascade(DSM_CANCELBATCH, [](TgwxRelationTreeViewNode&, data::TgwxDataSet& dataSet) {
        dataSet.CancelBatch();
        return true;
    });
}

} // namespace qz::relations
