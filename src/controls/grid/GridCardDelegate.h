#pragma once

#include <QStyledItemDelegate>

namespace qz::controls {

// Paints a record as a card: a line "caption: value" for each column shown, in their order, the
// captions in a column of their own.
class GridCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The model columns on a card, their captions, and the width given to the values.
    void setColumns(const QList<int>& columns, const QStringList& captions, int valueWidth);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int lineHeight(const QFontMetrics& metrics) const;
    int captionWidth(const QFontMetrics& metrics) const;

    QList<int> m_columns;
    QStringList m_captions;
    int m_valueWidth = 120;
};

} // namespace qz::controls
