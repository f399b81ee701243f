#pragma once

#include <QVariant>

class QWidget;

namespace qz::controls {

// How a view edits its cells in place (a vetGrid view over a dataset): the editor of a cell,
// values handed over, and the keys that undo, cancel and append.
class IInPlaceEditing {
public:
    virtual ~IInPlaceEditing() = default;

    // The editor of model column `column` in the focused row, a child of `parent`; null when
    // the cell is not edited in place now.
    virtual QWidget* createEditor(int column, QWidget* parent) = 0;
    // The value of an editor that does not write its field itself.
    virtual void write(int column, const QVariant& value) = 0;
    // The value of model column `column` in the focused row.
    virtual QVariant value(int column) const = 0;
    // Esc in the editor: the field gets back the value it had when the editor opened, and a
    // record that was not being edited before is left again.
    virtual void revert() = 0;
    // Esc outside an editor: the record's changes are given up; false when there were none.
    virtual bool cancelRecord() = 0;
    // A new row appended in the view; false when the view appends none now.
    virtual bool appendRow() = 0;

protected:
    IInPlaceEditing() = default;
    IInPlaceEditing(const IInPlaceEditing&) = default;
    IInPlaceEditing& operator=(const IInPlaceEditing&) = default;
};

} // namespace qz::controls
