#pragma once

#include <QList>
#include <QObject>
#include <utility>

namespace qz::runtime {

// The items of a search collection in their order: components of `owner` (which frees them), made
// here or written in a form file and adopted; an item deleted elsewhere leaves the list.
template <typename Item> class SearchItemList {
public:
    explicit SearchItemList(QObject* owner)
        : m_owner(owner) {}
    ~SearchItemList() { Clear(); }
    SearchItemList(const SearchItemList&) = delete;
    SearchItemList& operator=(const SearchItemList&) = delete;

    const QList<Item*>& items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    Item* Add() {
        auto* item = new Item(m_owner);
        adopt(item);
        return item;
    }
    void adopt(Item* item) {
        item->setParent(m_owner);
        m_items << item;
        QObject::connect(item, &QObject::destroyed, m_owner,
                         [this, item] { m_items.removeAll(item); });
    }
    void Clear() { qDeleteAll(std::exchange(m_items, {})); }

private:
    QObject* m_owner;
    QList<Item*> m_items;
};

} // namespace qz::runtime
