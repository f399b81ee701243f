/*
 * Routes each received message to the shared delivery routine, stops delivery when destroyed, and
 * copies nothing in Assign.
 */
#include "data/messages/TgwxMessagePersistent.h"

namespace qz::data {

TgwxMessagePersistent::TgwxMessagePersistent(QObject* owner)
    : QObject(owner) {}

TgwxMessagePersistent::~TgwxMessagePersistent() {
    clearMessageProcedure();
}

void TgwxMessagePersistent::MessageProc(TgwxMessage& message) {
    deliver(*this, message);
}

void TgwxMessagePersistent::Assign(const TgwxMessagePersistent&) {}

} // namespace qz::data
