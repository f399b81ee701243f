#include "controls/lookups/LookupRowModel.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <numeric>

namespace qz::controls {

namespace {

bool isLatin1(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

// The colour of a TColor number ($00BBGGRR), as a column named iRGB holds it.
QColor colorOfNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF)
        return {};
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

LookupRowModel::LookupRowModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void LookupRowModel::setRows(std::shared_ptr<const LookupRows> rows, QList<Column> columns) {
    beginResetModel();
    m_rows = std::move(rows);
    m_columns = std::move(columns);
    m_groupColumns.clear();
    QList<const Column*> grouped;
    for (const Column& column : std::as_const(m_columns))
        if (column.groupIndex >= 0 && column.source >= 0)
            grouped << &column;
    std::stable_sort(grouped.begin(), grouped.end(), [](const Column* a, const Column* b) {
        return a->groupIndex < b->groupIndex;
    });
    for (const Column* column : std::as_const(grouped))
        m_groupColumns.push_back(column->source);
    orderForGrouping();
    m_shown = m_order;
    buildGroups();
    endResetModel();
}

// Rows of one group lie together, groups in the order of their texts.
void LookupRowModel::orderForGrouping() {
    m_order.resize(size_t(m_rows->rowCount()));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_groupColumns.empty())
        return;
    std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) {
        for (const int column : m_groupColumns) {
            const int order =
                m_rows->text(a, column).compare(m_rows->text(b, column), Qt::CaseInsensitive);
            if (order != 0)
                return order < 0;
        }
        return false;
    });
}

bool LookupRowModel::passes(int row, const QList<Filter>& filters) const {
    for (const Filter& filter : filters) {
        if (filter.exact) {
            if (m_rows->text(row, filter.column).compare(filter.text, Qt::CaseInsensitive) != 0)
                return false;
        } else if (isLatin1(filter.text)) {
            if (!m_rows->initials(filter.column).at(row).contains(filter.text))
                return false;
        } else if (!m_rows->text(row, filter.column).contains(filter.text, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

void LookupRowModel::setFilters(const QList<Filter>& filters) {
    QList<Filter> active;
    for (Filter filter : filters) {
        filter.text = filter.text.trimmed();
        if (filter.column < 0 || filter.column >= m_rows->columnCount() || filter.text.isEmpty())
            continue;
        if (!filter.exact && isLatin1(filter.text))
            filter.text = filter.text.toUpper();
        active << filter;
    }
    beginResetModel();
    if (active.isEmpty()) {
        m_shown = m_order;
    } else {
        m_shown.clear();
        for (const int row : m_order)
            if (passes(row, active))
                m_shown.push_back(row);
    }
    buildGroups();
    endResetModel();
}

void LookupRowModel::buildGroups() {
    m_groups.clear();
    m_topGroups.clear();
    m_groupOfShown.clear();
    if (m_groupColumns.empty())
        return;
    m_groupOfShown.resize(m_shown.size());
    const int levels = int(m_groupColumns.size());
    std::vector<int> open(size_t(levels), -1); // the group open on each level
    for (int position = 0; position < int(m_shown.size()); ++position) {
        const int row = m_shown[size_t(position)];
        // The first level whose text differs from the open group's starts new groups.
        int level = 0;
        while (level < levels && open[size_t(level)] >= 0 &&
               m_groups[size_t(open[size_t(level)])].text ==
                   m_rows->text(row, m_groupColumns[size_t(level)]))
            ++level;
        for (; level < levels; ++level) {
            Group group;
            group.text = m_rows->text(row, m_groupColumns[size_t(level)]);
            group.parent = level == 0 ? -1 : open[size_t(level - 1)];
            std::vector<int>& siblings =
                level == 0 ? m_topGroups : m_groups[size_t(group.parent)].children;
            group.rowInParent = int(siblings.size());
            group.firstShown = position;
            const int id = int(m_groups.size());
            siblings.push_back(id);
            m_groups.push_back(std::move(group));
            open[size_t(level)] = id;
        }
        const int innermost = open[size_t(levels - 1)];
        ++m_groups[size_t(innermost)].shownCount;
        m_groupOfShown[size_t(position)] = innermost;
    }
}

const std::vector<int>* LookupRowModel::childGroups(const QModelIndex& parent) const {
    if (!parent.isValid())
        return &m_topGroups;
    const Group& group = m_groups[size_t(parent.internalId() & ~GroupBit)];
    return group.children.empty() ? nullptr : &group.children;
}

QModelIndex LookupRowModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return {};
    if (!isGrouped())
        return createIndex(row, column, quintptr(0));
    if (const std::vector<int>* groups = childGroups(parent))
        return createIndex(row, column, GroupBit | quintptr((*groups)[size_t(row)]));
    return createIndex(row, column, (parent.internalId() & ~GroupBit) + 1);
}

QModelIndex LookupRowModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    const quintptr id = child.internalId();
    int group = -1;
    if (id & GroupBit)
        group = m_groups[size_t(id & ~GroupBit)].parent;
    else if (id != 0)
        group = int(id - 1);
    if (group < 0)
        return {};
    return createIndex(m_groups[size_t(group)].rowInParent, 0, GroupBit | quintptr(group));
}

int LookupRowModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return isGrouped() ? int(m_topGroups.size()) : int(m_shown.size());
    if (parent.column() != 0 || !(parent.internalId() & GroupBit))
        return 0;
    const Group& group = m_groups[size_t(parent.internalId() & ~GroupBit)];
    return group.children.empty() ? group.shownCount : int(group.children.size());
}

int LookupRowModel::columnCount(const QModelIndex& parent) const {
    Q_UNUSED(parent)
    return int(m_columns.size());
}

int LookupRowModel::sourceRow(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || (index.internalId() & GroupBit))
        return -1;
    const quintptr id = index.internalId();
    const int position = id == 0 ? index.row() : m_groups[size_t(id - 1)].firstShown + index.row();
    return m_shown[size_t(position)];
}

