#pragma once

#include <QHeaderView>

namespace qz::controls {

class GridBandLayout;

// The header of a banded view: the band captions on top, each over its columns, and under them
// the column captions on the lines the columns take. Sections are the columns of the bands'
// first lines; the captions of the lines below are painted inside them.
class GridBandHeader : public QHeaderView {
    Q_OBJECT

public:
    // `layout` is the site's and outlives the header.
    GridBandHeader(const GridBandLayout& layout, QWidget* parent);

    // The height of a caption row and of a column line.
    void setLineHeight(int height);
    int lineHeight() const { return m_lineHeight; }
    // The layout changed: the height and everything painted follow it.
    void layoutChanged();
    // The colours and font of the band captions; invalid colours leave the header's own.
    void setBandLook(const QColor& background, const QColor& text, const QFont& font);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void paintBands(QPainter* painter, const QRect& rect, int shift) const;
    void paintColumns(QPainter* painter, const QRect& rect, int logicalIndex, int shift) const;

    const GridBandLayout& m_layout;
    int m_lineHeight = 20;
    QColor m_bandBackground;
    QColor m_bandText;
    QFont m_bandFont;
    bool m_bandFontSet = false;
};

} // namespace qz::controls
