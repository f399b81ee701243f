#pragma once

#include "controls/common/ControlTypes.h"
#include "controls/common/RowGrouping.h"
#include "controls/grid/IColumnKind.h"
#include "controls/grid/IGridRows.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <functional>
#include <vector>

namespace qz::controls {

// What the model needs of a grid column.
struct GridModelColumn {
    int field = -1; // field of the rows; -1 shows nothing
    QString caption;
    int groupIndex = -1;
    TcxDataSortOrder sortOrder = soNone;
    TcxSummaryKind footerKind = skNone;
    QString footerFormat;
    TcxSummaryKind groupKind = skNone;
    QString groupFormat;
    // The header of a required column ("NotNullHeader" style); invalid colours: the usual ones.
    bool required = false;
    QColor requiredText;
    QColor requiredBack;
    // How the column's editor kind shows its values; null: as they are. `kindObject` guards it.
    const IColumnKind* kind = nullptr;
    QPointer<QObject> kindObject;

    const IColumnKind* liveKind() const { return kindObject ? kind : nullptr; }
    // The text a cell of the column shows for `value`.
    QString shownText(const QVariant& value) const;
};

// The rows of a grid view as Qt views show them, read in place from IGridRows (a dataset's row
// cache holds them; nothing is copied): sorted by the columns with a sort order, grouped by the
// columns with a group index (group rows "Caption : value" with their group summaries), and the
// footer summaries. Without sorting or grouping the rows are shown in their own order and the
// model keeps no list of them; with either it keeps one position per row, and the reverse map
// only once a row is looked up.
class GridDataModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit GridDataModel(QObject* parent = nullptr);

    // `rows` is not owned; null shows nothing. Reads the rows again through `columns`.
    void setRowsAndColumns(const IGridRows* rows, QList<GridModelColumn> columns);
    // Marks the required columns' headers (by model column).
    void setRequired(const QList<bool>& required, const QColor& text, const QColor& back);
    const QList<GridModelColumn>& columns() const { return m_columns; }
    const IGridRows* rows() const { return m_rows; }
    // The colours of group rows; invalid colours: the view's own.
    void setGroupLook(const QColor& back, const QColor& text);
    // The backgrounds of even rows (the first, the third, ...) and odd rows; invalid: the view's.
    void setRowColours(const QColor& even, const QColor& odd);
    // A background chosen per data cell (source row, field of the rows) ahead of the row
    // colours; an invalid colour leaves the usual one. Null: none.
    using CellBackground = std::function<QColor(const IGridRows& rows, int row, int field)>;
    void setCellBackground(CellBackground background) { m_cellBackground = std::move(background); }
    // Whether the cells of bound columns can be edited in place.
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    // The rows or their number changed: orders and groups them again.
    void reload();
    // A value of source row `row` changed.
    void rowChanged(int row);

    bool isGrouped() const { return m_grouping.isGrouped(); }
    // The row of the rows behind `index`; -1 for a group row.
    int sourceRow(const QModelIndex& index) const;
    QModelIndex indexOfSourceRow(int row, int column = 0) const;
    // The footer summary of `column` as its format writes it; empty without one.
    QString footerText(int column) const;
    double summaryValue(TcxSummaryKind kind, int field, int first, int count) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct SortKey {
        int field;
        bool descending;
        const GridModelColumn* column = nullptr;
    };
    int rowAt(int position) const { return m_order.empty() ? position : m_order[size_t(position)]; }
    void orderRows();
    void groupRows(const std::vector<SortKey>& groupKeys);
    QString groupText(int groupId) const;
    const QVariant& valueAt(int position, int field) const;

    const IGridRows* m_rows = nullptr;
    QList<GridModelColumn> m_columns;
    std::vector<int> m_order;            // positions -> rows; empty: the rows' own order
    mutable std::vector<int> m_position; // rows -> positions, made on first use
    RowGrouping m_grouping;
    std::vector<int> m_groupColumns; // model columns in group order
    mutable QHash<int, QString> m_footers;
    bool m_editable = false;
    CellBackground m_cellBackground;
    QColor m_evenBack;
    QColor m_oddBack;
    QColor m_groupBack;
    QColor m_groupText;
};

// The order of two values of a column: null first, numbers by value, texts without regard to
// case, date-times by time.
int compareGridValues(const QVariant& a, const QVariant& b);

} // namespace qz::controls
