#pragma once

#include <QPixmap>

namespace qz::qzhost {

// A plain picture for a button image type, drawn when no icon theme supplies one: arrows,
// signs and small objects on a transparent ground, `size` pixels square. Empty for the types
// that have no picture (bitDefault, bitCustom and unknown numbers).
QPixmap drawnGlyph(int imageType, int size);

} // namespace qz::qzhost
