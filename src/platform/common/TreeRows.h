#pragma once

#include <QList>
#include <QString>

namespace qz::common {

// Rows arranged into a tree by their own key and their parent's key, for the menu trees: a row
// whose parent is empty, the empty key, itself, or not among the rows is a top-level row; every
// row comes after its parent, siblings keep the order of the rows, and a row caught in a circle
// of parents is placed at the top level once.
struct TreeRow {
    QString key;
    QString parentKey;
};

struct TreePlace {
    int row = -1;    // index into the rows
    int parent = -1; // index of the parent's place in the result; -1 for the top level
};

QList<TreePlace> arrangeTree(const QList<TreeRow>& rows);

// The key that marks "no parent" in smControl.
inline constexpr char16_t emptyKey[] = u"{00000000-0000-0000-0000-000000000000}";
bool isEmptyKey(const QString& key);

} // namespace qz::common
