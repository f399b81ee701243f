#pragma once

#include "platform/messages/TgwxMessage.h"

namespace qz::data {

// A form or control that takes the framework messages a data center broadcasts: its window
// procedure. Each decides by the number and the second parameter (the relation data source of
// the dataset concerned) whether a message concerns it.
class IMessageWindow {
public:
    virtual ~IMessageWindow() = default;
    virtual void windowProc(messages::TgwxMessage& message) = 0;

protected:
    IMessageWindow() = default;
    IMessageWindow(const IMessageWindow&) = default;
    IMessageWindow& operator=(const IMessageWindow&) = default;
};

} // namespace qz::data
