#pragma once

#include <QKeySequence>
#include <QList>
#include <array>

namespace qz::qzhost {

// The four hot keys from their names ("F9,F12,F11,F10"); missing ones are empty.
std::array<QKeySequence, 4> hotKeySequences(const QString& names);

// The system's virtual-key code of a single key (F1..F24, A..Z, 0..9), which the hot-key
// message carries and HotKeyIDs lists; 0 for other keys.
int virtualKeyOf(const QKeySequence& key);

} // namespace qz::qzhost
