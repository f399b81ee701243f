#pragma once

#include "data/messages/MessageMap.h"
#include "data/messages/MessageReceiver.h"

#include <QObject>

namespace qz::data {

// A non-visual component that receives numbered messages. Its owner is its QObject parent.
//
// The published events OnMsgSending and OnMsgSended are signals, so that form files bind them by
// name to the form's slots like every other event. Their parameters are references, as the
// handlers change them (AllowSend, the message's result): connect them directly, never queued.
// Handlers for message numbers are declared with QZ_MESSAGE_MAP (see MessageMap.h).
class TgwxMessageComponent : public QObject, public MessageReceiver {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxMessageComponent(QObject* owner = nullptr);
    // Stops delivery first, then destroys the owned components, which may still send messages
    // to this one while they go: those messages are not delivered.
    ~TgwxMessageComponent() override;

    void MessageProc(TgwxMessage& message) override;

Q_SIGNALS:
    // Raised before a message is handled; setting AllowSend to false stops the message.
    void OnMsgSending(QObject* Sender, qz::messages::TgwxMessage& Msg, bool& AllowSend);
    // Raised after a message was handled.
    void OnMsgSended(QObject* Sender, qz::messages::TgwxMessage& Msg);
};

} // namespace qz::data
