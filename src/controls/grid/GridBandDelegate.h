#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QHeaderView;

namespace qz::controls {

class GridBandLayout;

// Paints the records of a banded view: each first-line cell paints the parts of its band's
// columns that lie over it, on all the record's lines, by way of the delegate the view had
// before, which keeps editing its cells: its editors, their events and its signals pass through.
class GridBandDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // `layout` is the site's and outlives the delegate; `header` is the view's.
    GridBandDelegate(const GridBandLayout& layout, QHeaderView* header,
                     QAbstractItemDelegate* inner, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setLineHeight(int height) { m_lineHeight = height; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintInner(QPainter* painter, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;
    bool isRecord(const QModelIndex& index) const;
    int recordLeft(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    const GridBandLayout& m_layout;
    QHeaderView* m_header;
    QPointer<QAbstractItemDelegate> m_inner;
    int m_lineHeight = 20;
};

} // namespace qz::controls
