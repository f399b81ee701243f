#pragma once

#include "controls/gridexport/GridShownRows.h"

#include <QFont>
#include <QRectF>
#include <vector>

class QPainter;
class QPaintDevice;

namespace qz::controls {

// The lines of a grid laid out on pages of one size: every page has the title and the column
// captions at its top and its number at its bottom; the lines follow in the order shown, one
// height each, group rows across the page, and the footer closes the last page. Columns keep the
// proportions of their widths on screen and share the page's width.
class GridPrintLayout {
public:
    // `page`: the printable area in the device's units, with (0, 0) at its top left corner.
    GridPrintLayout(const GridShownRows& rows, const QString& title, const QRectF& page,
                    const QFont& font, QPaintDevice& device);

    int pageCount() const { return m_pageCount; }
    // The first line of `page` and the line after its last.
    std::pair<int, int> linesOf(int page) const;
    // Whether the footer is on `page`.
    bool hasFooter(int page) const;
    // The columns' left edges and widths on the page.
    const std::vector<std::pair<double, double>>& columnSpans() const { return m_spans; }
    void paintPage(QPainter& painter, int page) const;

private:
    void layColumns(QPaintDevice& device);
    double paintCaptions(QPainter& painter, double top) const;
    void paintGroup(QPainter& painter, int line, double top) const;
    void paintCells(QPainter& painter, const std::vector<ShownCell>& cells, double top) const;
    void paintFooter(QPainter& painter, double top) const;
    void paintPageNumber(QPainter& painter, int page) const;
    void paintCell(QPainter& painter, const QRectF& cell, const QString& text,
                   Qt::Alignment alignment, const QColor& back, double indent = 0) const;
    QRectF cellRect(size_t column, double top) const;
    QRectF rowRect(double top) const;

    const GridShownRows& m_rows;
    QString m_title;
    QRectF m_page;
    QFont m_font;
    QFont m_bold;
    QFont m_titleFont;
    double m_lineHeight = 0;
    double m_titleHeight = 0;
    double m_numberHeight = 0;
    double m_padding = 0;
    double m_ruleWidth = 1;
    int m_linesPerPage = 1;
    int m_pageCount = 1;
    std::vector<std::pair<double, double>> m_spans;
};

} // namespace qz::controls
