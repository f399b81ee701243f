#pragma once

#include "controls/tabs/TabTypes.h"

#include <QList>
#include <QtGlobal>

namespace qz::controls {

// What selection needs to know of a tab.
struct TabState {
    bool visible = true;
    bool enabled = true;
};

// The keyboard and selection rules of a row of tabs, apart from drawing: which tabs may become
// current, and where Home, End and the arrow keys go (wrapping around, in the direction the tab
// sequence gives them).
class TabNavigation {
public:
    explicit TabNavigation(const QList<TabState>& tabs)
        : m_tabs(tabs) {}

    // A visible, enabled tab.
    bool allowed(int index) const;
    // `index` as the current index: -1 when it is below 0 or beyond the last tab.
    int clamped(int index) const;
    // The first allowed tab from the start (Home) or from the end (End); -1 for none.
    int first() const;
    int last() const;
    // The next allowed tab after `from` going forward or backward, wrapping around; `from` itself
    // when no other is allowed, -1 when none is.
    int next(int from, bool forward) const;
    // Where `key` (an arrow, Home or End) moves from `current`; `current` for any other key.
    int target(int key, int current, tabs::TgwxTabSequence sequence) const;

private:
    QList<TabState> m_tabs;
};

// The page control's edit flag: set while a record of the form is edited, cleared when it is
// saved, cancelled, deleted or browsed; other messages leave it.
bool editFlagAfter(bool editing, quint32 message);

} // namespace qz::controls
