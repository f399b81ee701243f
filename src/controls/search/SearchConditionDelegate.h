#pragma once

#include <QStyledItemDelegate>

namespace qz::controls {

class SearchConditionModel;

// The editors of the condition rows: drop-down lists for the conjunction, field and relation
// cells and for the values of list fields, a date editor for dates (time neither shown nor
// kept), a date-and-time editor for date-times, a line editor for any other value. The delete
// column is painted as a button.
class SearchConditionDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    SearchConditionDelegate(const SearchConditionModel& model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QWidget* valueEditor(QWidget* parent, int row) const;

    const SearchConditionModel& m_model;
};

} // namespace qz::controls
