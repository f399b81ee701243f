/*
 * Lays a grid's shown lines out on pages of one printable size and paints one page at a time with
 * a QPainter. The constructor measures the fonts on the target device and derives the line, title
 * and page-number heights. From those it works out the lines per page and the page count, then
 * scales the column widths to fill the page width. paintPage draws the title, the captions, that
 * page's lines, the footer on the last page and the page number. The layout keeps a reference to
 * the rows, so they must outlive it.
 */
#include "controls/gridexport/GridPrintLayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace qz::controls {

namespace {

const QColor HeaderBack(0xE4, 0xE4, 0xE4);
const QColor GroupBack(0xF0, 0xF0, 0xF0);
const QColor RuleColour(0xA0, 0xA0, 0xA0);
// Column widths on screen are in pixels of a 96-dpi screen.
constexpr double ScreenDpi = 96.0;

} // namespace

GridPrintLayout::GridPrintLayout(const GridShownRows& rows, const QString& title,
                                 const QRectF& page, const QFont& font, QPaintDevice& device)
    : m_rows(rows)
    , m_title(title)
    , m_page(page)
    , m_font(font)
    , m_bold(font)
    , m_titleFont(font) {
    m_bold.setBold(true);
    m_titleFont.setBold(true);
    m_titleFont.setPointSizeF(font.pointSizeF() * 1.4);
    const QFontMetricsF metrics(m_font, &device);
    // Every height is rounded up to whole device units; a line is one and a half font heights, and
    // the title and page-number bands are 1.8 times their font's height.
    m_lineHeight = std::ceil(metrics.height() * 1.5);
    m_titleHeight = std::ceil(QFontMetricsF(m_titleFont, &device).height() * 1.8);
    m_numberHeight = std::ceil(metrics.height() * 1.8);
    m_padding = metrics.averageCharWidth() * 0.6;
    // A rule is 0.75 of a screen pixel scaled to the device's resolution, but never thinner than
    // one device unit; e.g. at 600 dpi it is 600 / 96 * 0.75 = 4.6875 units.
    m_ruleWidth = std::max(1.0, device.logicalDpiX() / ScreenDpi * 0.75);
    // The body is the height left after the title, the caption line and the page-number band. At
    // least one line goes on each page even when the body is smaller than a line.
    const double body = page.height() - m_titleHeight - m_lineHeight - m_numberHeight;
    m_linesPerPage = std::max(1, int(body / m_lineHeight));
    // The footer takes one line's room and can add a page; e.g. 100 lines plus a footer at 50
    // lines per page gives (101 + 49) / 50 = 3 pages.
    const int lines = rows.lineCount() + (rows.footer().isEmpty() ? 0 : 1);
    // An empty grid still gets one page, so its title and captions are printed.
    m_pageCount = std::max(1, (lines + m_linesPerPage - 1) / m_linesPerPage);
    layColumns(device);
}

void GridPrintLayout::layColumns(QPaintDevice& device) {
    // Screen widths are converted to device units, then all columns are scaled by one factor so
    // that their total equals the page width; e.g. widths of 100 and 300 on a 2000-unit page
    // become 500 and 1500. With no columns the total is 0 and the scale stays 1.
    const double toDevice = device.logicalDpiX() / ScreenDpi;
    double total = 0;
    for (const ShownColumn& column : m_rows.columns())
        total += column.width * toDevice;
    const double scale = total > 0 ? m_page.width() / total : 1.0;
    double left = 0;
    for (const ShownColumn& column : m_rows.columns()) {
        const double width = column.width * toDevice * scale;
        m_spans.emplace_back(left, width);
        left += width;
    }
}

std::pair<int, int> GridPrintLayout::linesOf(int page) const {
    const int count = m_rows.lineCount();
    // Ranges are clamped to the line count; e.g. with 100 lines at 50 per page and a footer, page
    // 2 gives (100, 100) and carries only the footer.
    const int first = std::clamp(page * m_linesPerPage, 0, count);
    return {first, std::min(first + m_linesPerPage, count)};
}

bool GridPrintLayout::hasFooter(int page) const {
    return !m_rows.footer().isEmpty() && page == m_pageCount - 1;
}

