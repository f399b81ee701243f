#pragma once

#include <QObject>
#include <QPointer>

class QTableView;

namespace qz::controls {

class GridDataModel;

// The first columns of a table kept in place while the table scrolls sideways: a second table
// laid over the left part of the first, showing only those columns, sharing its model, its
// selection and its row positions, and painting cells as the columns' kinds show them.
class FrozenColumns : public QObject {
    Q_OBJECT

public:
    FrozenColumns(QTableView& table, const GridDataModel& model);

    // Freezes the first `count` columns in the order shown; 0 frees them.
    void setCount(int count);
    int count() const { return m_count; }
    // The overlay; null while no column is frozen.
    QTableView* overlay() const { return m_count > 0 ? m_frozen.data() : nullptr; }
    // The table's model, columns or sizes changed.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QTableView& m_table;
    const GridDataModel& m_model;
    QPointer<QTableView> m_frozen;
    int m_count = 0;
};

} // namespace qz::controls
