#pragma once

#include "data/dataset/TgwxDataSetEvents.h"

#include <functional>

namespace qz::data {

class TgwxDataSet;

// One published event of a dataset as C++ code sees it: it holds one handler, assigned like an
// event property (assigning replaces it, assigning nullptr clears it), and raising it calls that
// handler and then the handlers that form files bound to the signal of the same name.
template <class... Args> class TgwxDataSetEvent {
public:
    using Handler = std::function<void(TgwxDataSet&, Args...)>;
    using Signal = void (TgwxDataSetEvents::*)(TgwxDataSet*, Args...);

    TgwxDataSetEvent(TgwxDataSetEvents& owner, Signal signal)
        : m_owner(&owner)
        , m_signal(signal) {}
    TgwxDataSetEvent(const TgwxDataSetEvent&) = delete;
    TgwxDataSetEvent& operator=(const TgwxDataSetEvent&) = delete;

    TgwxDataSetEvent& operator=(Handler handler) {
        m_handler = std::move(handler);
        return *this;
    }

    // True when raising it reaches some handler.
    explicit operator bool() const { return m_handler || m_owner->isBound(m_signal); }

    // `dataSet` is the owner itself.
    void operator()(TgwxDataSet& dataSet, Args... args) const {
        if (m_handler)
            m_handler(dataSet, args...);
        (m_owner->*m_signal)(&dataSet, args...);
    }

private:
    TgwxDataSetEvents* m_owner;
    Signal m_signal;
    Handler m_handler;
};

} // namespace qz::data
