#pragma once

#include "data/messages/MessageMap.h"
#include "data/messages/MessageReceiver.h"

#include <QObject>

namespace qz::data {

// A sub-object owned by another object (a relation's relation type, for example) that receives
// numbered messages like TgwxMessageComponent: the same events, send flag, message procedure
// and handler tables. The owner given at construction is its QObject parent, so the owner's
// destruction ends it, and it answers that owner for streaming.
class TgwxMessagePersistent : public QObject, public MessageReceiver {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxMessagePersistent(QObject* owner);
    ~TgwxMessagePersistent() override;

    void MessageProc(TgwxMessage& message) override;

    QObject* GetOwner() const { return parent(); }
    // Taking over another TgwxMessagePersistent copies nothing; descendants with state extend it.
    virtual void Assign(const TgwxMessagePersistent& source);

Q_SIGNALS:
    void OnMsgSending(QObject* Sender, qz::messages::TgwxMessage& Msg, bool& AllowSend);
    void OnMsgSended(QObject* Sender, qz::messages::TgwxMessage& Msg);
};

} // namespace qz::data
