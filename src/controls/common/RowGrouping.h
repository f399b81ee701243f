#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace qz::controls {

// Rows already in group order, split into nested groups, and the item ids by which a tree model
// shows them: a group row has the id GroupBit | g; a data row carries the id of its parent (0 at
// the top, g + 1 below group g) and its row number there. Positions count the rows in group order.
class RowGrouping {
public:
    static constexpr quintptr GroupBit = quintptr(1) << (sizeof(quintptr) * 8 - 1);

    struct Group {
        QString text;
        int level = 0;
        int parent = -1;
        int rowInParent = 0;
        std::vector<int> children; // groups on the next level
        int first = 0;             // first position below it
        int count = 0;             // positions below it, all levels down
    };

    // Groups `rowCount` positions on `levels` levels; `sameGroup(level, a, b)` says whether two
    // neighbouring positions share the group of `level`, `textOf(level, position)` names it.
    void build(int rowCount, int levels, const std::function<bool(int, int, int)>& sameGroup,
               const std::function<QString(int, int)>& textOf);
    void clear();

    bool isGrouped() const { return m_levels > 0; }
    int rowCount() const { return m_rowCount; }
    const Group& group(int id) const { return m_groups[size_t(id)]; }

    static bool isGroupId(quintptr id) { return (id & GroupBit) != 0; }
    static int groupOf(quintptr id) { return int(id & ~GroupBit); }

    // The model plumbing: rows below an item, the id of a child, the parent of an item.
    int childCount(quintptr parentId, bool parentValid) const;
    quintptr childId(quintptr parentId, bool parentValid, int row) const;
    // The parent's row and id; false for a top-level item.
    bool parentOf(quintptr id, int& row, quintptr& parentId) const;
    // The position of a data row; -1 for a group row.
    int positionOf(quintptr id, int row) const;
    // The row and id of the data row at `position`.
    void locate(int position, int& row, quintptr& id) const;

private:
    int m_levels = 0;
    int m_rowCount = 0;
    std::vector<Group> m_groups;
    std::vector<int> m_top;
    std::vector<int> m_leaves; // innermost groups in order, for locating positions
};

} // namespace qz::controls
