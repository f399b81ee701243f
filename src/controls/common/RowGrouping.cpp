/*
 * Splits rows already sorted by group into a tree of groups, then answers a tree model's questions
 * from that tree. build walks the positions once, opening new groups from the first level on which
 * a row differs from the row before it. The other methods decode the group and data-row ids
 * described beside the class. Groups are stored flat in creation order, so children and leaves lie
 * in position order.
 */
#include "controls/common/RowGrouping.h"

#include <algorithm>

namespace qz::controls {

void RowGrouping::clear() {
    m_levels = 0;
    m_rowCount = 0;
    m_groups.clear();
    m_top.clear();
    m_leaves.clear();
}

void RowGrouping::build(int rowCount, int levels,
                        const std::function<bool(int, int, int)>& sameGroup,
                        const std::function<QString(int, int)>& textOf) {
    clear();
    m_levels = levels;
    m_rowCount = rowCount;
    if (levels <= 0)
        return;
    // Holds the id of the currently open group on each level.
    std::vector<int> open(size_t(levels), -1);
    for (int position = 0; position < rowCount; ++position) {
        int level = 0;
        // The level where the loop stops is the first on which this position leaves the previous
        // position's group, and it and every deeper level get new groups. With two levels and rows
        // A1, A1, A2, B1: position 1 opens nothing, position 2 opens a level-1 group under A, and
        // position 3 opens groups on both levels.
        if (position > 0)
            while (level < levels && sameGroup(level, position - 1, position))
                ++level;
        for (; level < levels; ++level) {
            Group group;
            group.text = textOf(level, position);
            group.level = level;
            group.parent = level == 0 ? -1 : open[size_t(level - 1)];
            std::vector<int>& siblings =
                level == 0 ? m_top : m_groups[size_t(group.parent)].children;
            group.rowInParent = int(siblings.size());
            group.first = position;
            const int id = int(m_groups.size());
            siblings.push_back(id);
            m_groups.push_back(std::move(group));
            open[size_t(level)] = id;
            if (level == levels - 1)
                m_leaves.push_back(id);
        }
        // Each position counts toward its open group on every level, so count covers all positions
        // below a group.
        for (const int id : open)
            ++m_groups[size_t(id)].count;
    }
}

int RowGrouping::childCount(quintptr parentId, bool parentValid) const {
    if (!parentValid)
        return isGrouped() ? int(m_top.size()) : m_rowCount;
    if (!isGroupId(parentId))
        return 0;
    const Group& group = m_groups[size_t(groupOf(parentId))];
    // An innermost group has no child groups; its children are its data rows.
    return group.children.empty() ? group.count : int(group.children.size());
}

quintptr RowGrouping::childId(quintptr parentId, bool parentValid, int row) const {
    if (!isGrouped())
        return 0;
    if (!parentValid)
        return GroupBit | quintptr(m_top[size_t(row)]);
    const Group& group = m_groups[size_t(groupOf(parentId))];
    if (!group.children.empty())
        return GroupBit | quintptr(group.children[size_t(row)]);
    // Data rows below group g carry g + 1, which keeps 0 for the ungrouped top level.
    return quintptr(groupOf(parentId)) + 1;
}

bool RowGrouping::parentOf(quintptr id, int& row, quintptr& parentId) const {
    int parent = -1;
    if (isGroupId(id))
        parent = m_groups[size_t(groupOf(id))].parent;
    else if (id != 0)
        parent = int(id - 1);
    if (parent < 0)
        return false;
    row = m_groups[size_t(parent)].rowInParent;
    parentId = GroupBit | quintptr(parent);
    return true;
}

int RowGrouping::positionOf(quintptr id, int row) const {
    if (isGroupId(id))
        return -1;
    return id == 0 ? row : m_groups[size_t(id - 1)].first + row;
}

void RowGrouping::locate(int position, int& row, quintptr& id) const {
    if (!isGrouped()) {
        row = position;
        id = 0;
        return;
    }
    // The last innermost group starting at or before the position.
    const auto after =
        std::upper_bound(m_leaves.begin(), m_leaves.end(), position,
                         [this](int at, int leaf) { return at < m_groups[size_t(leaf)].first; });
    // upper_bound finds the first leaf that starts after the position, and the leaf before it
    // holds the position. For this to work, the position must lie within the built rows, so that
    // some leaf starts at or before it.
    const int leaf = *(after - 1);
    // For example, a leaf starting at position 5 gives position 7 row 2 within that leaf.
    row = position - m_groups[size_t(leaf)].first;
    id = quintptr(leaf) + 1;
}

} // namespace qz::controls
