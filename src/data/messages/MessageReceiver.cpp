/*
 * Sends a message through the replaceable procedure, which starts as a call to the virtual
 * MessageProc, and returns the result the handlers left in the record.
 */
#include "data/messages/MessageReceiver.h"

namespace qz::data {

MessageReceiver::MessageReceiver()
    : m_procedure([this](TgwxMessage& message) { MessageProc(message); }) {}

qintptr MessageReceiver::SendMessage(quint32 number, qintptr wParam, qintptr lParam) {
    // Once the procedure is cleared, sending delivers nothing and yields 0.
    if (!m_procedure)
        return 0;
    TgwxMessage message{number, wParam, lParam, 0};
    m_procedure(message);
    return message.result;
}

bool MessageReceiver::DispatchByNumber(TgwxMessage&) {
    return false;
}

qintptr sendMessageTo(MessageReceiver* target, quint32 number, qintptr wParam, qintptr lParam) {
    return target ? target->SendMessage(number, wParam, lParam) : 0;
}

} // namespace qz::data
