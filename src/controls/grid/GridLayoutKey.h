#pragma once

#include <QString>
#include <QStringList>

namespace qz::controls {

class TgwxGridView;

// How a view's saved layout is found in the grid settings file. The key names the view by where it
// sits (its form's class, the controls it is nested in, the grid, the view) and by the keys of its
// columns, so that adding, removing or rebinding a column starts a fresh layout.
namespace GridLayoutKey {

// The form's class name, then the names of the controls from the outermost one inside the form
// down to the grid and its display area (which has no name), then the view's name, each followed
// by ","; then the sorted column keys as comma text.
QString of(const TgwxGridView& view);
// "N" + the MD5 digest of the key's bytes in GBK, in lower-case hexadecimal.
QString elementName(const TgwxGridView& view);
QString elementNameOf(const QString& key);

// The items in the order of a case-blind text sort: punctuation before digits before letters,
// other characters by code after them.
QStringList sorted(QStringList items);
// The items joined by ","; an item holding a blank, a control character, a comma or a double
// quote is quoted with its quotes doubled; a single empty item is written as "".
QString commaText(const QStringList& items);

} // namespace GridLayoutKey

} // namespace qz::controls
