/*
 * A flat or grouped item model over an IGridRows store. setRowsAndColumns and reload reset the
 * model. orderRows builds m_order, which maps model positions to source rows, from the group and
 * sort keys. groupRows then builds the RowGrouping tree, whose internal ids tell group rows from
 * data rows. index, parent and rowCount read that tree, and data and flags answer group rows with
 * captions and summaries and data rows with values. Footer texts are cached per column;
 * m_position, the inverse of m_order, is rebuilt on demand by indexOfSourceRow.
 */
#include "controls/grid/GridDataModel.h"

#include "controls/common/ColumnPlaceholders.h"
#include "controls/grid/SummaryFormat.h"

#include <QDateTime>
#include <QFont>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace qz::controls {

namespace {

// Bool counts as a number, so booleans compare and sum as 0 and 1; data excludes Bool from right
// alignment.
bool isNumber(int type) {
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A static empty value, so valueAt can return a reference for columns without a field.
const QVariant& nullValue() {
    static const QVariant none;
    return none;
}

QString summaryCaption(TcxSummaryKind kind) {
    switch (kind) {
    case skSum:
        return QStringLiteral("合计");
    case skMin:
        return QStringLiteral("最小");
    case skMax:
        return QStringLiteral("最大");
    case skCount:
        return QStringLiteral("计数");
    case skAverage:
        return QStringLiteral("平均");
    case skCountDistinct:
        return QStringLiteral("不重复计数");
    default:
        return {};
    }
}

// A summary as its format writes it; without a format, its kind's name and the number.
QString summaryText(TcxSummaryKind kind, const QString& format, double value) {
    // Without a format: the kind's caption, an equals sign, then the number formatted with an
    // empty format.
    if (format.isEmpty())
        return summaryCaption(kind) + u'=' + formatSummaryNumber({}, value);
    return formatSummaryNumber(format, value);
}

} // namespace

int compareGridValues(const QVariant& a, const QVariant& b) {
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    // Nulls sort first: a null against a non-null gives -1, and two nulls are equal.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    // Two strings compare without case, so "abc" and "ABC" are equal and keep their input order
    // under the stable sort.
    const int type = a.typeId();
    if (type == QMetaType::QString && b.typeId() == QMetaType::QString)
        return static_cast<const QString*>(a.constData())
            ->compare(*static_cast<const QString*>(b.constData()), Qt::CaseInsensitive);
    // Mixed number types compare as doubles, so int 2 and double 2.0 give 0.
    if (isNumber(type) && isNumber(b.typeId())) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (type == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        const QDateTime& x = *static_cast<const QDateTime*>(a.constData());
        const QDateTime& y = *static_cast<const QDateTime*>(b.constData());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Other pairs fall back to QVariant::compare; an unordered result counts as equal.
    return QVariant::compare(a, b) == QPartialOrdering::Less      ? -1
           : QVariant::compare(a, b) == QPartialOrdering::Greater ? 1
                                                                  : 0;
}

GridDataModel::GridDataModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void GridDataModel::setRowsAndColumns(const IGridRows* rows, QList<GridModelColumn> columns) {
    m_rows = rows;
    m_columns = std::move(columns);
    // The store is held, not owned; the reset invalidates every index.
    reload();
}

void GridDataModel::setRequired(const QList<bool>& required, const QColor& text,
                                const QColor& back) {
    for (int i = 0; i < m_columns.size(); ++i) {
        // QList::value gives false past the end of required, so columns without an entry are not
        // required.
        m_columns[i].required = required.value(i);
        m_columns[i].requiredText = text;
        m_columns[i].requiredBack = back;
    }
    // Only the horizontal header data change; the rows are not reset.
    if (!m_columns.isEmpty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void GridDataModel::reload() {
    beginResetModel();
    // The caches are cleared and the order rebuilt inside the reset, so no view reads old
    // positions.
    m_footers.clear();
    m_position.clear();
    orderRows();
    endResetModel();
}

void GridDataModel::rowChanged(int row) {
    // A changed row can change any footer summary, so the whole cache goes. The row keeps its
    // position even if its sort or group values changed, until the next reload.
    m_footers.clear();
    const QModelIndex first = indexOfSourceRow(row, 0);
    // Invalid for a row out of range, in which case nothing is signalled.
    if (first.isValid())
        Q_EMIT dataChanged(first, first.siblingAtColumn(int(m_columns.size()) - 1));
}

const QVariant& GridDataModel::valueAt(int position, int field) const {
    // A negative field marks a column without data; its value is always null.
    return field < 0 ? nullValue() : m_rows->value(rowAt(position), field);
}

// Group columns first (by group index), then the sorted columns in column order; stable, so
// that equal rows keep the order they came in.
void GridDataModel::orderRows() {
    m_order.clear();
    m_grouping.clear();
    m_groupColumns.clear();
    const int count = m_rows ? m_rows->count() : 0;
    std::vector<int> grouped;
    // Only columns with both a group index and a field are grouped; the stable sort keeps column
    // order for equal group indexes.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].groupIndex >= 0 && m_columns[i].field >= 0)
            grouped.push_back(i);
    std::stable_sort(grouped.begin(), grouped.end(), [this](int a, int b) {
        return m_columns[a].groupIndex < m_columns[b].groupIndex;
    });
    std::vector<SortKey> keys;
    std::vector<SortKey> groupKeys;
    for (const int column : grouped) {
        // Group keys carry their column, so group captions use its shownText; only soDescending
        // counts as descending.
        groupKeys.push_back({m_columns[column].field, m_columns[column].sortOrder == soDescending,
                             &m_columns[column]});
        m_groupColumns.push_back(column);
    }
    // Group keys lead the sort, so each group's rows are contiguous, as groupRows needs.
    keys = groupKeys;
    // Grouped columns are skipped here, so they are not sorted twice.
    for (const GridModelColumn& column : std::as_const(m_columns))
        if (column.sortOrder != soNone && column.groupIndex < 0 && column.field >= 0)
            keys.push_back({column.field, column.sortOrder == soDescending});
    // With no key, m_order stays empty, and indexOfSourceRow then uses a source row as its own
    // position.
    if (keys.empty() || count == 0)
        return;
    m_order.resize(size_t(count));
    std::iota(m_order.begin(), m_order.end(), 0);
    // The values of each key column, gathered once: the comparisons then read no row store.
    std::vector<std::vector<const QVariant*>> values(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        values[k].resize(size_t(count));
        for (int row = 0; row < count; ++row)
            values[k][size_t(row)] = &m_rows->value(row, keys[k].field);
    }
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int order = compareGridValues(*values[k][size_t(a)], *values[k][size_t(b)]);
            // The first key that differs decides, and descending flips only that key. Example:
            // with A ascending and B descending, rows with equal A come larger B first.
            if (order != 0)
                return keys[k].descending ? order > 0 : order < 0;
        }
        return false;
    });
    groupRows(groupKeys);
}

void GridDataModel::groupRows(const std::vector<SortKey>& groupKeys) {
    if (groupKeys.empty())
        return;
    // build gets the row count, the number of levels, whether two positions share a level's value,
    // and the caption text of a level's value at a position.
    m_grouping.build(
        int(m_order.size()), int(groupKeys.size()),
        [&](int level, int a, int b) {
            const int field = groupKeys[size_t(level)].field;
            return compareGridValues(valueAt(a, field), valueAt(b, field)) == 0;
        },
        [&](int level, int position) {
            const SortKey& key = groupKeys[size_t(level)];
            return key.column->shownText(valueAt(position, key.field));
        });
}

int GridDataModel::sourceRow(const QModelIndex& index) const {
    // An index of another model gives -1, as does any negative position from positionOf.
    if (!index.isValid() || index.model() != this)
        return -1;
    const int position = m_grouping.isGrouped()
                             ? m_grouping.positionOf(index.internalId(), index.row())
                             : index.row();
    return position < 0 ? -1 : rowAt(position);
}

QModelIndex GridDataModel::indexOfSourceRow(int row, int column) const {
    const int count = m_rows ? m_rows->count() : 0;
    if (row < 0 || row >= count)
        return {};
    int position = row;
    if (!m_order.empty()) {
        // The inverse of m_order, rebuilt when its size differs; reload clears it, so a new order
        // of the same size is still rebuilt. Example: m_order [2,0,1] gives m_position [1,2,0].
        if (m_position.size() != m_order.size()) {
            m_position.assign(m_order.size(), 0);
            for (int at = 0; at < int(m_order.size()); ++at)
                m_position[size_t(m_order[size_t(at)])] = at;
        }
        position = m_position[size_t(row)];
    }
    int modelRow = position;
    quintptr id = 0;
    // locate may replace modelRow and id with the row under its group and that group's id;
    // otherwise they keep the position and 0 set above.
    m_grouping.locate(position, modelRow, id);
    return createIndex(modelRow, column, id);
}

double GridDataModel::summaryValue(TcxSummaryKind kind, int field, int first, int count) const {
    // Count is the size of the range, nulls included; every other kind skips null values.
    if (kind == skCount)
        return count;
    double total = 0;
    double extreme = 0;
    int numbers = 0;
    QSet<QString> distinct;
    for (int position = first; position < first + count; ++position) {
        const QVariant& value = valueAt(position, field);
        if (value.isNull())
            continue;
        if (kind == skCountDistinct) {
            // Distinct values are counted by their columnValueText, so values with the same text
            // count once.
            distinct.insert(columnValueText(value));
            continue;
        }
        const double number = value.toDouble();
        // The first number seeds the extreme, so an all-negative range still gets its true
        // maximum. With no numbers, min, max and average give 0. Example: 3, null and 7 give sum
        // 10, average 5 and count 3.
        if (numbers == 0 || (kind == skMin && number < extreme) ||
            (kind == skMax && number > extreme))
            extreme = number;
        total += number;
        ++numbers;
    }
    switch (kind) {
    case skSum:
        return total;
    case skMin:
    case skMax:
        return extreme;
    case skAverage:
        return numbers ? total / numbers : 0;
    case skCountDistinct:
        return double(distinct.size());
    default:
        return 0;
    }
}

QString GridDataModel::footerText(int column) const {
    if (column < 0 || column >= m_columns.size() || m_columns[column].footerKind == skNone ||
        !m_rows)
        return {};
    // A cached text is reused until reload or rowChanged clears the cache.
    if (const auto cached = m_footers.constFind(column); cached != m_footers.cend())
        return *cached;
    const GridModelColumn& shown = m_columns[column];
    // The footer summarises every row of the store, from position 0 on.
    const QString text =
        summaryText(shown.footerKind, shown.footerFormat,
                    summaryValue(shown.footerKind, shown.field, 0, m_rows->count()));
    m_footers.insert(column, text);
    return text;
}

// "Caption : value", then the group summaries of the columns that have one.
QString GridDataModel::groupText(int groupId) const {
    const RowGrouping::Group& group = m_grouping.group(groupId);
    // group.level indexes m_groupColumns, which orderRows fills in group order, so level 0 is the
    // first group column.
    const GridModelColumn& column = m_columns[m_groupColumns[size_t(group.level)]];
    QString text = QStringLiteral("%1 : %2").arg(column.caption, group.text);
    QStringList summaries;
    // A count summary needs no field; the other kinds do. Each summary covers the group's
    // positions from first to first+count-1.
    for (const GridModelColumn& other : m_columns)
        if (other.groupKind != skNone && (other.field >= 0 || other.groupKind == skCount))
            summaries << summaryText(
                other.groupKind, other.groupFormat,
                summaryValue(other.groupKind, other.field, group.first, group.count));
    if (!summaries.isEmpty())
        text += QStringLiteral(" (%1)").arg(summaries.join(QStringLiteral(", ")));
    return text;
}

QModelIndex GridDataModel::index(int row, int column, const QModelIndex& parent) const {
    // Out-of-range rows and columns give an invalid index, so views never reach past the tree.
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return {};
    // The internal id comes from the grouping and tells group rows from data rows for data and
    // flags.
    return createIndex(row, column, m_grouping.childId(parent.internalId(), parent.isValid(), row));
}

QModelIndex GridDataModel::parent(const QModelIndex& child) const {
    // Ungrouped, the model is a flat table with no parents.
    if (!child.isValid() || !m_grouping.isGrouped())
        return {};
    int row = 0;
    quintptr id = 0;
    if (!m_grouping.parentOf(child.internalId(), row, id))
        return {};
    return createIndex(row, 0, id);
}

int GridDataModel::rowCount(const QModelIndex& parent) const {
    if (!m_rows)
        return 0;
    // Only column 0 can have children.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    // Flat: the root has all rows and no row has children.
    if (!m_grouping.isGrouped())
        return parent.isValid() ? 0 : m_rows->count();
    return m_grouping.childCount(parent.internalId(), parent.isValid());
}

int GridDataModel::columnCount(const QModelIndex& parent) const {
    Q_UNUSED(parent)
    return int(m_columns.size());
}

QVariant GridDataModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_rows)
        return {};
    // A group row shows only in column 0: bold, with its own colours if set.
    if (m_grouping.isGrouped() && RowGrouping::isGroupId(index.internalId())) {
        if (index.column() != 0)
            return {};
        if (role == Qt::DisplayRole)
            return groupText(RowGrouping::groupOf(index.internalId()));
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if (role == Qt::BackgroundRole && m_groupBack.isValid())
            return m_groupBack;
        if (role == Qt::ForegroundRole && m_groupText.isValid())
            return m_groupText;
        return {};
    }
    const int field = m_columns[index.column()].field;
    const int row = sourceRow(index);
    if (field < 0 || row < 0)
        return {};
    const QVariant& value = m_rows->value(row, field);
    if (const IColumnKind* kind = m_columns[index.column()].liveKind()) {
        // The kind's value for a role wins; an invalid one falls back to the defaults below.
        QVariant shown = kind->cellData(value, role);
        if (shown.isValid())
            return shown;
    }
    switch (role) {
    case Qt::DisplayRole:
        return columnValueText(value);
    case Qt::BackgroundRole: {
        if (m_cellBackground) {
            // The callback can colour a row and field itself; an invalid colour falls back to the
            // alternating row colours.
            const QColor chosen = m_cellBackground(*m_rows, row, field);
            if (chosen.isValid())
                return chosen;
        }
        // Parity uses the row under the parent, so in a grouped view it counts within each group.
        const QColor& back = index.row() % 2 == 0 ? m_evenBack : m_oddBack;
        return back.isValid() ? QVariant(back) : QVariant();
    }
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        // Numbers other than Bool are right-aligned.
        return isNumber(value.typeId()) && value.typeId() != QMetaType::Bool
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant();
    default:
        return {};
    }
}

