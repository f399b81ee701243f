#pragma once

#include "data/datasource/TDataSource.h"
#include "data/messages/TgwxMessageComponent.h"
#include "platform/vcl/Loadable.h"
#include "relations/types/TgwxRelationType.h"

#include <QPointer>

namespace qz::relations {

class TgwxCustomRelationGroup;

// One relation of a group: a relation type, named by class, and the one or two data sources it
// ties (the main side: the single dataset, the master or the move source; the second side: the
// detail or the move destination). Form files set the data sources through the type's
// published properties (RelationType.MasterDataSource, ...).
class TgwxRelation : public data::TgwxMessageComponent, public vcl::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(
        QString ARelationTypeClassName READ relationTypeClassName WRITE setRelationTypeClassName)
    Q_PROPERTY(qz::relations::TgwxRelationType* RelationType READ relationType)

public:
    Q_INVOKABLE explicit TgwxRelation(QObject* owner = nullptr);
    ~TgwxRelation() override;

    // Setting it creates a type object of the registered class of exactly that class name; an
    // unknown name leaves the relation without type.
    QString relationTypeClassName() const;
    void setRelationTypeClassName(const QString& className);
    TgwxRelationType* relationType() const { return m_type; }

    data::TDataSource* mainDataSource() const { return m_main; }
    void setMainDataSource(data::TDataSource* source);
    data::TDataSource* secondDataSource() const { return m_second; }
    void setSecondDataSource(data::TDataSource* source);

    TgwxCustomRelationGroup* group() const;
    bool inTree() const { return m_inTree; }
    void setInTree(bool inTree) { m_inTree = inTree; }

    // Without type every cascade passes.
    bool acceptsCommand(quint32 number) const;

    void MessageProc(TgwxMessage& message) override;

Q_SIGNALS:
    // One of the two data sources was set or cleared.
    void OnSendMsgChanged(QObject* Sender);
    void RelationTypeEvents(QObject* Sender);

protected:
    void Loaded() override;

private:
    void watch(data::TDataSource* source);
    void sourceDestroyed(QObject* source);

    TgwxRelationType* m_type = nullptr;
    const QMetaObject* m_typeClass = nullptr;
    QPointer<data::TDataSource> m_main;
    QPointer<data::TDataSource> m_second;
    bool m_inTree = false;
};

} // namespace qz::relations
