/*
 * A relation owns its type object, replaced whenever a different registered class is named, and
 * holds its two data sources through guarded pointers. Setting a source connects its destroyed
 * signal, so a vanishing source is reported to the type and announced. Messages pass the base
 * component and then the type's message procedure; after loading, the datasets behind both sources
 * are marked as being in a relation.
 */
#include "relations/TgwxRelation.h"

#include "data/dataset/TgwxDataSet.h"
#include "data/messages/TRegisteredClasses.h"
#include "platform/rtti/ClassRegistry.h"
#include "relations/RelationClasses.h"
#include "relations/TgwxCustomRelationGroup.h"

namespace qz::relations {

TgwxRelation::TgwxRelation(QObject* owner)
    : data::TgwxMessageComponent(owner) {}

TgwxRelation::~TgwxRelation() {
    clearMessageProcedure();
    // Deleting a QObject child removes it from this object's children, so the QObject destructor
    // does not free the type again.
    delete m_type;
}

QString TgwxRelation::relationTypeClassName() const {
    return m_type ? rtti::className(m_type->metaObject()) : QString();
}

void TgwxRelation::setRelationTypeClassName(const QString& className) {
    const QMetaObject* found = relationTypeRegistry().FindByClassName(className);
    // The same class, including null for two unknown names, keeps the existing type object and
    // whatever was set through RelationType.
    if (found == m_typeClass)
        return;
    delete m_type;
    m_type = nullptr;
    m_typeClass = found;
    if (found)
        m_type = qobject_cast<TgwxRelationType*>(found->newInstance(Q_ARG(QObject*, this)));
}

void TgwxRelation::setMainDataSource(data::TDataSource* source) {
    m_main = source;
    watch(source);
    Q_EMIT OnSendMsgChanged(this);
}

void TgwxRelation::setSecondDataSource(data::TDataSource* source) {
    m_second = source;
    watch(source);
    Q_EMIT OnSendMsgChanged(this);
}

void TgwxRelation::watch(data::TDataSource* source) {
    // UniqueConnection keeps a source that is set twice, or on both sides, from being connected
    // more than once.
    if (source)
        connect(source, &QObject::destroyed, this, &TgwxRelation::sourceDestroyed,
                Qt::UniqueConnection);
}

// The QPointer is already null; the side it held is cleared with notice.
void TgwxRelation::sourceDestroyed(QObject* source) {
    if (m_type)
        m_type->Notification(source);
    // Sent when either side is now empty; a destroyed object that was neither source leaves both
    // set and sends nothing.
    if (!m_main || !m_second)
        Q_EMIT OnSendMsgChanged(this);
}

TgwxCustomRelationGroup* TgwxRelation::group() const {
    return qobject_cast<TgwxCustomRelationGroup*>(parent());
}

bool TgwxRelation::acceptsCommand(quint32 number) const {
    return !m_type || m_type->AcceptsCommand(number);
}

void TgwxRelation::MessageProc(TgwxMessage& message) {
    data::TgwxMessageComponent::MessageProc(message);
    if (AllowSend() && m_type && m_type->messageProcedure())
        m_type->messageProcedure()(message);
}

void TgwxRelation::Loaded() {
    vcl::Loadable::Loaded();
    // Null sides and sources without a dataset are skipped.
    for (data::TDataSource* source : {m_main.data(), m_second.data()}) {
        if (data::TgwxDataSet* dataSet = data::dataSetOf(source))
            dataSet->setInRelation(true);
    }
}

} // namespace qz::relations
