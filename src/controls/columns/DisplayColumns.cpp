/*
 * Paints picture cells from the raw bytes a column holds. pictureOf decodes the bytes into a
 * pixmap through QPixmapCache, keyed by their hash and size. paintCell scales that pixmap to the
 * cell with its aspect ratio kept and centres it.
 */
#include "controls/columns/DisplayColumns.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionViewItem>

namespace qz::controls {

namespace {

// The picture of `bytes`, decoded once while the cache keeps it.
QPixmap pictureOf(const QByteArray& bytes) {
    const QString key = QStringLiteral("qz-cell-%1-%2").arg(qHash(bytes)).arg(bytes.size());
    QPixmap picture;
    // A picture that fails to decode is not cached, so it is decoded again on each paint and comes
    // back null.
    if (!QPixmapCache::find(key, &picture) && picture.loadFromData(bytes))
        QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

// The cell holds no text: the bytes are no words.
QVariant TgwxImageProperties::cellData(const QVariant& value, int role) const {
    Q_UNUSED(value)
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
}

bool TgwxImageProperties::paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                                    const QVariant& value) const {
    if (value.isNull())
        return false;
    const QPixmap picture = pictureOf(value.toByteArray());
    if (picture.isNull())
        return false;
    // For example, a 200x100 picture in a 62x22 cell gets a room of 60x20 and is fitted to 40x20,
    // and centring leaves 10 pixels on each side.
    const QRect room = option.rect.adjusted(1, 1, -1, -1);
    const QPixmap fitted =
        picture.scaled(room.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QRect placed(QPoint(), fitted.size());
    placed.moveCenter(room.center());
    painter.drawPixmap(placed, fitted);
    return true;
}

} // namespace qz::controls
