#pragma once

#include <QList>
#include <QString>

namespace qz::qzhost {

// One entry of the menu tree (a "MainMenu" row of smControl) as the host shows it.
struct MenuEntry {
    QString key;       // smControl.uGUID
    QString parentKey; // empty for a top-level entry
    QString caption;
    QString formClassName; // empty for an entry that only groups others
    int showModel = 0;     // 0 MDI child, 1 modal, 2 modeless
    int order = 0;
    bool enabled = true;
};

// The module's display mode (DllLoadForm) for an entry's iFormShowModel.
inline int displayModeOf(int showModel) {
    return showModel == 1 || showModel == 2 ? showModel : 3;
}

} // namespace qz::qzhost