QModelIndex LookupRowModel::indexOfSourceRow(int row) const {
    const auto found = std::find(m_shown.begin(), m_shown.end(), row);
    if (found == m_shown.end())
        return {};
    const int position = int(found - m_shown.begin());
    if (!isGrouped())
        return createIndex(position, 0, quintptr(0));
    const int group = m_groupOfShown[size_t(position)];
    return createIndex(position - m_groups[size_t(group)].firstShown, 0, quintptr(group) + 1);
}

QModelIndex LookupRowModel::firstDataIndex() const {
    return m_shown.empty() ? QModelIndex() : indexOfSourceRow(m_shown.front());
}

QVariant LookupRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (index.internalId() & GroupBit) {
        if (index.column() != 0)
            return {};
        const Group& group = m_groups[size_t(index.internalId() & ~GroupBit)];
        if (role == Qt::DisplayRole) {
            const int level = [&] {
                int depth = 0;
                for (int up = group.parent; up >= 0; up = m_groups[size_t(up)].parent)
                    ++depth;
                return depth;
            }();
            const int source = m_groupColumns[size_t(level)];
            for (const Column& column : m_columns)
                if (column.source == source)
                    return QStringLiteral("%1 : %2").arg(column.caption, group.text);
            return group.text;
        }
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    const int source = m_columns[index.column()].source;
    if (role == Qt::DecorationRole && source >= 0 &&
        m_rows->columnName(source).compare(QStringLiteral("iRGB"), Qt::CaseInsensitive) == 0)
        return colorOfNumber(m_rows->text(sourceRow(index), source));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return source < 0 ? QVariant() : QVariant(m_rows->text(sourceRow(index), source));
}

QVariant LookupRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return m_columns[section].caption;
}

Qt::ItemFlags LookupRowModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.internalId() & GroupBit)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace qz::controls
