#include "runtime/search/TgwxSearchFieldItem.h"

namespace qz::runtime {

TgwxSearchFieldItem::TgwxSearchFieldItem(QObject* owner)
    : vcl::TComponent(owner) {}

QString TgwxSearchFieldItem::Description() const {
    return m_description.isEmpty() ? FieldName : m_description;
}

void TgwxSearchFieldItem::assign(const TgwxSearchFieldItem& source) {
    m_description = source.m_description;
    FieldName = source.FieldName;
    EditType = source.EditType;
    ListItems = source.ListItems;
    ListKeyValues = source.ListKeyValues;
    ListSQL = source.ListSQL;
    Visible = source.Visible;
}

bool TgwxSearchFieldItem::takesEmptyAsNull() const {
    return EditType == seNumeric || EditType == seDate || EditType == seDateTime ||
           EditType == seNumericList;
}

TgwxSearchFieldItem* TgwxSearchFieldItems::Add() {
    auto* item = new TgwxSearchFieldItem(m_owner);
    adopt(item);
    return item;
}

void TgwxSearchFieldItems::adopt(TgwxSearchFieldItem* item) {
    item->setParent(m_owner);
    m_items << item;
    QObject::connect(item, &QObject::destroyed, m_owner, [this, item] { m_items.removeAll(item); });
}

void TgwxSearchFieldItems::Clear() {
    qDeleteAll(std::exchange(m_items, {}));
}

TgwxSearchFieldItem* TgwxSearchFieldItems::FindItem(const QString& fieldName) const {
    for (TgwxSearchFieldItem* item : m_items)
        if (item->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

void TgwxSearchFieldItems::assign(const TgwxSearchFieldItems& source) {
    if (&source == this)
        return;
    Clear();
    for (const TgwxSearchFieldItem* item : source.m_items)
        Add()->assign(*item);
}

} // namespace qz::runtime
