/*
 * Supplies the behaviour of search fields and their list: a description that falls back to the
 * field name, copying between fields and between lists, lookup by name, and which kinds treat an
 * empty value as NULL.
 */
#include "runtime/search/TgwxSearchFieldItem.h"

namespace qz::runtime {

TgwxSearchFieldItem::TgwxSearchFieldItem(QObject* owner)
    : vcl::TComponent(owner) {}

QString TgwxSearchFieldItem::Description() const {
    return m_description.isEmpty() ? FieldName : m_description;
}

void TgwxSearchFieldItem::assign(const TgwxSearchFieldItem& source) {
    // The raw description is copied, so an empty one keeps falling back to this field's own
    // FieldName.
    m_description = source.m_description;
    FieldName = source.FieldName;
    EditType = source.EditType;
    ListItems = source.ListItems;
    ListKeyValues = source.ListKeyValues;
    ListSQL = source.ListSQL;
    Visible = source.Visible;
}

bool TgwxSearchFieldItem::takesEmptyAsNull() const {
    // seString and seStringList keep an empty value as text.
    return EditType == seNumeric || EditType == seDate || EditType == seDateTime ||
           EditType == seNumericList;
}

TgwxSearchFieldItem* TgwxSearchFieldItems::FindItem(const QString& fieldName) const {
    for (TgwxSearchFieldItem* item : items())
        if (item->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

void TgwxSearchFieldItems::assign(const TgwxSearchFieldItems& source) {
    // The early return is needed because Clear would otherwise delete the source's own items
    // before they could be copied.
    if (&source == this)
        return;
    Clear();
    for (const TgwxSearchFieldItem* item : source.items())
        Add()->assign(*item);
}

} // namespace qz::runtime