QVariant GridDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const GridModelColumn& column = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.caption;
    case Qt::ForegroundRole:
        // A required column's caption defaults to red text when no colour is given.
        return column.required
                   ? QVariant(column.requiredText.isValid() ? column.requiredText : QColor(Qt::red))
                   : QVariant();
    case Qt::BackgroundRole:
        return column.required && column.requiredBack.isValid() ? QVariant(column.requiredBack)
                                                                : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags GridDataModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Group rows are enabled but neither selectable nor editable.
    if (m_grouping.isGrouped() && RowGrouping::isGroupId(index.internalId()))
        return Qt::ItemIsEnabled;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // A cell is editable only while the model is and only if its column has a field.
    const bool editable = m_editable && m_columns[index.column()].field >= 0;
    return editable ? flags | Qt::ItemIsEditable : flags;
}

void GridDataModel::setGroupLook(const QColor& back, const QColor& text) {
    m_groupBack = back;
    m_groupText = text;
    // The look only shows on group rows, so views are told only when grouped.
    if (m_grouping.isGrouped())
        Q_EMIT layoutChanged();
}

void GridDataModel::setRowColours(const QColor& even, const QColor& odd) {
    m_evenBack = even;
    m_oddBack = odd;
    // Covers the top-level rows only; when grouped, rowCount() counts the groups.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::BackgroundRole});
}

QString GridModelColumn::shownText(const QVariant& value) const {
    // The same order as data: the kind's display text first, else columnValueText.
    if (const IColumnKind* shownBy = liveKind()) {
        const QVariant shown = shownBy->cellData(value, Qt::DisplayRole);
        if (shown.isValid())
            return shown.toString();
    }
    return columnValueText(value);
}

} // namespace qz::controls
