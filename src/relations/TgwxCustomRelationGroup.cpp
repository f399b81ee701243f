/*
 * Keeps a cached list of the group's direct TgwxRelation children, dropped whenever a child is
 * added or removed, and builds the relation tree from it. Commands arrive through routeCommand at
 * the component's own message procedure; MessageProc then either opens the whole tree for an
 * unaddressed DSM_OPEN or hands the message to every dataset of the parent data center. The group
 * owns the tree and BuildTree replaces it entirely.
 */
#include "relations/TgwxCustomRelationGroup.h"

#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "relations/TgwxRelation.h"

#include <QChildEvent>
#include <QScopeGuard>

namespace qz::relations {

using namespace qz::messages;

TgwxCustomRelationGroup::TgwxCustomRelationGroup(QObject* owner)
    : data::TgwxMessageComponent(owner) {}

TgwxCustomRelationGroup::~TgwxCustomRelationGroup() {
    clearMessageProcedure();
    m_tree.reset();
}

QList<TgwxRelation*> TgwxCustomRelationGroup::relations() const {
    // The list fills lazily in child order; FindDirectChildrenOnly keeps relations of nested
    // objects out.
    if (!m_relations)
        m_relations = findChildren<TgwxRelation*>(QString(), Qt::FindDirectChildrenOnly);
    return *m_relations;
}

void TgwxCustomRelationGroup::childEvent(QChildEvent* event) {
    // Any child change drops the cache, even a child that is not a relation, so the next
    // relations() call reads the children again.
    if (event->added() || event->removed())
        m_relations.reset();
    data::TgwxMessageComponent::childEvent(event);
}

bool TgwxCustomRelationGroup::adoptComponent(QObject* component) {
    if (!qobject_cast<TgwxRelation*>(component))
        return false;
    // Becoming a direct child also triggers childEvent, which clears the cache; any other
    // component returns false and is left for the caller to place.
    component->setParent(this);
    return true;
}

data::TgwxDataCenter* TgwxCustomRelationGroup::dataCenter() const {
    // Null unless the group's direct parent is a data center, in which case MessageProc stops
    // after the base handling.
    return qobject_cast<data::TgwxDataCenter*>(parent());
}

void TgwxCustomRelationGroup::routeCommand(TgwxMessage& message) {
    if (messageProcedure())
        messageProcedure()(message);
}

// A DSM_OPEN naming no data source opens everything; other commands go to every dataset, which
// acts only when the command names its relation data source.
void TgwxCustomRelationGroup::MessageProc(TgwxMessage& message) {
    data::TgwxMessageComponent::MessageProc(message);
    data::TgwxDataCenter* center = dataCenter();
    if (!AllowSend() || !center)
        return;
    if (message.number == DSM_OPEN && message.lParam == 0) {
        if (m_tree)
            m_tree->OpenAll();
        return;
    }
    for (data::TgwxDataSet* dataSet : center->dataSets()) {
        if (dataSet->messageProcedure())
            dataSet->messageProcedure()(message);
    }
}

// The old tree and every relation's inTree flag are cleared first because build() skips relations
// already marked; if build() throws RelationError for a cycle, the guard resets m_tree so tree()
// is null rather than partial, and the exception still propagates.
void TgwxCustomRelationGroup::BuildTree() {
    m_tree.reset();
    for (TgwxRelation* relation : relations())
        relation->setInTree(false);
    m_tree = std::make_unique<TgwxRelationTreeView>(*this);
    auto failed = qScopeGuard([this] { m_tree.reset(); });
    m_tree->build();
    failed.dismiss();
}

QList<QObject*> TgwxCustomRelationGroup::relationDataSources() const {
    QList<QObject*> sources;
    for (const TgwxRelation* relation : relations()) {
        if (relation->mainDataSource())
            sources << relation->mainDataSource();
        if (relation->secondDataSource())
            sources << relation->secondDataSource();
    }
    return sources;
}

} // namespace qz::relations
