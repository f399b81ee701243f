#include "platform/common/TreeRows.h"

#include <QHash>

namespace qz::common {

bool isEmptyKey(const QString& key) {
    const QString trimmed = key.trimmed();
    return trimmed.isEmpty() || trimmed.compare(QStringView(emptyKey), Qt::CaseInsensitive) == 0;
}

namespace {

QString normal(const QString& key) {
    return key.trimmed().toUpper();
}

} // namespace

QList<TreePlace> arrangeTree(const QList<TreeRow>& rows) {
    QHash<QString, int> rowOfKey;
    for (int row = 0; row < rows.size(); ++row)
        rowOfKey.insert(normal(rows[row].key), row);
    // Children of each row (and of the top level, -1) in row order.
    QHash<int, QList<int>> children;
    QList<int> parentOf(rows.size(), -1);
    for (int row = 0; row < rows.size(); ++row) {
        const QString parentKey = normal(rows[row].parentKey);
        const int parent = isEmptyKey(parentKey) ? -1 : rowOfKey.value(parentKey, -1);
        parentOf[row] = parent == row ? -1 : parent;
    }
    // A row whose chain of parents comes back to itself goes to the top level.
    for (int row = 0; row < rows.size(); ++row) {
        int steps = 0;
        for (int at = parentOf[row]; at >= 0; at = parentOf[at]) {
            if (at == row || ++steps > rows.size()) {
                parentOf[row] = -1;
                break;
            }
        }
    }
    for (int row = 0; row < rows.size(); ++row)
        children[parentOf[row]].append(row);
    QList<TreePlace> places;
    places.reserve(rows.size());
    // Depth first from the top level, so that each row follows its parent and siblings keep
    // their order.
    QList<std::pair<int, int>> pending; // (row, parent place), taken from the back
    const QList<int>& top = children.value(-1);
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        pending.append({*it, -1});
    while (!pending.isEmpty()) {
        const auto [row, parentPlace] = pending.takeLast();
        places.append({row, parentPlace});
        const int place = int(places.size()) - 1;
        const QList<int>& below = children.value(row);
        for (auto it = below.crbegin(); it != below.crend(); ++it)
            pending.append({*it, place});
    }
    return places;
}

} // namespace qz::common
