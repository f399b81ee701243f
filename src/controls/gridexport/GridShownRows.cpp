#include "controls/gridexport/GridShownRows.h"

#include "controls/grid/GridDataModel.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/TgwxGridView.h"
#include "controls/gridexport/IGridRowWriter.h"

#include <QHeaderView>
#include <QLocale>
#include <stdexcept>

namespace qz::controls {

namespace {

// Lines between two progress reports: often enough for a responsive cancel, rarely enough to
// cost nothing.
constexpr int ProgressStep = 512;
// The width a new grid column starts with.
constexpr int NewColumnWidth = 64;

bool holdsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The decimals a number's text shows ("12.50": 2).
int decimalsOf(const QString& text) {
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

// The width a column is shown with. A header that stretches its last section over the rest of the
// view shows that one wider than its column is: it counts with what its caption needs, or the
// column's default width.
int shownWidth(const QHeaderView* header, int logical, int lastVisual) {
    if (!header->stretchLastSection() || header->visualIndex(logical) != lastVisual)
        return header->sectionSize(logical);
    return std::max(NewColumnWidth, header->sectionSizeHint(logical));
}

// The visual index of the last section shown; -1 for none.
int lastShownSection(const QHeaderView* header) {
    for (int visual = header->count() - 1; visual >= 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            return visual;
    return -1;
}

} // namespace

GridShownRows::GridShownRows(TgwxGridView& view)
    : m_model(view.model()) {
    m_resetWatch = QObject::connect(&m_model, &QAbstractItemModel::modelAboutToBeReset,
                                    [this] { m_stale = true; });
    takeColumns(view);
    if (m_model.isGrouped())
        takeGroupedLines({}, 0);
}

GridShownRows::~GridShownRows() {
    QObject::disconnect(m_resetWatch);
}

// The header's order when the view shows one (the user may have dragged sections), the columns'
// own otherwise. Hidden and grouped columns are not shown as columns.
void GridShownRows::takeColumns(TgwxGridView& view) {
    const QList<TgwxGridColumn*>& columns = view.columns();
    const int count = std::min(int(columns.size()), m_model.columnCount());
    const GridTableSite* site = view.siteIfMade();
    const QHeaderView* header = site ? site->header() : nullptr;
    if (header && header->count() != count)
        header = nullptr;
    const int lastVisual = header ? lastShownSection(header) : -1;
    for (int visual = 0; visual < count; ++visual) {
        const int logical = header ? header->logicalIndex(visual) : visual;
        const TgwxGridColumn* column = columns[logical];
        if (!column->visible() || column->groupIndex() >= 0)
            continue;
        const int width = header ? shownWidth(header, logical, lastVisual) : 0;
        m_columns.push_back(
            {logical, m_model.columns()[logical].caption, width > 0 ? width : column->width()});
    }
    if (!view.optionsView()->Footer)
        return;
    QStringList footer;
    for (const ShownColumn& shown : m_columns)
        footer << m_model.footerText(shown.modelColumn);
    if (std::any_of(footer.cbegin(), footer.cend(), [](auto& text) { return !text.isEmpty(); }))
        m_footer = footer;
}

void GridShownRows::takeGroupedLines(const QModelIndex& parent, int level) {
    const int rows = m_model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m_model.index(row, 0, parent);
        const int source = m_model.sourceRow(index);
        m_grouped.push_back({index, level, source});
        if (source < 0)
            takeGroupedLines(index, level + 1);
    }
}

int GridShownRows::lineCount() const {
    return m_model.isGrouped() ? int(m_grouped.size()) : m_model.rowCount();
}

bool GridShownRows::isGroupLine(int line) const {
    return !m_grouped.empty() && m_grouped[size_t(line)].sourceRow < 0;
}

int GridShownRows::groupLevel(int line) const {
    return m_grouped.empty() ? 0 : m_grouped[size_t(line)].level;
}

QString GridShownRows::groupText(int line) const {
    return isGroupLine(line)
               ? m_model.data(m_grouped[size_t(line)].index, Qt::DisplayRole).toString()
               : QString();
}

int GridShownRows::sourceRowOf(int line) const {
    if (!m_grouped.empty())
        return m_grouped[size_t(line)].sourceRow;
    return m_model.sourceRow(m_model.index(line, 0));
}

void GridShownRows::readCells(int line, std::vector<ShownCell>& cells) const {
    cells.resize(m_columns.size());
    const int row = sourceRowOf(line);
    for (size_t column = 0; column < m_columns.size(); ++column)
        cells[column] = row < 0 ? ShownCell() : cellOf(m_columns[column], row);
}

// A number that its kind shows as a number stays one (with the decimals shown); a number that
// the kind shows as a word (a choice, a lookup) is text.
ShownCell GridShownRows::cellOf(const ShownColumn& column, int sourceRow) const {
    const GridModelColumn& shown = m_model.columns()[column.modelColumn];
    if (shown.field < 0)
        return {};
    const QVariant& value = m_model.rows()->value(sourceRow, shown.field);
    ShownCell cell;
    cell.text = shown.shownText(value);
    if (holdsNumber(value) && !cell.text.isEmpty()) {
        cell.number = QLocale::c().toDouble(cell.text, &cell.numeric);
        if (cell.numeric)
            cell.decimals = decimalsOf(cell.text);
    }
    return cell;
}

bool GridShownRows::writeTo(IGridRowWriter& writer, const Progress& progress) const {
    writer.begin(m_columns);
    std::vector<ShownCell> cells;
    const int count = lineCount();
    for (int line = 0; line < count; ++line) {
        if (progress && line % ProgressStep == 0 && !progress(line))
            return false;
        if (m_stale)
            throw std::runtime_error("导出时表格的行已改变，请重新导出");
        if (isGroupLine(line)) {
            writer.groupRow(groupLevel(line), groupText(line));
        } else {
            readCells(line, cells);
            writer.dataRow(cells);
        }
    }
    if (!m_footer.isEmpty())
        writer.footerRow(m_footer);
    if (progress && !progress(count))
        return false;
    writer.finish();
    return true;
}

} // namespace qz::controls
