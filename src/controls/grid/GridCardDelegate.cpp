/*
 * Paints each record as a card and sizes it. setColumns fixes which model columns a card shows,
 * their captions and the value width, then signals that sizes changed. sizeHint and paint measure
 * the lines and the caption column from the option's font metrics alone. So sizeHint ignores the
 * index, and every card drawn with one font gets the same size.
 */
#include "controls/grid/GridCardDelegate.h"

#include <QPainter>

namespace qz::controls {

namespace {

// Space in pixels between the card's frame and its lines on each side; sizeHint counts it twice in
// each dimension.
constexpr int Padding = 6;

} // namespace

void GridCardDelegate::setColumns(const QList<int>& columns, const QStringList& captions,
                                  int valueWidth) {
    m_columns = columns;
    m_captions = captions;
    m_valueWidth = valueWidth;
    // The empty index names no single record, since a new column list changes every card's size at
    // once.
    Q_EMIT sizeHintChanged({});
}

int GridCardDelegate::lineHeight(const QFontMetrics& metrics) const {
    // Four pixels of spacing over the font height; a 16-pixel font gives 20-pixel lines.
    return metrics.height() + 4;
}

int GridCardDelegate::captionWidth(const QFontMetrics& metrics) const {
    // Width of the widest caption with its full-width colon, so every value starts at the same x;
    // zero when there are no captions.
    int width = 0;
    for (const QString& caption : m_captions)
        width = std::max(width, metrics.horizontalAdvance(caption + QStringLiteral("：")));
    return width;
}

QSize GridCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics& metrics = option.fontMetrics;
    // A card with no columns still gets one line, so it never shrinks to bare padding. Example:
    // three columns with 20-pixel lines and 6 padding give 3*20+12 = 72 pixels of height.
    const int lines = std::max(int(m_columns.size()), 1);
    return {captionWidth(metrics) + m_valueWidth + 2 * Padding,
            lines * lineHeight(metrics) + 2 * Padding};
}

// The card's frame shows whether it is selected and whether it is the current one.
void GridCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // One pixel inside the item rect on every side, leaving a gap between neighbouring cards.
    const QRect card = option.rect.adjusted(1, 1, -1, -1);
    painter->save();
    const QVariant rowColour = index.data(Qt::BackgroundRole); // even and odd rows' colours
    // Selection wins over the model's row colour, which in turn wins over the palette's base
    // colour.
    painter->fillRect(card, selected              ? palette.color(QPalette::Highlight).lighter(180)
                            : rowColour.isValid() ? rowColour.value<QColor>()
                                                  : palette.color(QPalette::Base));
    // The current card gets a two-pixel frame, the others one pixel.
    painter->setPen(
        QPen(selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Mid),
             option.state.testFlag(QStyle::State_HasFocus) ? 2 : 1));
    // A drawn rectangle reaches one pixel further right and down than its rect, so it is shrunk by
    // one to stay on the card.
    painter->drawRect(card.adjusted(0, 0, -1, -1));
    const QFontMetrics& metrics = option.fontMetrics;
    const int captions = captionWidth(metrics);
    const int height = lineHeight(metrics);
    QRect line(card.left() + Padding, card.top() + Padding, card.width() - 2 * Padding, height);
    // Each pass moves the line down one line height. m_captions is indexed in step with m_columns,
    // so setColumns needs two lists of equal length.
    for (qsizetype i = 0; i < m_columns.size(); ++i, line.translate(0, height)) {
        // The caption takes the line's left part, cut to the caption width; the value rect below
        // takes the rest of the line.
        const QRect caption = line.adjusted(0, 0, captions - line.width(), 0);
        const QRect value = line.adjusted(captions, 0, 0, 0);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                          m_captions[i] + QStringLiteral("："));
        painter->setPen(palette.color(QPalette::Text));
        // The field is read from the same row in the shown column, so one index per record paints
        // all of its lines.
        const QString text = index.siblingAtColumn(m_columns[i]).data().toString();
        painter->drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text, Qt::ElideRight, value.width()));
    }
    painter->restore();
}

} // namespace qz::controls
