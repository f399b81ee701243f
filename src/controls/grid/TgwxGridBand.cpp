/*
 * Bands and their collection. Each band signals changed when its caption, visibility, width or
 * position changes, and the collection relays every band's signal as well as its own arrivals and
 * removals. A view that listens to the collection therefore hears of every band change.
 */
#include "controls/grid/TgwxGridBand.h"

namespace qz::controls {

TgwxGridBand::TgwxGridBand(QObject* owner)
    : vcl::TComponent(owner)
    , m_position(new TgwxGridBandPosition(this)) {
    connect(m_position, &TgwxGridBandPosition::changed, this, &TgwxGridBand::changed);
}

void TgwxGridBand::setCaption(const QString& caption) {
    m_caption = caption;
    Q_EMIT changed();
}

void TgwxGridBand::setVisible(bool visible) {
    m_visible = visible;
    Q_EMIT changed();
}

void TgwxGridBand::setWidth(int width) {
    // A negative width is stored as 0.
    m_width = std::max(width, 0);
    Q_EMIT changed();
}

TgwxGridBand* TgwxGridBands::at(int index) const {
    // An index out of range gives null.
    return index >= 0 && index < m_bands.size() ? m_bands[index].data() : nullptr;
}

QList<TgwxGridBand*> TgwxGridBands::all() const {
    QList<TgwxGridBand*> bands;
    for (const QPointer<TgwxGridBand>& band : m_bands)
        bands << band.data();
    return bands;
}

TgwxGridBand* TgwxGridBands::add() {
    auto* band = new TgwxGridBand(this);
    adopt(band);
    return band;
}

// A band that is deleted leaves the collection, and the bands after it move up one place.
bool TgwxGridBands::adopt(QObject* component) {
    auto* band = qobject_cast<TgwxGridBand*>(component);
    if (!band)
        return false;
    // The collection becomes the band's parent, so deleting the collection deletes its bands.
    band->setParent(this);
    m_bands << band;
    connect(band, &TgwxGridBand::changed, this, &TgwxGridBands::changed);
    connect(band, &QObject::destroyed, this, [this] {
        // The band's own pointer is already null when destroyed is emitted, so removeIf drops it
        // and every later band moves up one index.
        m_bands.removeIf([](const QPointer<TgwxGridBand>& each) { return each.isNull(); });
        Q_EMIT changed();
    });
    Q_EMIT changed();
    return true;
}

} // namespace qz::controls
