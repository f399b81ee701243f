#pragma once

#include "controls/grid/IGridRows.h"

#include <QPointer>

namespace qz::data {
class TgwxDataSet;
}

namespace qz::controls {

// The visible rows of a dataset's row cache, in record order, read in place.
class DataSetRows : public IGridRows {
public:
    void setDataSet(data::TgwxDataSet* dataSet) { m_set = dataSet; }
    data::TgwxDataSet* dataSet() const { return m_set; }

    int count() const override;
    int fieldOf(const QString& name) const override;
    const QVariant& value(int row, int field) const override;

    // Identifies the rows now: it changes when the dataset opens again or rows come or go.
    QPair<const void*, quint64> stamp() const;
    // The row of the dataset's current record; -1 without one.
    int currentRow() const;
    // Makes `row` the dataset's current record; false when it could not move there.
    bool moveTo(int row) const;

private:
    QPointer<data::TgwxDataSet> m_set;
};

} // namespace qz::controls
