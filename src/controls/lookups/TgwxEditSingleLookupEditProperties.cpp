/*
 * Holds the list of a single lookup and converts between stored keys and shown texts. The setters
 * replace Items, KeyValues or the list style and emit listChanged so the editors redraw.
 * setFormControl fills both lists from SQL through loadList, and only when no keys were given.
 * displayTextOf, valueOfText and isValidText share one matching rule: items are compared exactly
 * and keys without regard to case, at the same position in the two lists.
 */
#include "controls/lookups/TgwxEditSingleLookupEditProperties.h"

#include "controls/common/KeyedItemQuery.h"
#include "controls/lookups/LookupProblem.h"
#include "runtime/TgwxFormControl.h"

#include <QScopeGuard>

namespace qz::controls {

namespace {

// Linear scan that returns the first match, so a duplicate key always resolves to its earliest
// position; -1 for an empty list or no match.
int indexIgnoringCase(const QStringList& list, const QString& text) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

TgwxEditSingleLookupEditProperties::TgwxEditSingleLookupEditProperties(QObject* owner)
    : QObject(owner) {}

void TgwxEditSingleLookupEditProperties::setKeyValues(const QStringList& keys) {
    m_keyValues = keys;
    Q_EMIT listChanged();
}

void TgwxEditSingleLookupEditProperties::setItems(const QStringList& items) {
    m_items = items;
    Q_EMIT listChanged();
}

void TgwxEditSingleLookupEditProperties::setDropDownListStyle(TcxEditDropDownListStyle style) {
    m_style = style;
    Q_EMIT listChanged();
}

void TgwxEditSingleLookupEditProperties::setFormControl(runtime::TgwxFormControl* formControl) {
    m_formControl = formControl;
    // The pointer is kept even when nothing loads; loading is skipped when keys were already given
    // or when the SQL lines, joined and trimmed, are blank.
    if (!formControl || !m_keyValues.isEmpty() || SQL.join(u'\n').trimmed().isEmpty())
        return;
    try {
        loadList();
    } catch (const std::exception& error) {
        // The form opens all the same; the list stays empty apart from the empty item.
        reportLookupProblem(formControl, parent() ? parent()->objectName() : QString(),
                            QStringLiteral("SQL"),
                            QStringLiteral("查询失败：%1").arg(QString::fromUtf8(error.what())));
    }
}

void TgwxEditSingleLookupEditProperties::loadList() {
    // The editors show the list as it stands, also when the query fails.
    const auto announce = qScopeGuard([this] { Q_EMIT listChanged(); });
    // Both lists are reset before the query, so a failed or connection-less load leaves only the
    // empty pair (when AddEmptyItem is set).
    m_keyValues.clear();
    m_items.clear();
    if (AddEmptyItem) {
        m_keyValues << QString();
        m_items << QString();
    }
    db::Connection* connection = m_formControl->connection();
    if (!connection)
        return;
    // The field names are read back from columns after the call, so whatever queryKeyedItems
    // leaves there replaces EditReturnField and DisplayReturnField.
    KeyedItemColumns columns{EditReturnField, DisplayReturnField, DisplayFormat};
    const KeyedItems loaded = queryKeyedItems(*connection, SQL.join(u'\n'), columns);
    EditReturnField = columns.keyField;
    DisplayReturnField = columns.displayField;
    // Loaded pairs go after the empty item, so position 0 stays the empty pair when AddEmptyItem
    // is set.
    m_keyValues += loaded.keys;
    m_items += loaded.captions;
}

QString TgwxEditSingleLookupEditProperties::displayTextOf(const QVariant& value) const {
    if (value.isNull())
        return {};
    const QString text = value.toString();
    const int position = indexIgnoringCase(m_keyValues, text);
    // The bound check is against m_items because the two lists are set separately and can differ
    // in length: keys ["a","b"] with items ["A"] turn "b" into position 1, which is past the
    // items, so "b" itself is shown.
    return position >= 0 && position < m_items.size() ? m_items[position] : text;
}

QVariant TgwxEditSingleLookupEditProperties::valueOfText(const QString& text,
                                                         bool guidField) const {
    // An exact item match wins over a key match: with items ["Red"] and keys ["r"], both "Red" and
    // "R" give position 0 and the value "r".
    int position = m_items.indexOf(text);
    if (position < 0)
        position = indexIgnoringCase(m_keyValues, text);
    if (position >= 0) {
        const QString key = m_keyValues.value(position).trimmed();
        return key.isEmpty() ? QVariant() : QVariant(key);
    }
    // Unknown text is kept only in the editable-list style, on a non-GUID field, and when it is
    // not blank.
    if (m_style != lsEditList || guidField || text.trimmed().isEmpty())
        return {};
    return text;
}

bool TgwxEditSingleLookupEditProperties::isValidText(const QString& text, bool guidField) const {
    // Accepts blank but non-empty text in the editable-list style, although valueOfText turns that
    // same text into null.
    return text.isEmpty() || m_items.contains(text) || indexIgnoringCase(m_keyValues, text) >= 0 ||
           (m_style == lsEditList && !guidField);
}

} // namespace qz::controls
