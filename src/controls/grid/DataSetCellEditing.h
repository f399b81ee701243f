#pragma once

#include "controls/grid/IInPlaceEditing.h"
#include "data/dataset/TgwxDataSet.h"

#include <QPointer>

namespace qz::controls {

class TgwxGridDBTableView;

// In-place editing of a data-aware view that edits in the grid (vetGrid): a cell's editor is the
// in-place editor its column's kind names, bound to the column's field of the dataset's current
// record, so that it writes the field as any data-aware editor does. Leaving the row saves the
// record through the dataset; Esc in the editor puts the field's old value back.
class DataSetCellEditing : public IInPlaceEditing {
public:
    explicit DataSetCellEditing(TgwxGridDBTableView& view)
        : m_view(view) {}

    QWidget* createEditor(int column, QWidget* parent) override;
    void write(int column, const QVariant& value) override;
    QVariant value(int column) const override;
    void revert() override;
    bool cancelRecord() override;
    bool appendRow() override;

private:
    // The field of model column `column`; empty for none.
    QString fieldOf(int column) const;
    data::TgwxDataSet* editableDataSet() const;

    TgwxGridDBTableView& m_view;
    QString m_field;
    QVariant m_before;
    data::TgwxDataSet::State m_stateBefore = data::TgwxDataSet::dsBrowse;
};

} // namespace qz::controls
