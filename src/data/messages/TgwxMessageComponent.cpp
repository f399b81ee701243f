#include "messages/TgwxMessageComponent.h"

namespace qz::data {

TgwxMessageComponent::TgwxMessageComponent(QObject* owner)
    : QObject(owner) {}

TgwxMessageComponent::~TgwxMessageComponent() {
    clearMessageProcedure();
    while (!children().isEmpty())
        delete children().constFirst();
}

void TgwxMessageComponent::MessageProc(TgwxMessage& message) {
    m_allowSend = true;
    emit OnMsgSending(this, message, m_allowSend);
    if (!m_allowSend)
        return;
    DispatchByNumber(message);
    emit OnMsgSended(this, message);
}

} // namespace qz::data
