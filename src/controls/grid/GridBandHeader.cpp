/*
 * Draws a header whose height is the band caption rows plus the record's lines, each one line
 * height tall. Each section repaints every band caption and column caption that crosses its
 * rectangle. These are shifted into the section's coordinates and clipped to it, so that captions
 * spanning several sections join up. Band boxes come from the shared layout's placeBands and
 * column boxes from its placeColumns, both recomputed on every paint. Changes to the line height
 * or the layout update the geometry and repaint the header.
 */
#include "controls/grid/GridBandHeader.h"

#include "controls/grid/GridBandLayout.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace qz::controls {

GridBandHeader::GridBandHeader(const GridBandLayout& layout, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_layout(layout) {
    // A band's caption and its lower lines span several sections: all of them are painted anew.
    connect(this, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
}

void GridBandHeader::setLineHeight(int height) {
    m_lineHeight = height;
    // sizeHint multiplies by the line height, so a new height needs the same geometry update as a
    // layout change.
    layoutChanged();
}

void GridBandHeader::layoutChanged() {
    updateGeometry();
    Q_EMIT geometriesChanged(); // the view makes room for the new height
    viewport()->update();
}

void GridBandHeader::setBandLook(const QColor& background, const QColor& text, const QFont& font) {
    m_bandBackground = background;
    m_bandText = text;
    m_bandFont = font;
    m_bandFontSet = true;
    viewport()->update();
}

QSize GridBandHeader::sizeHint() const {
    QSize hint = QHeaderView::sizeHint();
    hint.setHeight((m_layout.captionRows() + m_layout.lines()) * m_lineHeight);
    return hint;
}

// Everything over the section's width: the parts of the band captions and of the column captions
// that lie there, each drawn whole and cut to the section, so that the pieces meet.
void GridBandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // shift maps header coordinates onto the rect the view asks for. It is 0 when the two agree;
    // otherwise it moves every box by the same amount.
    const int shift = rect.left() - sectionViewportPosition(logicalIndex);
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, palette().button());
    paintBands(painter, rect, shift);
    paintColumns(painter, rect, logicalIndex, shift);
    painter->restore();
}

void GridBandHeader::paintBands(QPainter* painter, const QRect& rect, int shift) const {
    painter->save();
    if (m_bandFontSet)
        painter->setFont(m_bandFont);
    for (const GridBandLayout::PlacedBand& band : m_layout.placeBands(*this)) {
        // With a line height of 20, a band at level 1 that covers 2 levels spans from 20 to 60
        // pixels below the rect's top.
        const QRect box(band.left + shift, rect.top() + band.level * m_lineHeight,
                        band.right - band.left, band.levels * m_lineHeight);
        if (!box.intersects(rect))
            continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = box;
        option.text = band.caption;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        option.section = 0;
        if (m_bandBackground.isValid())
            option.palette.setColor(QPalette::Button, m_bandBackground);
        if (m_bandText.isValid())
            option.palette.setColor(QPalette::ButtonText, m_bandText);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }
    painter->restore();
}

void GridBandHeader::paintColumns(QPainter* painter, const QRect& rect, int logicalIndex,
                                  int shift) const {
    const int band = m_layout.bandOfSection(logicalIndex);
    const int top = rect.top() + m_layout.captionRows() * m_lineHeight;
    for (const GridBandLayout::PlacedColumn& column : m_layout.placeColumns(*this)) {
        // Only the columns of this section's band are drawn; a section with no band gets -1, which
        // matches no placed column.
        if (column.band != band)
            continue;
        const QRect box(column.left + shift, top + column.line * m_lineHeight,
                        column.right - column.left, column.lineCount * m_lineHeight);
        if (box.intersects(rect))
            QHeaderView::paintSection(painter, box, column.column);
    }
}

} // namespace qz::controls
