#include "messages/TgwxMessagePersistent.h"

namespace qz::data {

TgwxMessagePersistent::TgwxMessagePersistent(QObject* owner)
    : QObject(owner) {}

TgwxMessagePersistent::~TgwxMessagePersistent() {
    clearMessageProcedure();
}

void TgwxMessagePersistent::MessageProc(TgwxMessage& message) {
    m_allowSend = true;
    emit OnMsgSending(this, message, m_allowSend);
    if (!m_allowSend)
        return;
    DispatchByNumber(message);
    emit OnMsgSended(this, message);
}

void TgwxMessagePersistent::Assign(const TgwxMessagePersistent&) {}

} // namespace qz::data
