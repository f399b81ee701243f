#pragma once

#include "platform/messages/TgwxMessage.h"

#include <QCoreApplication>
#include <QEvent>

namespace qz::host {

// The system's hot-key window message: the key's code travels in the high word of lParam.
inline constexpr quint32 WM_HOTKEY_MESSAGE = 0x0312;

// A window message that the host sends to one of the module's forms (20044 apply the
// dictionary again, 20046 open the designer, the hot-key message), or the module to the host's
// main window. Host and module each carry their own copy of this class, so it is a plain QEvent
// of a fixed type that both sides recognise by number, delivered synchronously by sendEvent.
// A form that handles the message accepts the event and may set the message's result.
class HostMessageEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 20000);

    explicit HostMessageEvent(quint32 number, qintptr wParam = 0, qintptr lParam = 0)
        : QEvent(EventType)
        , m_message{number, wParam, lParam, 0} {
        setAccepted(false);
    }

    messages::TgwxMessage& message() { return m_message; }
    const messages::TgwxMessage& message() const { return m_message; }

    // The message of `event` when it is one, else null.
    static HostMessageEvent* from(QEvent* event) {
        return event && event->type() == EventType ? static_cast<HostMessageEvent*>(event)
                                                   : nullptr;
    }

private:
    messages::TgwxMessage m_message;
};

// Sends a message to `receiver` and tells whether it handled it.
inline bool sendHostMessage(QObject* receiver, quint32 number, qintptr wParam = 0,
                            qintptr lParam = 0) {
    if (!receiver)
        return false;
    HostMessageEvent event(number, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return event.isAccepted();
}

} // namespace qz::host
