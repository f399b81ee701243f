#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace qz::controls {

class GridDataModel;
class IInPlaceEditing;

// Paints the cells of a grid view as their column's kind shows them and runs the in-place
// editors: Enter on a cell opens its editor, Enter in the editor takes the value and closes it,
// Esc in the editor puts the old value back, Esc outside gives up the record's changes, Insert
// (and Down on the last row) appends a row where the view allows it.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // `editing` may be null (a view that edits nothing in place); neither is owned.
    GridCellDelegate(const GridDataModel& model, IInPlaceEditing* editing, QObject* parent);

    // Takes the keys of `view` that open editors, cancel and append.
    void watch(QAbstractItemView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editorKey(QWidget& editor, int key);
    bool viewKey(QAbstractItemView& view, int key);

    const GridDataModel& m_model;
    IInPlaceEditing* m_editing;
    mutable QPointer<QWidget> m_editor; // the open editor; null when none is
};

} // namespace qz::controls
