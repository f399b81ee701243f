/*
 * Hands each message it receives to the shared delivery routine, and on destruction stops delivery
 * before deleting its children.
 */
#include "data/messages/TgwxMessageComponent.h"

namespace qz::data {

TgwxMessageComponent::TgwxMessageComponent(QObject* owner)
    : QObject(owner) {}

TgwxMessageComponent::~TgwxMessageComponent() {
    clearMessageProcedure();
    // Deleting the first child removes it from children(), so the loop ends once every child is
    // gone.
    while (!children().isEmpty())
        delete children().constFirst();
}

void TgwxMessageComponent::MessageProc(TgwxMessage& message) {
    deliver(*this, message);
}

} // namespace qz::data
