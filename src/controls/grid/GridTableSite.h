#pragma once

#include <QTableView>
#include <QTreeView>
#include <QWidget>

class QHeaderView;
class QLabel;

namespace qz::controls {

class FrozenColumns;
class HeaderGroupDrag;
class GridDataModel;
class IInPlaceEditing;
class GridTableSite;

// The footer under a grid: each visible column's summary under its header section.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    GridFooter(GridTableSite* site, GridDataModel* model);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GridTableSite* m_site;
    GridDataModel* m_model;
};

// The display area of a table view: the group-by box, the rows and the footer. Flat rows show in
// a table view, which reads only the rows it paints; grouped rows in a tree view, whose group rows
// open and close. Both share the model; the one in use is rowView(). Other kinds of views show
// their rows otherwise (see GridBandedSite, GridCardSite).
class GridTableSite : public QWidget {
    Q_OBJECT

public:
    GridTableSite(GridDataModel* model, QWidget* parent);

    virtual QAbstractItemView* rowView() const;
    QHeaderView* header() const;
    QTableView* tableView() const { return m_table; }
    QTreeView* treeView() const { return m_tree; }
    GridFooter* footer() const { return m_footer; }
    QLabel* groupByBox() const { return m_groupBox; }

    void setColumnHidden(int column, bool hidden);
    bool isColumnHidden(int column) const;
    void setColumnWidth(int column, int width);
    void setMultiSelect(bool multiSelect);
    // Keeps the first `count` columns of flat rows in place while the rows scroll sideways.
    void setFrozenColumns(int count);
    int frozenColumns() const;
    // Both views paint their cells as the columns' kinds show them and edit them through
    // `editing` (null: they edit nothing in place; not owned).
    virtual void setCellEditing(IInPlaceEditing* editing);
    // The data row after or before `index` in the order shown (group rows skipped over).
    QModelIndex neighbour(const QModelIndex& index, int step) const;
    // Shows the group-by box and the footer as the view's options say, the group-by box naming
    // the grouped columns.
    void showOptions(bool groupByBox, bool footer, const QStringList& groupedCaptions);
    // The table or the tree as the rows are grouped or not; group rows span the grid and open
    // once after the rows were read again.
    virtual void rowsReloaded();

Q_SIGNALS:
    // The current row of the view in use changed.
    void currentRowChanged(const QModelIndex& current);
    // A header section was resized by the user or the view.
    void sectionResized(int column, int size);
    // The user dragged column `column` into the group-by box.
    void groupRequested(int column);

protected:
    GridDataModel* model() const { return m_model; }
    // Puts these headers in place of the table's and the tree's own.
    void useHeaders(QHeaderView* tableHeader, QHeaderView* treeHeader);

private:
    template <class View> void setUp(View* view);
    void setUpHeader(QHeaderView* header, QAbstractItemView* view);
    void attach(QAbstractItemView* view);

    GridDataModel* m_model;
    QLabel* m_groupBox;
    QTableView* m_table;
    QTreeView* m_tree;
    GridFooter* m_footer;
    FrozenColumns* m_frozen;
    HeaderGroupDrag* m_groupDrag = nullptr;
    bool m_groupsShown = false;
};

} // namespace qz::controls
