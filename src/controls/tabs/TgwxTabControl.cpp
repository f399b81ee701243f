/*
 * Turns the list of tab items into the tab data the base control draws. Items arrive through
 * addTab or, from a form file, through adoptComponent; both parent them to the control and connect
 * them so that a change or a deletion of an item rebuilds the tabs.
 */
#include "controls/tabs/TgwxTabControl.h"

#include "platform/vcl/Loadable.h"

namespace qz::controls {

TgwxTabCollectionItem::TgwxTabCollectionItem(QObject* owner)
    : QObject(owner)
    , Color(QPalette().color(QPalette::Button)) {}

TgwxCollectionTabControl::TgwxCollectionTabControl(QObject* owner)
    : TgwxCustomTabControl(owner) {}

// The items go with the control's children; they must not call back into it.
TgwxCollectionTabControl::~TgwxCollectionTabControl() {
    for (TgwxTabCollectionItem* item : std::as_const(m_items))
        item->disconnect(this);
}

TgwxTabCollectionItem* TgwxCollectionTabControl::addTab(const QString& caption) {
    auto* item = new TgwxTabCollectionItem(this);
    item->Caption = caption;
    addItem(item);
    return item;
}

bool TgwxCollectionTabControl::adoptComponent(QObject* component) {
    auto* item = qobject_cast<TgwxTabCollectionItem*>(component);
    if (!item)
        return false;
    item->setParent(this);
    addItem(item);
    return true;
}

void TgwxCollectionTabControl::addItem(TgwxTabCollectionItem* item) {
    m_items.append(item);
    // Changes made while the form is loading do not rebuild the tabs.
    connect(item, &TgwxTabCollectionItem::changed, this, [this] {
        if (!vcl::isLoading(this))
            rebuildTabs();
    });
    // After closeTab's takeAt the item is already out of the list, so removeOne finds nothing and
    // only the rebuild acts.
    connect(item, &QObject::destroyed, this, [this, item] {
        m_items.removeOne(item);
        rebuildTabs();
    });
    if (!vcl::isLoading(this))
        rebuildTabs();
}

TgwxTabDataList TgwxCollectionTabControl::tabData() const {
    TgwxTabDataList tabs;
    for (const TgwxTabCollectionItem* item : m_items)
        tabs.append({item->Caption, item->Color, item->Enabled, item->Visible, item->Hint,
                     item->ImageIndex, item->DisabledIndex});
    return tabs;
}

void TgwxCollectionTabControl::closeTab() {
    // With A, B, C and C current, C is deleted and B becomes current; closing A instead leaves no
    // tab current.
    const int closed = tabIndex();
    if (closed < 0 || closed >= m_items.size())
        return;
    delete m_items.takeAt(closed);
    setTabIndexQuietly(-1);
    if (closed > 0)
        setTabIndexUnchecked(closed - 1);
}

} // namespace qz::controls
