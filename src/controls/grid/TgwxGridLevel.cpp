/*
 * Keeps a level's view as a guarded pointer: an object that is not a view sets none, and a
 * destroyed view reads as null.
 */
#include "controls/grid/TgwxGridLevel.h"

#include "controls/grid/TgwxGridView.h"

namespace qz::controls {

QObject* TgwxGridLevel::gridViewObject() const {
    return m_view;
}

void TgwxGridLevel::setGridViewObject(QObject* view) {
    m_view = qobject_cast<TgwxGridView*>(view);
}

} // namespace qz::controls
