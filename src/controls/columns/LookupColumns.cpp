/*
 * Gives lookup cells the text their editor would show for a key. The grid and single lookup kinds
 * ask their settings for that text. Both combo kinds read it from a LookupComboTexts cache, which
 * is refilled from the list items on the first cell after each listChanged.
 */
#include "controls/columns/LookupColumns.h"

#include "controls/common/ColumnPlaceholders.h"

namespace qz::controls {

void TgwxLookupEditProperties::setFormControl(runtime::TgwxFormControl* formControl) {
    ColumnProperties::setFormControl(formControl);
    TgwxEditLookupEditProperties::setFormControl(formControl);
}

// The key's row as the definition shows it; a key the rows lack shows as it is.
QVariant TgwxLookupEditProperties::cellData(const QVariant& value, int role) const {
    if (role != Qt::DisplayRole || value.isNull())
        return {};
    // displayTextOf is reached through a const_cast because it isn't const. An empty text becomes
    // an invalid QVariant, not an empty string.
    const QString text = const_cast<TgwxLookupEditProperties*>(this)->displayTextOf(value);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void TgwxSingleLookupEditProperties::setFormControl(runtime::TgwxFormControl* formControl) {
    ColumnProperties::setFormControl(formControl);
    TgwxEditSingleLookupEditProperties::setFormControl(formControl);
}

// Unlike the grid lookup, this passes null keys and empty texts through to displayTextOf and
// returns them as string QVariants.
QVariant TgwxSingleLookupEditProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? QVariant(displayTextOf(value)) : QVariant();
}

// Builds the hash by pairing keys[i] with texts[i]. A key past the end of texts gets an empty text
// from QList::value, and among duplicate keys the last one wins.
QVariant LookupComboTexts::textOf(const TgwxEditLookupComboBoxProperties& properties,
                                  const QVariant& value) const {
    if (value.isNull())
        return {};
    if (!m_read) {
        m_texts.clear();
        const TgwxEditLookupComboBoxProperties::Items items = properties.items();
        for (qsizetype i = 0; i < items.keys.size(); ++i)
            m_texts.insert(items.keys[i], items.texts.value(i));
        m_read = true;
    }
    const auto found = m_texts.constFind(columnValueText(value));
    return found == m_texts.cend() ? QVariant() : QVariant(*found);
}

TgwxLookupComboBoxProperties::TgwxLookupComboBoxProperties(QObject* owner)
    : ColumnProperties(owner) {
    // A change only clears m_read; the hash is rebuilt when the next cell asks for a text.
    connect(this, &TgwxEditLookupComboBoxProperties::listChanged, this,
            [this] { m_texts.clear(); });
}

QVariant TgwxLookupComboBoxProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? m_texts.textOf(*this, value) : QVariant();
}

TgwxExtLookupComboBoxProperties::TgwxExtLookupComboBoxProperties(QObject* owner)
    : ColumnProperties(owner) {
    connect(this, &TgwxEditLookupComboBoxProperties::listChanged, this,
            [this] { m_texts.clear(); });
}

QVariant TgwxExtLookupComboBoxProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? m_texts.textOf(*this, value) : QVariant();
}

} // namespace qz::controls
