/*
 * Builds from a group's relations a graph with one node per data source, linked to its masters and
 * details, and drives the datasets through it. build() adds every relation not yet in the tree,
 * records roots (main sources with no master) and then refuses cycles by a depth-first search.
 * OpenAll opens the roots and their details by command while an open is pending, then opens the
 * remaining datasets and lets roots follow their current rows. GetFilterCondition and
 * ApplyMasterFilter filter a detail by its first master that yields a condition, in memory or by
 * rewriting and reopening its statement, and Relay broadcasts state messages to the roots above a
 * sender and the links below them.
 */
#include "relations/TgwxRelationTreeView.h"

#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "relations/RelationError.h"
#include "relations/TgwxCustomRelationGroup.h"
#include "relations/TgwxRelation.h"

#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <unordered_map>

namespace qz::relations {

using namespace qz::messages;

namespace {

QString nameOf(const TgwxRelationTreeViewNode& node) {
    if (const data::TgwxDataSet* dataSet = node.dataSet())
        return dataSet->objectName();
    return node.dataSource() ? node.dataSource()->objectName() : QString();
}

bool startsEditing(quint32 number) {
    return number == DSM_APPEND || number == DSM_EDIT || number == DSM_GRIDEDIT;
}

// Controls that are detached from their dataset while its filter or statement changes, whatever
// happens meanwhile.
class DetachedControls {
public:
    // Detaches in the constructor and reattaches in the destructor, so the controls come back even
    // when an exception leaves the scope.
    explicit DetachedControls(data::TgwxDataSet& dataSet)
        : m_dataSet(dataSet) {
        m_dataSet.detachControls();
    }
    ~DetachedControls() { m_dataSet.attachControls(); }
    DetachedControls(const DetachedControls&) = delete;
    DetachedControls& operator=(const DetachedControls&) = delete;

private:
    data::TgwxDataSet& m_dataSet;
};

} // namespace

TgwxRelationTreeView::TgwxRelationTreeView(TgwxCustomRelationGroup& group)
    : m_group(group) {}

TgwxRelationTreeView::~TgwxRelationTreeView() = default;

data::TgwxDataCenter* TgwxRelationTreeView::dataCenter() const {
    return m_group.dataCenter();
}

// Linear search in creation order, comparing the data source by pointer.
TgwxRelationTreeViewNode* TgwxRelationTreeView::find(const QObject* dataSource) const {
    const auto found = std::ranges::find_if(
        m_nodes, [dataSource](const auto& node) { return node->dataSource() == dataSource; });
    return found == m_nodes.end() ? nullptr : found->get();
}

// One node per data source; the nodes live in m_nodes through unique_ptr, so references handed out
// stay valid as the vector grows.
TgwxRelationTreeViewNode& TgwxRelationTreeView::findOrCreate(data::TDataSource* dataSource) {
    if (TgwxRelationTreeViewNode* node = find(dataSource))
        return *node;
    m_nodes.push_back(std::make_unique<TgwxRelationTreeViewNode>(*this, dataSource));
    return *m_nodes.back();
}

void TgwxRelationTreeView::build() {
    // addRelation marks each relation it takes, and BuildTree cleared the marks before, so each
    // relation is added once.
    for (TgwxRelation* relation : m_group.relations()) {
        if (!relation->inTree())
            addRelation(*relation);
    }
    refuseCycles();
}

// Roots in order of discovery, links in order of relations, whichever order the relations of a
// chain are listed in.
void TgwxRelationTreeView::addRelation(TgwxRelation& relation) {
    // The mark is set even for a relation without main source, which then adds nothing.
    relation.setInTree(true);
    data::TDataSource* main = relation.mainDataSource();
    if (!main)
        return;
    TgwxRelationTreeViewNode& mainNode = findOrCreate(main);
    bool hasMaster = false;
    // Every relation whose second side is this main source gives a master link, so the node learns
    // its masters even when their relations come later in the list; a main source that is
    // someone's detail is then no root.
    for (TgwxRelation* other : m_group.relations()) {
        if (other->secondDataSource() == main) {
            mainNode.addMaster(other->mainDataSource(), other);
            hasMaster = true;
        }
    }
    // Each root is kept once, in order of first discovery.
    if (!hasMaster && std::ranges::find(m_roots, &mainNode) == m_roots.end())
        m_roots.push_back(&mainNode);
    data::TDataSource* second = relation.secondDataSource();
    // The detail link is added even when the second side is null, so a single-sided relation still
    // has a link; relayBelow skips links without data source.
    mainNode.addDetail(second, &relation);
    if (second)
        findOrCreate(second).addMaster(main, &relation);
}

// A dataset that is, through relations, its own master would open, filter and cascade forever.
void TgwxRelationTreeView::refuseCycles() const {
    // Open marks nodes on the current path; reaching an Open node again means a path returned to
    // itself, which is a cycle.
    enum class Mark { None, Open, Done };
    std::unordered_map<const TgwxRelationTreeViewNode*, Mark> marks;
    QStringList path;
    std::function<void(const TgwxRelationTreeViewNode&)> visit =
        [&](const TgwxRelationTreeViewNode& node) {
            Mark& mark = marks[&node];
            if (mark == Mark::Done)
                return;
            if (mark == Mark::Open) {
                // The repeated node is appended so the message closes the loop, for example "A ->
                // B -> A".
                path << nameOf(node);
                throw RelationError(
                    QStringLiteral("The relations of group %1 form a cycle: %2")
                        .arg(m_group.objectName(), path.join(QStringLiteral(" -> "))));
            }
            mark = Mark::Open;
            path << nameOf(node);
            for (const TgwxRelationNode& link : node.details()) {
                if (const TgwxRelationTreeViewNode* detail = node.nodeOf(link))
                    visit(*detail);
            }
            path.removeLast();
            // Done nodes return at once, so each node is explored once across all starting nodes.
            marks[&node] = Mark::Done;
        };
    for (const auto& node : m_nodes) {
        // The path restarts with each starting node, so a cycle message shows only the path walked
        // from that node.
        path.clear();
        visit(*node);
    }
}

void TgwxRelationTreeView::openByCommand(data::TgwxDataSet* dataSet) {
    // Only datasets with AutoOpen are opened; the command names the dataset's relation data
    // source, so the group does not treat it as an open of everything.
    if (dataSet && dataSet->AutoOpen)
        dataSet->SendMessage(DSM_OPEN, 0, TgwxMessage::objectParam(dataSet->relationDataSource()));
}

void TgwxRelationTreeView::openDetails(const TgwxRelationTreeViewNode& node) {
    for (const TgwxRelationNode& link : node.details()) {
        if (const TgwxRelationTreeViewNode* detail = node.nodeOf(link)) {
            openByCommand(detail->dataSet());
            // Recurses depth-first through details; build() refused cycles, so the walk ends.
            openDetails(*detail);
        }
    }
}

// The tree's datasets open unfiltered while the open is pending; the roots then filter their
// details to their first rows.
void TgwxRelationTreeView::OpenAll() {
    data::TgwxDataCenter* center = dataCenter();
    if (!center)
        return;
    const QList<data::TgwxDataSet*> dataSets = center->dataSets();
    // Every dataset of the data center is marked, not only the tree's; the guard clears the marks
    // even if an open throws.
    for (data::TgwxDataSet* dataSet : dataSets)
        dataSet->setPendingMessage(DSM_OPEN);
    {
        const auto clearPending = qScopeGuard([&dataSets] {
            for (data::TgwxDataSet* dataSet : dataSets)
                dataSet->setPendingMessage(0);
        });
        for (const TgwxRelationTreeViewNode* root : m_roots) {
            openByCommand(root->dataSet());
            openDetails(*root);
        }
    }
    // Datasets with no relation node, outside every tree, are opened directly when AutoOpen is
    // set.
    for (data::TgwxDataSet* dataSet : dataSets) {
        if (!dataSet->relationNode() && dataSet->AutoOpen)
            dataSet->Open();
    }
    // Runs after all opens, so the details that following a row filters are already open; inactive
    // roots are skipped.
    for (const TgwxRelationTreeViewNode* root : m_roots) {
        if (data::TgwxDataSet* dataSet = root->dataSet(); dataSet && dataSet->active())
            dataSet->followCurrentRow();
    }
}

QString TgwxRelationTreeView::GetFilterCondition(TgwxRelationTreeViewNode& node) const {
    data::TgwxDataSet* dataSet = node.dataSet();
    QString condition;
    // The first master whose type gives a non-empty trimmed filter wins; links without relation or
    // type give nothing, and later masters are not asked.
    for (const TgwxRelationNode& link : node.masters()) {
        const TgwxRelationType* type = link.relation ? link.relation->relationType() : nullptr;
        condition = type ? type->GetDetailFilter(dataSet).trimmed() : QString();
        if (!condition.isEmpty())
            break;
    }
    if (condition.isEmpty() || !dataSet || dataSet->FilterType != data::TgwxDataSet::ftReOpen)
        return condition;
    // Example: fix "o" on table "Orders" with condition "CustId = 5" gives "o.CustId = 5"; an
    // empty fix, or one equal to the table name in any case, adds no prefix.
    const QString fix = dataSet->oSQLOptions.fix().trimmed();
    if (fix.isEmpty() || fix.compare(dataSet->oSQLOptions.tableName(), Qt::CaseInsensitive) == 0)
        return condition;
    return fix + QLatin1Char('.') + condition;
}

void TgwxRelationTreeView::ApplyMasterFilter(TgwxRelationTreeViewNode& node) {
    data::TgwxDataSet* dataSet = node.dataSet();
    if (!dataSet || !dataSet->active())
        return;
    const QString condition = GetFilterCondition(node);
    if (condition.isEmpty())
        return;
    // In-memory filtering keeps the dataset open and only detaches the controls while the filter
    // changes.
    if (dataSet->FilterType == data::TgwxDataSet::ftFilter) {
        DetachedControls detached(*dataSet);
        dataSet->setMasterFilter(condition, dataSet->autoFilter());
        return;
    }
    // The dataset closes before the controls detach; "%s" in the search text is replaced
    // everywhere, so "select * from D where %s" with "M = 3" becomes "select * from D where M =
    // 3"; without autoFilter it stays closed.
    dataSet->Close();
    DetachedControls detached(*dataSet);
    dataSet->setCommandText(
        dataSet->oSQLOptions.searchSqlText().replace(QStringLiteral("%s"), condition));
    if (dataSet->autoFilter())
        dataSet->Open();
}

void TgwxRelationTreeView::sendAbout(quint32 number, const QObject* dataSource) {
    // The data source travels as the object parameter; without a data center nothing is sent.
    TgwxMessage message{number, 0, TgwxMessage::objectParam(dataSource), 0};
    if (data::TgwxDataCenter* center = dataCenter())
        center->Broadcast(message);
}

std::vector<TgwxRelationTreeViewNode*>
TgwxRelationTreeView::rootsAbove(TgwxRelationTreeViewNode& node) const {
    std::vector<TgwxRelationTreeViewNode*> roots;
    std::vector<TgwxRelationTreeViewNode*> pending{&node};
    std::vector<const TgwxRelationTreeViewNode*> seen;
    // Breadth-first walk up the master links; the seen list keeps a master reached by two paths
    // from being visited twice, so each root appears once, and a node without masters is its own
    // root.
    while (!pending.empty()) {
        TgwxRelationTreeViewNode* current = pending.front();
        pending.erase(pending.begin());
        if (std::ranges::find(seen, current) != seen.end())
            continue;
        seen.push_back(current);
        if (current->masters().empty()) {
            roots.push_back(current);
            continue;
        }
        for (const TgwxRelationNode& link : current->masters()) {
            if (TgwxRelationTreeViewNode* master = current->nodeOf(link))
                pending.push_back(master);
        }
    }
    return roots;
}

// Every dataset of the sender's trees but the sender learns, once, what the change means for it.
void TgwxRelationTreeView::Relay(TgwxRelationTreeViewNode& sender, TgwxMessage& message) {
    const QObject* source = sender.dataSource();
    if (!source)
        return;
    const quint32 number = message.number;
    for (TgwxRelationTreeViewNode* root : rootsAbove(sender)) {
        // A root that is the sender gets no state message but still has its details told; editing
        // commands give DSM_RELATEDEDIT, otherwise an empty or dataset-less root gets DSM_NORECORD
        // and any other DSM_BROWSE.
        if (root->dataSource() != source) {
            const quint32 state = startsEditing(number) ? DSM_RELATEDEDIT
                                  : (!root->dataSet() || root->dataSet()->isEmpty()) ? DSM_NORECORD
                                                                                     : DSM_BROWSE;
            sendAbout(state, root->dataSource());
        }
        relayBelow(*root, source, number);
    }
}

void TgwxRelationTreeView::relayBelow(const TgwxRelationTreeViewNode& node, const QObject* sender,
                                      quint32 number) {
    // Links without data source are skipped; the sender's own link gets no message, and a type's
    // state message with number 0 is not broadcast, but the walk goes on below either way.
    for (const TgwxRelationNode& link : node.details()) {
        if (!link.dataSource)
            continue;
        const TgwxRelationType* type = link.relation ? link.relation->relationType() : nullptr;
        if (link.dataSource != sender && type) {
            TgwxMessage state = type->GetStateMessage(sender, link.dataSource, number);
            if (state.number != 0 && dataCenter())
                dataCenter()->Broadcast(state);
        }
        if (const TgwxRelationTreeViewNode* detail = node.nodeOf(link))
            relayBelow(*detail, sender, number);
    }
}

} // namespace qz::relations
