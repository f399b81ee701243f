/*
 * Decides, for a row of tabs, which tabs may become current and where a key moves the selection,
 * treating hidden or disabled tabs as unreachable. It also works out a page control's edit flag
 * after a message.
 */
#include "controls/tabs/TabNavigation.h"

#include "platform/messages/TgwxMessage.h"

namespace qz::controls {

bool TabNavigation::allowed(int index) const {
    return index >= 0 && index < m_tabs.size() && m_tabs[index].visible && m_tabs[index].enabled;
}

int TabNavigation::clamped(int index) const {
    return index < 0 || index >= m_tabs.size() ? -1 : index;
}

int TabNavigation::first() const {
    for (int index = 0; index < m_tabs.size(); ++index)
        if (allowed(index))
            return index;
    return -1;
}

int TabNavigation::last() const {
    for (int index = int(m_tabs.size()) - 1; index >= 0; --index)
        if (allowed(index))
            return index;
    return -1;
}

int TabNavigation::next(int from, bool forward) const {
    const int count = int(m_tabs.size());
    if (count == 0)
        return -1;
    const int step = forward ? 1 : -1;
    // A negative `from` starts outside the row, so the first step lands on the first tab going
    // forward and on the last going backward. The loop tries each tab once, `from` last; example:
    // with four tabs, going forward from 3 tries 0, 1, 2, 3.
    int index = from < 0 ? (forward ? count - 1 : 0) : from;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (allowed(index))
            return index;
    }
    return -1;
}

int TabNavigation::target(int key, int current, tabs::TgwxTabSequence sequence) const {
    // Any sequence other than tsStandard swaps the arrow directions.
    const bool standard = sequence == tabs::tsStandard;
    switch (key) {
    case Qt::Key_Home:
        return first();
    case Qt::Key_End:
        return last();
    case Qt::Key_Right:
    case Qt::Key_Down:
        return next(current, standard);
    case Qt::Key_Left:
    case Qt::Key_Up:
        return next(current, !standard);
    default:
        return current;
    }
}

bool editFlagAfter(bool editing, quint32 message) {
    using namespace messages;
    switch (message) {
    case DSM_APPEND:
    case DSM_COPY:
    case DSM_EDIT:
        return true;
    case DSM_CANCEL:
    case DSM_DELETE:
    case DSM_SAVE:
    case DSM_BROWSE:
    case DSM_NORECORD:
        return false;
    default:
        return editing;
    }
}

} // namespace qz::controls
