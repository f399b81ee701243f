#pragma once

#include "controls/common/RowGrouping.h"
#include "controls/lookups/LookupRows.h"

#include <QAbstractItemModel>
#include <memory>
#include <vector>

namespace qz::controls {

// The rows of a lookup query as the pop-up grid shows them: the shown columns, the rows that
// pass the filters, and, when columns are grouped, group rows above them ("Caption : value").
// The rows are shared, never copied; filtering rebuilds only the list of shown row numbers.
class LookupRowModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct Column {
        int source = -1; // column of the rows; -1 when the query lacks it (shows nothing)
        QString caption;
        int groupIndex = -1;
    };
    // A filter on one column: rows whose text contains `text` (see setFilters).
    struct Filter {
        int column = -1;
        QString text;
        bool exact = false; // the whole text must equal (filter combo boxes)
    };

    explicit LookupRowModel(QObject* parent = nullptr);

    // Shows `rows` through `columns`; grouped columns (groupIndex >= 0) group in their index
    // order. All rows pass until filters are set.
    void setRows(std::shared_ptr<const LookupRows> rows, QList<Column> columns);
    const LookupRows& rows() const { return *m_rows; }
    const QList<Column>& columns() const { return m_columns; }

    // Keeps the rows that pass every filter with a non-blank text. A text with a character
    // outside Latin-1 is looked for in the column's text itself; any other in the pinyin
    // initials of the column's text (ASCII kept and upper-cased), so that "ZS" finds 张三.
    // Both ignore case.
    void setFilters(const QList<Filter>& filters);
    int shownRowCount() const { return int(m_shown.size()); }
    bool isGrouped() const { return !m_groupColumns.empty(); }

    // The row of the rows behind `index`; -1 for a group row or an invalid index.
    int sourceRow(const QModelIndex& index) const;
    // The index of source row `row` in column 0; invalid when the row is filtered out.
    QModelIndex indexOfSourceRow(int row) const;
    // The first data row shown (below its groups); invalid when none.
    QModelIndex firstDataIndex() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void orderForGrouping();
    bool passes(int row, const QList<Filter>& filters) const;
    void buildGroups();

    std::shared_ptr<const LookupRows> m_rows = std::make_shared<LookupRows>();
    QList<Column> m_columns;
    std::vector<int> m_groupColumns; // source columns in group order
    std::vector<int> m_order;        // all rows, in group order
    std::vector<int> m_shown;        // rows that pass, in group order
    RowGrouping m_grouping;          // groups over positions in m_shown
};

} // namespace qz::controls
