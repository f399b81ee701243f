/*
 * Holds a check combo box's items as key and caption pairs, filled by the designer or from a
 * query. It converts a delimited value to check states and back, and builds the shown text. A
 * connected OnEditValueToStates or OnStatesToEditValue handler replaces the matching conversion.
 * Item edits emit itemsChanged. Delimiter and empty-text settings emit displayChanged, so editors
 * can tell a list rebuild from a repaint.
 */
#include "controls/multivalue/TgwxEditCheckComboBoxExProperties.h"

#include <QMetaMethod>

namespace qz::controls {

namespace {

// The i-th key pairs with the i-th caption of the rows read.
QList<TgwxCheckComboItem> itemsOf(const KeyedItems& read) {
    QList<TgwxCheckComboItem> items;
    for (qsizetype i = 0; i < read.keys.size(); ++i)
        items.append({read.keys[i], read.captions[i]});
    return items;
}

} // namespace

TgwxEditCheckComboBoxExProperties::TgwxEditCheckComboBoxExProperties(QObject* owner)
    : QObject(owner) {}

// Changes only how states show, so it emits displayChanged and not itemsChanged.
void TgwxEditCheckComboBoxExProperties::setDelimiter(const QString& delimiter) {
    m_delimiter = delimiter;
    Q_EMIT displayChanged();
}

void TgwxEditCheckComboBoxExProperties::setShowEmptyText(bool show) {
    m_showEmptyText = show;
    Q_EMIT displayChanged();
}

void TgwxEditCheckComboBoxExProperties::setEmptySelectionText(const QString& text) {
    m_emptySelectionText = text;
    Q_EMIT displayChanged();
}

void TgwxEditCheckComboBoxExProperties::setItems(const QList<TgwxCheckComboItem>& items) {
    m_items = items;
    Q_EMIT itemsChanged();
}

void TgwxEditCheckComboBoxExProperties::addItem(const QString& key, const QString& caption) {
    m_items.append({key, caption});
    Q_EMIT itemsChanged();
}

QStringList TgwxEditCheckComboBoxExProperties::captions() const {
    QStringList captions;
    for (const TgwxCheckComboItem& item : m_items)
        captions << item.caption;
    return captions;
}

// The keys stay with the items by position: captions written after the keys keep them.
void TgwxEditCheckComboBoxExProperties::setCaptions(const QStringList& captions) {
    // Captions A, B, C over keys ["01"] give (01,A), then B and C with empty keys, keyed by their
    // captions.
    const QStringList present = keys();
    QList<TgwxCheckComboItem> items;
    for (qsizetype i = 0; i < captions.size(); ++i)
        items.append({present.value(i), captions[i]});
    setItems(items);
}

QStringList TgwxEditCheckComboBoxExProperties::keys() const {
    QStringList keys;
    for (const TgwxCheckComboItem& item : m_items)
        keys << item.key;
    return keys;
}

// Keys beyond the last caption make items of their own, keyed and captioned alike.
void TgwxEditCheckComboBoxExProperties::setKeys(const QStringList& keys) {
    // Three items with keys ["01","02"] clear the third item's key. Four keys add a fourth item
    // captioned by its key.
    QList<TgwxCheckComboItem> items = m_items;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i < items.size())
            items[i].key = keys[i];
        else
            items.append({keys[i], keys[i]});
    }
    for (qsizetype i = keys.size(); i < items.size(); ++i)
        items[i].key.clear();
    setItems(items);
}

void TgwxEditCheckComboBoxExProperties::loadItems(runtime::TgwxFormControl* formControl) {
    // The lambda lets the load happen only while no items exist, so designer items win.
    loadItemsAtBinding(
        formControl, this, m_source, [this] { return m_items.isEmpty(); },
        [this](const KeyedItems& read) { setItems(itemsOf(read)); });
}

void TgwxEditCheckComboBoxExProperties::loadItemsFrom(db::Connection& connection) {
    // Clearing first emits itemsChanged and leaves no stale items if the query throws.
    clearItems();
    setItems(itemsOf(queryKeyedItems(connection, m_source.queryText(), m_source.columns)));
}

QList<bool> TgwxEditCheckComboBoxExProperties::defaultStatesFor(const QVariant& value) const {
    const QString text = value.isNull() ? QString() : value.toString();
    // An empty delimiter cuts nothing: the whole text is one key.
    const QStringList pieces =
        m_delimiter.isEmpty() ? QStringList{text} : text.split(m_delimiter, Qt::SkipEmptyParts);
    QList<bool> states;
    for (const TgwxCheckComboItem& item : m_items)
        states << pieces.contains(item.effectiveKey(), Qt::CaseInsensitive);
    return states;
}

QString TgwxEditCheckComboBoxExProperties::defaultValueFor(const QList<bool>& states) const {
    QStringList keys;
    // Items beyond the end of states count as unchecked.
    for (qsizetype i = 0; i < m_items.size() && i < states.size(); ++i) {
        if (states[i])
            keys << m_items[i].effectiveKey();
    }
    // Nothing checked is an empty text, which a field keeps apart from null.
    return keys.isEmpty() ? QStringLiteral("") : keys.join(m_delimiter);
}

QList<bool> TgwxEditCheckComboBoxExProperties::statesFor(const QVariant& value, QObject* sender) {
    if (!isSignalConnected(
            QMetaMethod::fromSignal(&TgwxEditCheckComboBoxExProperties::OnEditValueToStates)))
        return defaultStatesFor(value);
    // The handler starts from all unchecked, one per item.
    QList<bool> states(m_items.size(), false);
    Q_EMIT OnEditValueToStates(sender, value, states);
    // Whatever length the handler leaves, the result matches the item count again, padded
    // unchecked.
    states.resize(m_items.size(), false);
    return states;
}

QVariant TgwxEditCheckComboBoxExProperties::valueFor(const QList<bool>& states, QObject* sender) {
    if (!isSignalConnected(
            QMetaMethod::fromSignal(&TgwxEditCheckComboBoxExProperties::OnStatesToEditValue)))
        return defaultValueFor(states);
    QVariant value = QString();
    // The handler's value is returned as it set it, with no conversion.
    Q_EMIT OnStatesToEditValue(sender, states, value);
    return value;
}

QString TgwxEditCheckComboBoxExProperties::displayText(const QList<bool>& states) const {
    QStringList captions;
    for (qsizetype i = 0; i < m_items.size() && i < states.size(); ++i) {
        if (states[i])
            captions << m_items[i].caption;
    }
    if (captions.isEmpty())
        return m_showEmptyText ? m_emptySelectionText : QString();
    return captions.join(m_delimiter);
}

} // namespace qz::controls
