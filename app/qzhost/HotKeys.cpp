/*
 * Turns comma-separated hot key names into up to four key sequences and maps single keys to
 * virtual-key codes.
 */
#include "HotKeys.h"

#include <QStringList>

namespace qz::qzhost {

std::array<QKeySequence, 4> hotKeySequences(const QString& names) {
    std::array<QKeySequence, 4> keys;
    const QStringList parts = names.split(u',');
    // Names past the fourth are ignored; an unparseable name leaves an empty sequence.
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        keys[i] = QKeySequence(parts[i].trimmed());
    return keys;
}

int virtualKeyOf(const QKeySequence& key) {
    if (key.isEmpty())
        return 0;
    const int code = key[0].key();
    // F1 is 0x70 and each later F key adds one: F9 gives 0x78.
    if (code >= Qt::Key_F1 && code <= Qt::Key_F24)
        return 0x70 + (code - Qt::Key_F1);
    // Qt's codes for letters and digits equal their upper-case ASCII codes, so they are returned
    // as they are.
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        return code;
    return 0;
}

} // namespace qz::qzhost
