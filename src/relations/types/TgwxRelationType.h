#pragma once

#include "data/messages/TgwxMessagePersistent.h"

#include <QString>

namespace qz::data {
class TDataSource;
class TgwxDataSet;
} // namespace qz::data

namespace qz::relations {

class TgwxRelation;
using messages::TgwxMessage;

// What depends on the kind of a relation: which data sources it ties, how a detail follows its
// master, what a new or deleted row receives, the question before a delete, the state message
// a related dataset's controls receive, and whether cascades pass. Owned by its relation, whose
// two data sources the descendants publish under their own names.
class TgwxRelationType : public data::TgwxMessagePersistent {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxRelationType(QObject* owner);

    TgwxRelation* relation() const;

    // Whether cascades of the command pass through this relation to its detail.
    virtual bool AcceptsCommand(quint32 number) const;
    virtual bool IsValid() const { return true; }
    virtual void DoMessage(TgwxMessage& message);
    virtual QString GetDetailFilter(const data::TgwxDataSet* dataSet) const;
    virtual QString GetDeleteQuestion(const data::TgwxDataSet* dataSet) const;
    // The message for the controls of `target` when `sender` changed state with `number`; a
    // result numbered 0 is not sent.
    virtual TgwxMessage GetStateMessage(const QObject* sender, const QObject* target,
                                        quint32 number) const;
    virtual bool IsRelayExempt(const QObject* dataSource) const;
    // A component the relation refers to is going.
    virtual void Notification(QObject* component);

protected:
    data::TDataSource* mainSource() const;
    void setMainSource(data::TDataSource* source);
    data::TDataSource* secondSource() const;
    void setSecondSource(data::TDataSource* source);
    data::TgwxDataSet* mainDataSet() const;
    data::TgwxDataSet* secondDataSet() const;
    // The record of a state message for `target`, numbered `number`.
    static TgwxMessage stateRecord(const QObject* target, quint32 number);
    static bool isEmpty(const data::TgwxDataSet* dataSet);
    void MessageProc(TgwxMessage& message) override;
};

} // namespace qz::relations