QRectF GridPrintLayout::rowRect(double top) const {
    // A group row runs from the first column's left edge to the last column's right edge, which is
    // the page width after layColumns; with no columns it has zero width.
    const double width = m_spans.empty() ? 0 : m_spans.back().first + m_spans.back().second;
    return {0, top, width, m_lineHeight};
}

void GridPrintLayout::paintPage(QPainter& painter, int page) const {
    painter.save();
    painter.setFont(m_titleFont);
    painter.drawText(QRectF(0, 0, m_page.width(), m_titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_title);
    // paintCaptions returns the top of the first line, just below the caption row.
    double top = paintCaptions(painter, m_titleHeight);
    const auto [first, last] = linesOf(page);
    std::vector<ShownCell> cells;
    for (int line = first; line < last; ++line, top += m_lineHeight) {
        if (m_rows.isGroupLine(line)) {
            paintGroup(painter, line, top);
        } else {
            m_rows.readCells(line, cells);
            paintCells(painter, cells, top);
        }
    }
    // By now top lies just below the page's last line, so the footer follows directly.
    if (hasFooter(page))
        paintFooter(painter, top);
    paintPageNumber(painter, page);
    // save and restore keep the fonts and pens set while painting from staying on the caller's
    // painter.
    painter.restore();
}

// A ruled cell on `back` (none when invalid) with its text elided to fit.
void GridPrintLayout::paintCell(QPainter& painter, const QRectF& cell, const QString& text,
                                Qt::Alignment alignment, const QColor& back, double indent) const {
    // The default QColor is invalid, and it means the cell gets no fill.
    if (back.isValid())
        painter.fillRect(cell, back);
    painter.setPen(QPen(RuleColour, m_ruleWidth));
    painter.drawRect(cell);
    painter.setPen(Qt::black);
    // The text is inset by the padding on both sides, plus the indent on the left. It is elided
    // with the painter's current font, which the caller has set, so the cut matches what is drawn.
    const QRectF inside = cell.adjusted(m_padding + indent, 0, -m_padding, 0);
    painter.drawText(inside, alignment | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, int(inside.width())));
}

QRectF GridPrintLayout::cellRect(size_t column, double top) const {
    return {m_spans[column].first, top, m_spans[column].second, m_lineHeight};
}

void GridPrintLayout::paintCells(QPainter& painter, const std::vector<ShownCell>& cells,
                                 double top) const {
    painter.setFont(m_font);
    // Both bounds are checked: a row with fewer cells than columns leaves the remaining columns
    // unpainted, and extra cells are ignored.
    for (size_t column = 0; column < cells.size() && column < m_spans.size(); ++column)
        paintCell(painter, cellRect(column, top), cells[column].text,
                  cells[column].numeric ? Qt::AlignRight : Qt::AlignLeft, QColor());
}

double GridPrintLayout::paintCaptions(QPainter& painter, double top) const {
    painter.setFont(m_bold);
    for (size_t column = 0; column < m_spans.size(); ++column)
        paintCell(painter, cellRect(column, top), m_rows.columns()[column].caption,
                  Qt::AlignHCenter, HeaderBack);
    return top + m_lineHeight;
}

// A group row spans the columns, its text indented by its level.
void GridPrintLayout::paintGroup(QPainter& painter, int line, double top) const {
    painter.setFont(m_bold);
    // Each nesting level indents by four paddings; level 0 has no indent.
    const double indent = m_padding * 4 * m_rows.groupLevel(line);
    paintCell(painter, rowRect(top), m_rows.groupText(line), Qt::AlignLeft, GroupBack, indent);
}

void GridPrintLayout::paintFooter(QPainter& painter, double top) const {
    painter.setFont(m_bold);
    for (size_t column = 0; column < m_spans.size(); ++column)
        paintCell(painter, cellRect(column, top), m_rows.footer().value(qsizetype(column)),
                  Qt::AlignRight, HeaderBack);
}

void GridPrintLayout::paintPageNumber(QPainter& painter, int page) const {
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    // The number sits right-aligned in a band at the bottom of the printable area, counting pages
    // from 1 out of the page count.
    const QRectF band(0, m_page.height() - m_numberHeight, m_page.width(), m_numberHeight);
    painter.drawText(band, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("第 %1 页，共 %2 页").arg(page + 1).arg(m_pageCount));
}

} // namespace qz::controls
