#pragma once

#include "platform/messages/TgwxMessage.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace qz::data {

// Dispatch by message number. A class declares its handlers in a table, number -> member
// function, with QZ_MESSAGE_MAP; a message goes to the handler of the most derived class that
// has one for its number, and is ignored when none has. A handler passes the message on to the
// handler of its base classes by calling Base::DispatchByNumber(message).
//
//     class TgwxDataCenter : public TgwxMessageComponent {
//         Q_OBJECT
//         QZ_MESSAGE_MAP(TgwxDataCenter, TgwxMessageComponent,
//                        {DSM_APPEND, &TgwxDataCenter::DsmAppend},
//                        {DSM_SAVE, &TgwxDataCenter::DsmSave})
//     ...
//     };
template <class Class> struct MessageHandler {
    quint32 number;
    void (Class::*handler)(messages::TgwxMessage&);
};

template <class Class> class MessageMap {
public:
    MessageMap(std::initializer_list<MessageHandler<Class>> handlers)
        : m_handlers(handlers) {}

    // Runs the handler for the message's number on `object`; false when there is none.
    bool dispatch(Class& object, messages::TgwxMessage& message) const {
        const auto found =
            std::ranges::find(m_handlers, message.number, &MessageHandler<Class>::number);
        if (found == m_handlers.end())
            return false;
        (object.*(found->handler))(message);
        return true;
    }

private:
    std::vector<MessageHandler<Class>> m_handlers;
};

} // namespace qz::data

#define QZ_MESSAGE_MAP(Class, Base, ...)                                                           \
protected:                                                                                         \
    bool DispatchByNumber(::qz::messages::TgwxMessage& message) override {                         \
        static const ::qz::data::MessageMap<Class> handlers{__VA_ARGS__};                          \
        return handlers.dispatch(*this, message) || Base::DispatchByNumber(message);               \
    }                                                                                              \
                                                                                                   \
private:
