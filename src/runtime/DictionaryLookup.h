#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qz::host {
class IMainFormControl;
}

namespace qz::runtime {

// The text after the first "=" of the first line whose name (the text before the first "=")
// equals `key` without regard to case; nothing when no line has that name.
std::optional<QString> valueOfName(const QStringList& lines, const QString& key);

// The host dictionary's text for `key`: OnLookupText is raised with the key first, then the
// dictionary, sorted by upper-case key, is searched for the upper-cased key. Empty when it has no
// line for the key.
QString lookupDictionaryText(host::IMainFormControl& host, const QString& key);

} // namespace qz::runtime
