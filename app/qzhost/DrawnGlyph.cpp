/*
 * Draws the fallback button pictures as vector shapes on a 16-unit grid that the painter scales to
 * the pixel size asked for. drawnGlyph rejects types that have no picture, prepares a transparent
 * square and hands the type to one of four painters by its place in the enum: commands up to
 * bitClose, batch and view types up to bitCut, arrows up to bitRightAll, and the remaining objects
 * after that. Each painter maps a type to one or two shape helpers, and the helpers leave pen and
 * brush set on the shared painter, so each helper sets both before drawing.
 */
#include "DrawnGlyph.h"

#include "ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace qz::qzhost {

namespace {

// Every picture is drawn on a 16 × 16 grid and scaled to the size asked for.
constexpr qreal Grid = 16.0;

// Colours shared by the helpers; pencil, folder, padlock and calculator mix in fixed colours of
// their own.
const QColor Ink(40, 60, 110);
const QColor Green(30, 140, 40);
const QColor Red(200, 40, 40);
const QColor Paper(250, 250, 245);

// Round caps and joins soften line ends at 16 pixels; the brush is cleared so a following ellipse
// or rectangle is drawn as an outline, not filled with a brush left by an earlier helper such as
// page's Paper.
void setPen(QPainter& painter, const QColor& color, qreal width) {
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

// A downward arrow turned by `angle` degrees (90 points left, -90 right, 180 up); `toEnd` adds
// the bar that marks "all the way".
void arrow(QPainter& painter, qreal angle, bool toEnd) {
    // Rotates about the grid centre (8, 8): move the centre to the origin, turn, move back. With
    // 180 degrees the tip (8, 13) lands on (8, 3), so the arrow points up. save and restore keep
    // the turn from reaching later drawing.
    painter.save();
    painter.translate(Grid / 2, Grid / 2);
    painter.rotate(angle);
    painter.translate(-Grid / 2, -Grid / 2);
    // Raising the arrow by 1.5 puts its tip at 11.5, leaving room for the bar from 13 to 15 below
    // it.
    const qreal shift = toEnd ? -1.5 : 0.0;
    // A shaft four units wide (x 6 to 10) down to y 8, then a head widening to x 3 to 13 and
    // closing at the tip (8, 13).
    const QPolygonF shape{{6, 2 + shift},  {10, 2 + shift}, {10, 8 + shift}, {13, 8 + shift},
                          {8, 13 + shift}, {3, 8 + shift},  {6, 8 + shift}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    painter.drawPolygon(shape);
    // The bar is drawn in the turned frame, so it stays under the tip whichever way the arrow
    // points.
    if (toEnd)
        painter.drawRect(QRectF(3, 13, 10, 2));
    painter.restore();
}

// Two 10-unit strokes crossing at the grid centre.
void plus(QPainter& painter, const QColor& color) {
    setPen(painter, color, 3);
    painter.drawLine(QPointF(8, 3), QPointF(8, 13));
    painter.drawLine(QPointF(3, 8), QPointF(13, 8));
}

// The two diagonals of `box`.
void cross(QPainter& painter, const QRectF& box, const QColor& color, qreal width) {
    setPen(painter, color, width);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

// A circle with one diagonal stroke; 0.7 of the radius along both axes puts the stroke ends just
// inside the rim (0.7 × √2 ≈ 0.99 of it). With radius 6 at (8, 8) the stroke runs from (3.8, 3.8)
// to (12.2, 12.2).
void forbidden(QPainter& painter, const QPointF& centre, qreal radius) {
    setPen(painter, Red, 2);
    painter.drawEllipse(centre, radius, radius);
    const qreal d = radius * 0.7;
    painter.drawLine(centre + QPointF(-d, -d), centre + QPointF(d, d));
}

// A sheet whose top-right corner is cut off by a third of its width; with a 9-wide box the cut is
// 3 units. The two lines draw the folded flap. Filled with Paper, so a page drawn later hides what
// lies behind it, as the two pages of bitCopy do.
void page(QPainter& painter, const QRectF& box) {
    const qreal fold = box.width() / 3;
    const QPolygonF shape{box.topLeft(), box.topRight() - QPointF(fold, 0),
                          box.topRight() + QPointF(0, fold), box.bottomRight(), box.bottomLeft()};
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(Paper);
    painter.drawPolygon(shape);
    painter.drawLine(box.topRight() - QPointF(fold, 0), box.topRight() + QPointF(-fold, fold));
    painter.drawLine(box.topRight() + QPointF(-fold, fold), box.topRight() + QPointF(0, fold));
}

// A rounded Ink body with two Paper cut-outs: one at the top, 60% wide and 40% high, one on the
// bottom edge, 40% wide and 30% high. For the 13-unit box of bitSave the top one starts at (4.1,
// 2.5) and is 7.8 by 5.2.
void disk(QPainter& painter, const QRectF& box) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    painter.drawRoundedRect(box, 1, 1);
    painter.setBrush(Paper);
    const qreal w = box.width();
    painter.drawRect(QRectF(box.left() + w * 0.2, box.top() + 1, w * 0.6, box.height() * 0.4));
    painter.drawRect(QRectF(box.left() + w * 0.3, box.bottom() - box.height() * 0.3, w * 0.4,
                            box.height() * 0.3));
}

// The handle starts on the rim's diagonal (0.7 of the radius on both axes) and runs on a further
// 0.9 of the radius with a thicker pen.
void magnifier(QPainter& painter, const QPointF& centre, qreal radius) {
    setPen(painter, Ink, 2);
    painter.drawEllipse(centre, radius, radius);
    const QPointF handle = centre + QPointF(radius * 0.7, radius * 0.7);
    setPen(painter, Ink, 3);
    painter.drawLine(handle, handle + QPointF(radius * 0.9, radius * 0.9));
}

void grid(QPainter& painter) {
    setPen(painter, Ink, 1);
    painter.drawRect(QRectF(1.5, 2.5, 13, 11));
    for (const qreal x : {5.83, 10.17})
        painter.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
    for (const qreal y : {6.17, 9.83})
        painter.drawLine(QPointF(1.5, y), QPointF(14.5, y));
}

// A thick body from lower left to upper right, then a thin tip past its lower end.
void pencil(QPainter& painter) {
    setPen(painter, QColor(210, 150, 30), 3);
    painter.drawLine(QPointF(5, 11), QPointF(13, 3));
    setPen(painter, Ink, 1.5);
    painter.drawLine(QPointF(5, 11), QPointF(2.5, 13.5));
}

// A page rising out of the printer body, then a Paper sheet over the body's lower edge.
void printer(QPainter& painter) {
    page(painter, QRectF(4.5, 1.5, 7, 6));
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(Ink);
    painter.drawRoundedRect(QRectF(1.5, 7.5, 13, 5), 1, 1);
    painter.setBrush(Paper);
    painter.drawRect(QRectF(4.5, 11.5, 7, 3));
}

// Two finger rings at the bottom and two blades crossing on their way to the top.
void scissors(QPainter& painter) {
    setPen(painter, Ink, 1.5);
    painter.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    painter.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
    painter.drawLine(QPointF(6, 10), QPointF(12, 1.5));
    painter.drawLine(QPointF(10, 10), QPointF(4, 1.5));
}

// Two strokes meeting at the apex (8, 2) and a crossbar at y 9.5.
void letterA(QPainter& painter) {
    setPen(painter, Ink, 2);
    painter.drawLine(QPointF(2.5, 14), QPointF(8, 2));
    painter.drawLine(QPointF(8, 2), QPointF(13.5, 14));
    painter.drawLine(QPointF(5, 9.5), QPointF(11, 9.5));
}

// A folder with its tab at the upper left.
void folder(QPainter& painter) {
    const QPolygonF shape{{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}};
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(QColor(230, 190, 90));
    painter.drawPolygon(shape);
}

// Arc angles count in sixteenths of a degree, so 180 × 16 is the upper half of the 7 × 9 box. The
// legs run down to y 8 and the body, drawn last from y 7.5, covers their ends.
void padlock(QPainter& painter) {
    setPen(painter, Ink, 2);
    painter.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    painter.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
    painter.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(210, 150, 30));
    painter.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1, 1);
}

// Starting at 12 o'clock, the arc sweeps 270 degrees counter-clockwise to 3 o'clock, leaving the
// upper-right quarter open. The arrowhead at the top points right, into that gap.
void circularArrow(QPainter& painter) {
    setPen(painter, Green, 2);
    painter.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Green);
    painter.drawPolygon(QPolygonF{{8, 0.5}, {12, 3}, {8, 5.5}});
}

