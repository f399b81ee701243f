#pragma once

#include <QTreeView>
#include <QWidget>

class QLabel;

namespace qz::controls {

class GridDataModel;

// The footer under a grid: each visible column's summary under its header section.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    GridFooter(QTreeView* view, GridDataModel* model, QWidget* parent);
    QSize sizeHint() const override;
    QString textOf(int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTreeView* m_view;
    GridDataModel* m_model;
};

// The display area of a table view: the group-by box, the rows (a tree view, so that group rows
// open and close) and the footer.
class GridTableSite : public QWidget {
    Q_OBJECT

public:
    GridTableSite(GridDataModel* model, QWidget* parent);

    QTreeView* treeView() const { return m_view; }
    GridFooter* footer() const { return m_footer; }
    QLabel* groupByBox() const { return m_groupBox; }
    // Shows the group-by box and the footer as the view's options say, the group-by box naming
    // the grouped columns.
    void showOptions(bool groupByBox, bool footer, const QStringList& groupedCaptions);
    // After the rows were read again: group rows span the grid and open.
    void rowsReloaded();

private:
    GridDataModel* m_model;
    QLabel* m_groupBox;
    QTreeView* m_view;
    GridFooter* m_footer;
};

} // namespace qz::controls
