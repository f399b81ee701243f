#pragma once

#include <QString>

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {

// The text of one of the grid's user messages (menu captions, refusals, file filters): the host's
// dictionary text when `formControl` serves a host that has one, else the text the module ships
// for `key`, else the key itself.
QString gridMessageText(const runtime::TgwxFormControl* formControl, const QString& key);

} // namespace qz::controls
