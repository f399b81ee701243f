/*
 * Provides the default behaviour of a relation type: every command accepted, nothing exempt, and
 * an empty filter, delete question and default-constructed state message. The two data sources are
 * read and written through the owning relation, found by casting the owner. Incoming messages go
 * to the base handling first and then to DoMessage.
 */
#include "relations/types/TgwxRelationType.h"

#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "relations/TgwxRelation.h"

namespace qz::relations {

TgwxRelationType::TgwxRelationType(QObject* owner)
    : data::TgwxMessagePersistent(owner) {}

TgwxRelation* TgwxRelationType::relation() const {
    // Null when the owner is not a TgwxRelation; then source getters give null and setters do
    // nothing.
    return qobject_cast<TgwxRelation*>(GetOwner());
}

bool TgwxRelationType::AcceptsCommand(quint32) const {
    return true;
}

void TgwxRelationType::DoMessage(TgwxMessage&) {}

QString TgwxRelationType::GetDetailFilter(const data::TgwxDataSet*) const {
    return {};
}

QString TgwxRelationType::GetDeleteQuestion(const data::TgwxDataSet*) const {
    return {};
}

TgwxMessage TgwxRelationType::GetStateMessage(const QObject*, const QObject*, quint32) const {
    return {};
}

bool TgwxRelationType::IsRelayExempt(const QObject*) const {
    return false;
}

void TgwxRelationType::Notification(QObject*) {}

void TgwxRelationType::MessageProc(TgwxMessage& message) {
    data::TgwxMessagePersistent::MessageProc(message);
    // The base class sees the message first; DoMessage runs only while AllowSend is true.
    if (AllowSend())
        DoMessage(message);
}

data::TDataSource* TgwxRelationType::mainSource() const {
    return relation() ? relation()->mainDataSource() : nullptr;
}

void TgwxRelationType::setMainSource(data::TDataSource* source) {
    if (relation())
        relation()->setMainDataSource(source);
}

data::TDataSource* TgwxRelationType::secondSource() const {
    return relation() ? relation()->secondDataSource() : nullptr;
}

void TgwxRelationType::setSecondSource(data::TDataSource* source) {
    if (relation())
        relation()->setSecondDataSource(source);
}

data::TgwxDataSet* TgwxRelationType::mainDataSet() const {
    return data::dataSetOf(mainSource());
}

data::TgwxDataSet* TgwxRelationType::secondDataSet() const {
    return data::dataSetOf(secondSource());
}

TgwxMessage TgwxRelationType::stateRecord(const QObject* target, quint32 number) {
    // Only the number and the packed target are set; the other fields are 0.
    return TgwxMessage{number, 0, TgwxMessage::objectParam(target), 0};
}

bool TgwxRelationType::isEmpty(const data::TgwxDataSet* dataSet) {
    // A missing dataset counts as empty, so callers need no null check.
    return !dataSet || dataSet->isEmpty();
}

} // namespace qz::relations