// A case, a display, and a 3 × 3 block of keys set 3 units apart.
void calculator(QPainter& painter) {
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(QColor(220, 225, 235));
    painter.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1, 1);
    painter.setBrush(QColor(150, 200, 150));
    painter.drawRect(QRectF(4, 2, 8, 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    for (const qreal y : {7.0, 10.0, 13.0}) {
        for (const qreal x : {4.0, 7.0, 10.0})
            painter.drawRect(QRectF(x, y, 2, 1.5));
    }
}

// A page with a green arrow reaching past its right edge to x 15.5.
void exportBox(QPainter& painter) {
    page(painter, QRectF(1.5, 1.5, 9, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Green);
    painter.drawPolygon(
        QPolygonF{{6, 7}, {11, 7}, {11, 4.5}, {15.5, 8.5}, {11, 12.5}, {11, 10}, {6, 10}});
}

// Types up to bitClose. A type without a case returns with nothing drawn, so its picture stays
// transparent.
void paintCommand(QPainter& painter, int imageType) {
    switch (imageType) {
    case bitAppend:
        return plus(painter, Green);
    case bitEdit:
        return pencil(painter);
    case bitDelete:
        return cross(painter, QRectF(3, 3, 10, 10), Red, 3);
    case bitSave:
        return disk(painter, QRectF(1.5, 1.5, 13, 13));
    case bitCancel:
        return forbidden(painter, QPointF(8, 8), 6);
    case bitCopy:
        // The second page overlaps the first and is filled, so it sits in front.
        page(painter, QRectF(1.5, 1.5, 8, 10));
        return page(painter, QRectF(6.5, 4.5, 8, 10));
    case bitFind:
        return magnifier(painter, QPointF(6.5, 6.5), 4.5);
    case bitPrint:
        return printer(painter);
    case bitClose:
        painter.setPen(QPen(Ink, 1));
        painter.drawRect(QRectF(1.5, 1.5, 13, 13));
        return cross(painter, QRectF(4.5, 4.5, 7, 7), Red, 2);
    default:
        return;
    }
}

// The batch types draw the single-command shape twice, offset down and right, the later one on
// top.
void paintBatchOrView(QPainter& painter, int imageType) {
    switch (imageType) {
    case bitUpdateBatch:
        disk(painter, QRectF(0.5, 0.5, 10, 10));
        return disk(painter, QRectF(5.5, 5.5, 10, 10));
    case bitCancelBatch:
        forbidden(painter, QPointF(6, 6), 4.5);
        return forbidden(painter, QPointF(10, 10), 4.5);
    case bitGridEdit:
        grid(painter);
        return pencil(painter);
    case bitGridBrowse:
        return grid(painter);
    case bitExport:
        return exportBox(painter);
    case bitCut:
        return scissors(painter);
    default:
        return;
    }
}

// Maps each arrow type to a turn and a bar. The default gives the right-pointing arrow with a bar,
// which bitRightAll has no case of its own for.
void paintArrow(QPainter& painter, int imageType) {
    struct Direction {
        qreal angle;
        bool toEnd;
    };
    // Called at once, so `direction` can be const.
    const Direction direction = [imageType]() -> Direction {
        switch (imageType) {
        case bitDown:
            return {0, false};
        case bitUp:
            return {180, false};
        case bitDownAll:
            return {0, true};
        case bitUpAll:
            return {180, true};
        case bitLeft:
            return {90, false};
        case bitLeftAll:
            return {90, true};
        case bitRight:
            return {-90, false};
        default:
            return {-90, true};
        }
    }();
    arrow(painter, direction.angle, direction.toEnd);
}

// Types after bitRightAll. A type without a case leaves the picture transparent.
void paintObject(QPainter& painter, int imageType) {
    switch (imageType) {
    case bitFont:
        return letterA(painter);
    case bitFile:
        return page(painter, QRectF(2.5, 1.5, 11, 13));
    case bitOpenFile:
        return folder(painter);
    case bitLock:
        return padlock(painter);
    case bitPreview:
        page(painter, QRectF(1.5, 1.5, 10, 13));
        return magnifier(painter, QPointF(9, 9), 3);
    case bitRefresh:
        return circularArrow(painter);
    case bitCalculate:
        return calculator(painter);
    default:
        return;
    }
}

} // namespace

// Types at or below bitDefault or at or above bitCustom, and a size of zero or less, give an empty
// pixmap. Otherwise the grid is scaled by size / 16: at 32 pixels the arrow tip (8, 13) lands on
// (16, 26).
QPixmap drawnGlyph(int imageType, int size) {
    if (imageType <= bitDefault || imageType >= bitCustom || size <= 0)
        return {};
    QPixmap picture(size, size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / Grid, size / Grid);
    // Picks the painter by range, so the enum's order decides the group. A type that falls in a
    // group without a case gets a transparent picture.
    if (imageType <= bitClose)
        paintCommand(painter, imageType);
    else if (imageType <= bitCut)
        paintBatchOrView(painter, imageType);
    else if (imageType <= bitRightAll)
        paintArrow(painter, imageType);
    else
        paintObject(painter, imageType);
    return picture;
}

} // namespace qz::qzhost
