#pragma once

#include "platform/messages/TgwxMessage.h"

#include <QtGlobal>
#include <functional>

namespace qz::data {

using messages::TgwxMessage;

// What TgwxMessageComponent and TgwxMessagePersistent share: the message procedure, the send
// flag and the root of the dispatch by number (see MessageMap.h).
//
// The message procedure is a replaceable routine, set at construction to the object's own
// virtual MessageProc and cleared when the object starts to be destroyed: from then on messages
// are no longer delivered.
class MessageReceiver {
public:
    using MessageProcedure = std::function<void(TgwxMessage&)>;

    MessageReceiver(const MessageReceiver&) = delete;
    MessageReceiver& operator=(const MessageReceiver&) = delete;
    virtual ~MessageReceiver() = default;

    // Builds a record with result 0, passes it to the message procedure and returns its result;
    // 0 without delivery when the procedure has been cleared. Errors raised by handlers reach
    // the caller.
    qintptr SendMessage(quint32 number, qintptr wParam = 0, qintptr lParam = 0);

    // Default behaviour: OnMsgSending may refuse the message; a message not refused goes to the
    // handler for its number, then OnMsgSended is raised.
    virtual void MessageProc(TgwxMessage& message) = 0;

    // The send flag: True when a message starts, False once OnMsgSending refused it. Descendants
    // extending MessageProc read it after the inherited MessageProc.
    bool AllowSend() const { return m_allowSend; }

    const MessageProcedure& messageProcedure() const { return m_procedure; }
    void setMessageProcedure(MessageProcedure procedure) { m_procedure = std::move(procedure); }

protected:
    MessageReceiver();

    // Called by the destructors before anything else is torn down.
    void clearMessageProcedure() { m_procedure = nullptr; }

    // Runs the most derived handler for the message's number; false when no class has one.
    // The root has no handlers.
    virtual bool DispatchByNumber(TgwxMessage& message);

    // The default message procedure for a class that declares the OnMsgSending and OnMsgSended
    // signals: the events around the dispatch, the send flag reset for every message.
    template <class Sender> void deliver(Sender& sender, TgwxMessage& message) {
        m_allowSend = true;
        Q_EMIT sender.OnMsgSending(&sender, message, m_allowSend);
        if (!m_allowSend)
            return;
        DispatchByNumber(message);
        Q_EMIT sender.OnMsgSended(&sender, message);
    }

    bool m_allowSend = true;

private:
    MessageProcedure m_procedure;
};

// SendMessage to `target`; 0 when there is no target.
qintptr sendMessageTo(MessageReceiver* target, quint32 number, qintptr wParam = 0,
                      qintptr lParam = 0);

} // namespace qz::data
