/*
 * Builds the tree list around a QTreeWidget and finds its owners at construction, but takes the
 * form control only after loading, through InitControl. Its config node is the form's XML root, or
 * an empty element without a form control.
 */
#include "controls/editors/TgwxTreeList.h"

#include <QTreeWidget>

namespace qz::controls {

TgwxTreeList::TgwxTreeList(QObject* owner)
    : vcl::TControl(owner)
    , m_tree(new QTreeWidget) {
    m_link.findOwners(this);
    embed(m_tree);
    resize(250, 150);
}

void TgwxTreeList::Loaded() {
    vcl::TControl::Loaded();
    InitControl();
}

void TgwxTreeList::InitControl() {
    m_link.takeFormControl();
}

QDomElement TgwxTreeList::GetConfigNode() const {
    return formControl() ? formControl()->configManage().formXmlRoot() : QDomElement();
}

} // namespace qz::controls
