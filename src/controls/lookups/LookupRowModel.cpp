/*
 * Presents a shared LookupRows table as a Qt item model, either flat or as a tree in which group
 * rows head runs of data rows that share their texts in the grouped columns. setRows fixes the
 * group columns, sorts every row number once into m_order so that rows of one group lie together,
 * and builds the groups. setFilters only narrows m_order into m_shown, keeping that order, and
 * rebuilds the groups. When grouped, RowGrouping maps between tree positions (parent id plus row)
 * and positions in m_shown, so index, parent, rowCount and sourceRow all go through it. Data rows
 * reach their source row numbers through m_shown.
 */
#include "controls/lookups/LookupRowModel.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <numeric>

namespace qz::controls {

namespace {

bool isLatin1(const QString& text) {
    // A character counts as Latin-1 when its code is below 256. An empty text passes too, but
    // setFilters drops blank texts before this choice is made.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

// The colour of a TColor number ($00BBGGRR), as a column named iRGB holds it.
QColor colorOfNumber(const QString& text) {
    // Non-numbers and values outside 0..0xFFFFFF give an invalid QColor, so no swatch is drawn.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF)
        return {};
    // Red is the low byte: 255 gives QColor(255, 0, 0), and 0xFF0000 gives blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

LookupRowModel::LookupRowModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void LookupRowModel::setRows(std::shared_ptr<const LookupRows> rows, QList<Column> columns) {
    // The reset spans everything, because rows, columns and the tree shape all change together.
    beginResetModel();
    m_rows = std::move(rows);
    m_columns = std::move(columns);
    m_groupColumns.clear();
    QList<const Column*> grouped;
    // Only columns that are both grouped and present in the query take part. A grouped column with
    // source -1 is ignored.
    for (const Column& column : std::as_const(m_columns))
        if (column.groupIndex >= 0 && column.source >= 0)
            grouped << &column;
    // The stable sort keeps columns with an equal groupIndex in their column order.
    std::stable_sort(grouped.begin(), grouped.end(), [](const Column* a, const Column* b) {
        return a->groupIndex < b->groupIndex;
    });
    for (const Column* column : std::as_const(grouped))
        m_groupColumns.push_back(column->source);
    orderForGrouping();
    // New rows drop any earlier filtering, so every row is shown.
    m_shown = m_order;
    buildGroups();
    endResetModel();
}

// Rows of one group lie together, groups in the order of their texts.
void LookupRowModel::orderForGrouping() {
    // An empty LookupRows gives an empty order, and there is nothing to sort.
    m_order.resize(size_t(m_rows->rowCount()));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_groupColumns.empty())
        return;
    // Compares the group columns level by level, ignoring case. Rows with equal texts keep their
    // query order: texts b, A, a become A, a, b, with A first only because it came first.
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

// A row must match every filter. An empty list lets every row through.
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
    // Each filter is taken by value, so trimming and upper-casing leave the caller's list
    // untouched.
    for (Filter filter : filters) {
        filter.text = filter.text.trimmed();
        // Filters on out-of-range columns or with blank texts are dropped instead of excluding
        // rows.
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
        // Walking m_order keeps rows in group order, so the rows of each group stay adjacent after
        // filtering.
        for (const int row : m_order)
            if (passes(row, active))
                m_shown.push_back(row);
    }
    buildGroups();
    endResetModel();
}

void LookupRowModel::buildGroups() {
    m_grouping.build(
        int(m_shown.size()), int(m_groupColumns.size()),
        [this](int level, int a, int b) {
            // Tells whether shown positions a and b share the text of the level's column,
            // comparing exactly rather than ignoring case.
            const int column = m_groupColumns[size_t(level)];
            return m_rows->text(m_shown[size_t(a)], column) ==
                   m_rows->text(m_shown[size_t(b)], column);
        },
        [this](int level, int position) {
            return m_rows->text(m_shown[size_t(position)], m_groupColumns[size_t(level)]);
        });
}

QModelIndex LookupRowModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return {};
    // The internal id comes from RowGrouping and identifies the parent, so that parent() can
    // rebuild it.
    return createIndex(row, column, m_grouping.childId(parent.internalId(), parent.isValid(), row));
}

QModelIndex LookupRowModel::parent(const QModelIndex& child) const {
    // Without grouping the model is flat, and no index has a parent.
    if (!child.isValid() || !isGrouped())
        return {};
    int row = 0;
    quintptr id = 0;
    if (!m_grouping.parentOf(child.internalId(), row, id))
        return {};
    return createIndex(row, 0, id);
}

int LookupRowModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0)
        return 0;
    if (!isGrouped())
        return parent.isValid() ? 0 : int(m_shown.size());
    return m_grouping.childCount(parent.internalId(), parent.isValid());
}

int LookupRowModel::columnCount(const QModelIndex& parent) const {
    Q_UNUSED(parent)
    return int(m_columns.size());
}

int LookupRowModel::sourceRow(const QModelIndex& index) const {
    // Indexes from another model are rejected, since their rows and ids mean nothing here.
    if (!index.isValid() || index.model() != this)
        return -1;
    const int position =
        isGrouped() ? m_grouping.positionOf(index.internalId(), index.row()) : index.row();
    return position < 0 ? -1 : m_shown[size_t(position)];
}

QModelIndex LookupRowModel::indexOfSourceRow(int row) const {
    // A linear search through the shown rows. A row that is filtered out gives an invalid index.
    const auto found = std::find(m_shown.begin(), m_shown.end(), row);
    if (found == m_shown.end())
        return {};
    int modelRow = 0;
    quintptr id = 0;
    // locate turns the position in m_shown into the tree row and the parent id.
    m_grouping.locate(int(found - m_shown.begin()), modelRow, id);
    return createIndex(modelRow, 0, id);
}

QModelIndex LookupRowModel::firstDataIndex() const {
    // m_shown is in group order, so its first entry is the first data row in the tree.
    return m_shown.empty() ? QModelIndex() : indexOfSourceRow(m_shown.front());
}

QVariant LookupRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (isGrouped() && RowGrouping::isGroupId(index.internalId())) {
        if (index.column() != 0)
            return {};
        const RowGrouping::Group& group =
            m_grouping.group(RowGrouping::groupOf(index.internalId()));
        if (role == Qt::DisplayRole) {
            // Uses the caption of the first column showing that source: caption "City" and text
            // "Paris" give "City : Paris". Without such a column, only the text is shown.
            const int source = m_groupColumns[size_t(group.level)];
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
    // A column whose query name is iRGB (case ignored) also shows its number as a colour swatch.
    if (role == Qt::DecorationRole && source >= 0 &&
        m_rows->columnName(source).compare(QStringLiteral("iRGB"), Qt::CaseInsensitive) == 0)
        return colorOfNumber(m_rows->text(sourceRow(index), source));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // The tooltip repeats the text. A column missing from the query (source -1) shows nothing.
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
    // Group rows are enabled but not selectable, so a selection can only land on data rows.
    if (isGrouped() && RowGrouping::isGroupId(index.internalId()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace qz::controls
