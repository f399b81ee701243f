#pragma once

#include "data/dataset/DataSetSupport.h"
#include "data/messages/TgwxMessageComponent.h"
#include "platform/vcl/IComponentContainer.h"
#include "platform/vcl/Loadable.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

namespace qz::db {
class Connection;
}

namespace qz::data {

class IRelationGroup;
class TgwxDataSet;

// All data access of one form: its datasets and relation groups (its children), the form's
// message hub and the judge of whether the form may close. Commands go to the relation groups,
// which hand them to the datasets; every other message is broadcast to the form and its
// controls. The datasets send through it (IDataSetMessageTarget).
//
// The relation groups are defined above this layer; the data center reaches them only through
// IRelationGroup, and a dataset reaches its relations through its node (IDataSetRelations).
class TgwxDataCenter : public TgwxMessageComponent,
                       public vcl::Loadable,
                       public vcl::IComponentContainer,
                       public IDataSetMessageTarget {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(bool CheckCanCloseForm MEMBER CheckCanCloseForm)
    Q_PROPERTY(TgwxGridType GridType MEMBER GridType)
    Q_PROPERTY(bool StartTrans MEMBER StartTrans)

public:
    enum TgwxGridType { gtCXGrid, gtDBGrid };
    Q_ENUM(TgwxGridType)
    // Shows the user message `key`; for a question (`question` true) sets `answer` to Yes/No.
    using MessageRoutine = std::function<void(const QString& key, bool& answer, bool question)>;
    using DefaultValuesRoutine = std::function<void(TgwxDataSet& dataSet)>;
    using WarningRoutine = std::function<void(const QString& text)>;

    Q_INVOKABLE explicit TgwxDataCenter(QObject* owner = nullptr);
    ~TgwxDataCenter() override;

    bool CheckCanCloseForm = true;
    TgwxGridType GridType = gtCXGrid;
    bool StartTrans = true;

    // The children of each kind, in child order.
    QList<TgwxDataSet*> dataSets() const;
    QList<IRelationGroup*> relationGroups() const;

    void SetConnection(db::Connection* connection);
    db::Connection* connection() const { return m_connection; }
    QObject* form() const { return m_form; }
    void setForm(QObject* form) { m_form = form; }
    bool dispatchEnabled() const { return m_dispatch; }
    void setMessageRoutine(MessageRoutine routine) { m_messageRoutine = std::move(routine); }
    void setDefaultValuesRoutine(DefaultValuesRoutine routine) {
        m_defaultValues = std::move(routine);
    }
    // Where error texts go (a warning box captioned "提示"); ignored without one.
    void setWarningRoutine(WarningRoutine routine) { m_warning = std::move(routine); }

    void MessageProc(TgwxMessage& message) override;
    bool CanCloseForm(QObject* form);
    void Broadcast(TgwxMessage& message);
    QObject* GetRelationDataSource(const TgwxDataSet* dataSet);
    void BuildRelations();

    // IComponentContainer: datasets and relation groups written inside the data center.
    bool adoptComponent(QObject* component) override;

    // IDataSetMessageTarget
    void sendAbout(TgwxDataSet& dataSet, TgwxMessage& message) override;
    bool ask(const QString& key) override;
    void showUserMessage(const QString& key) override;
    void showWarning(const QString& text) override;
    void relay(TgwxDataSet& dataSet, TgwxMessage& message) override;
    void setDetailSync(TgwxDataSet& master, bool enabled) override;
    void refilterDetails(TgwxDataSet& master) override;
    bool refiltersOnScroll() const override { return GridType == gtCXGrid; }
    QObject* relationDataSource(TgwxDataSet& dataSet) override;
    bool hasMessageRoutine() const override { return bool(m_messageRoutine); }
    void setDefaultFieldValues(TgwxDataSet& dataSet) override;
    void enableDispatch() override { m_dispatch = true; }

protected:
    void Loaded() override;
    void childEvent(QChildEvent* event) override;

private:
    void routeCommand(TgwxMessage& message);
    void closeRequest(TgwxMessage& message);
    QList<TgwxDataSet*> dataSetsShownBy(const QObject* form) const;
    void rebuildRelationDataSources();
    QObject* findRelationDataSource(const TgwxDataSet* dataSet) const;

    db::Connection* m_connection = nullptr;
    QPointer<QObject> m_form;
    bool m_dispatch = true;
    MessageRoutine m_messageRoutine;
    DefaultValuesRoutine m_defaultValues;
    WarningRoutine m_warning;
    QList<QPointer<QObject>> m_relationDataSources;
    mutable std::optional<QList<TgwxDataSet*>> m_dataSets;
    mutable std::optional<QList<IRelationGroup*>> m_groups;
};

} // namespace qz::data
