/*
 * Implements in-place cell editing against the view's dataset, active only when the view edits in
 * the grid and the dataset is open. createEditor builds the column kind's editor through the class
 * registry and binds data-aware editors to the field. It also remembers the field's value and the
 * dataset state, which revert uses to cancel or restore. write, cancelRecord and appendRow act on
 * the dataset directly, and write and appendRow absorb its std::exception failures.
 */
#include "controls/grid/DataSetCellEditing.h"

#include "controls/editors/TgwxDBEditor.h"
#include "controls/grid/IColumnKind.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "platform/db/RowCache.h"
#include "platform/rtti/ClassRegistry.h"

#include <exception>

namespace qz::controls {

namespace {

// The editor of columns whose properties name none.
const QString TextEditorClass = QStringLiteral("TgwxGridTextEdit");

} // namespace

data::TgwxDataSet* DataSetCellEditing::editableDataSet() const {
    data::TgwxDataSet* set = m_view.dataSet();
    const bool editsInGrid = m_view.ViewEditType == vetGrid;
    return editsInGrid && set && set->active() ? set : nullptr;
}

// Out-of-range columns and fields the dataset lacks both give an empty name, which every caller
// treats as no field.
QString DataSetCellEditing::fieldOf(int column) const {
    const QList<TgwxGridColumn*>& columns = m_view.columns();
    if (column < 0 || column >= columns.size())
        return {};
    const QString field = columns[column]->fieldName();
    const data::TgwxDataSet* set = m_view.dataSet();
    return set && set->hasField(field) ? field : QString();
}

QWidget* DataSetCellEditing::createEditor(int column, QWidget* parent) {
    data::TgwxDataSet* set = editableDataSet();
    const QString field = fieldOf(column);
    // An empty dataset gets no editor, since there is no record to edit.
    if (!set || field.isEmpty() || set->rowCache().recordCount() == 0)
        return nullptr;
    QObject* properties = m_view.columns()[column]->properties();
    auto* kind = qobject_cast<IColumnKind*>(properties);
    // Columns without a kind get the text editor class; a class name the registry does not know
    // gives no entry and so no editor.
    const rtti::ClassRegistry::Entry* entry = rtti::ClassRegistry::instance().find(
        kind ? kind->inPlaceEditorClassName() : TextEditorClass);
    QObject* made = entry ? entry->create(parent) : nullptr;
    auto* editor = qobject_cast<TgwxCustomEditor*>(made);
    // Anything created that is not an editor is deleted here, since nothing else holds it.
    if (!editor) {
        delete made;
        return nullptr;
    }
    // The GridView property lets the editor reach its view.
    editor->setProperty("GridView", QVariant::fromValue<QObject*>(&m_view));
    if (kind)
        kind->prepareInPlaceEditor(*editor);
    // The field, its value and the dataset state are recorded before binding, so revert can
    // restore them.
    m_field = field;
    m_before = set->fieldValue(field);
    m_stateBefore = set->state();
    if (auto* bound = qobject_cast<TgwxDBEditor*>(editor)) {
        bound->dataBinding()->setDataSource(m_view.dataController()->dataSource());
        bound->dataBinding()->setDataField(field);
    }
    // InitControl runs last, after the binding's source and field are set.
    editor->InitControl();
    return editor;
}

void DataSetCellEditing::write(int column, const QVariant& value) {
    data::TgwxDataSet* set = editableDataSet();
    const QString field = fieldOf(column);
    // An unchanged value is not written, so no edit is started for a cell the user left as it was.
    if (!set || field.isEmpty() || set->fieldValue(field) == value)
        return;
    try {
        if (!set->isEditingRow())
            set->Edit();
        set->setFieldValue(field, value);
    } catch (const std::exception&) {
        // the dataset refused the value and says why; the field keeps its own
    }
}

QVariant DataSetCellEditing::value(int column) const {
    const data::TgwxDataSet* set = m_view.dataSet();
    const QString field = fieldOf(column);
    return set && !field.isEmpty() ? set->fieldValue(field) : QVariant();
}

void DataSetCellEditing::revert() {
    data::TgwxDataSet* set = editableDataSet();
    if (!set || m_field.isEmpty() || !set->hasField(m_field))
        return;
    try {
        // If the dataset was browsing before the editor opened and is now editing, Cancel drops
        // the whole record edit. Otherwise only this field is set back, and only if it differs.
        if (m_stateBefore == data::TgwxDataSet::dsBrowse &&
            set->state() == data::TgwxDataSet::dsEdit)
            set->Cancel();
        else if (set->isEditingRow() && set->fieldValue(m_field) != m_before)
            set->setFieldValue(m_field, m_before);
    } catch (const std::exception&) {
        // nothing was changed after all
    }
}

bool DataSetCellEditing::cancelRecord() {
    data::TgwxDataSet* set = editableDataSet();
    if (!set || !set->isEditingRow())
        return false;
    set->Cancel();
    return true;
}

bool DataSetCellEditing::appendRow() {
    data::TgwxDataSet* set = editableDataSet();
    // Appending also needs the view to allow appending in the grid.
    if (!set || !m_view.appendsInGrid())
        return false;
    try {
        set->Append();
    } catch (const std::exception&) {
        return false; // the record being edited could not be saved; the dataset says why
    }
    return true;
}

} // namespace qz::controls
