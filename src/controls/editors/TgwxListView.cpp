/*
 * Embeds a bare Qt list widget, 121 by 97, as a framework control.
 */
#include "controls/editors/TgwxListView.h"

#include <QListWidget>

namespace qz::controls {

TgwxListView::TgwxListView(QObject* owner)
    : vcl::TControl(owner)
    , m_list(new QListWidget) {
    embed(m_list);
    resize(121, 97);
}

} // namespace qz::controls
