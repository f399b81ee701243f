/*
 * Holds a search dialog's condition rows as a five-column table model over a panel's search
 * fields. EditRole keeps each cell's stored key or value, and display text comes from looking that
 * key up in a SearchChoiceList or in a list field's value list. The constructor starts the
 * conjunction and relation lists with their keys as texts. Later, setLinkTexts, setRelationTexts
 * and refreshFieldTexts swap in shown texts and repaint only their column. Until buildValueLists
 * has run, list values show through searchValueText, because valueListOf reads the hash that
 * buildValueLists fills.
 */
#include "controls/search/SearchConditionModel.h"

#include "controls/lookups/TgwxEditSingleLookupEditProperties.h"
#include "runtime/TgwxFormControl.h"

namespace qz::controls {

using runtime::SearchConditionRow;
using runtime::TgwxSearchFieldItem;

// Built once, on the first call; its order is the order of the relation drop-down.
const QStringList& searchRelationKeys() {
    static const QStringList keys = {
        QStringLiteral("="),       QStringLiteral("<>"),      QStringLiteral(">"),
        QStringLiteral(">="),      QStringLiteral("<"),       QStringLiteral("<="),
        QStringLiteral("Like"),    QStringLiteral("NotLike"), QStringLiteral("Null"),
        QStringLiteral("NotNull"), QStringLiteral("IN")};
    return keys;
}

// Matches the key without regard to case and returns the text at the same position. For keys
// ["AND","OR"] and texts ["All","Any"], textOf("or") gives "Any" and textOf("XOR") gives "XOR".
// The loop stops at the shorter list, so keys past the end of texts also come back unchanged.
QString SearchChoiceList::textOf(const QString& key) const {
    for (int i = 0; i < keys.size() && i < texts.size(); ++i)
        if (keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return texts[i];
    return key;
}

SearchConditionModel::SearchConditionModel(runtime::TgwxSearchPanelItem& panel, QObject* parent)
    : QAbstractTableModel(parent)
    , m_panel(panel) {
    // Texts start equal to their keys; the dialog's applyTexts treats a text still equal to its
    // key as not yet looked up.
    m_links.keys = {QStringLiteral("AND"), QStringLiteral("OR")};
    m_links.texts = m_links.keys;
    m_relations.keys = searchRelationKeys();
    m_relations.texts = m_relations.keys;
    refreshFieldTexts();
}

int SearchConditionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SearchConditionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

TgwxSearchFieldItem* SearchConditionModel::fieldOfRow(int row) const {
    // A bad row or a field name the panel lacks both give null, which callers check before use.
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    return m_panel.SearchFieldItems().FindItem(m_rows[row].field.toString());
}

const SearchChoiceList* SearchConditionModel::choicesOf(int column) const {
    switch (column) {
    case LinkColumn:
        return &m_links;
    case FieldColumn:
        return &m_fields;
    case RelationColumn:
        return &m_relations;
    default:
        return nullptr;
    }
}

TgwxEditSingleLookupEditProperties*
SearchConditionModel::valueListOf(const TgwxSearchFieldItem& field) const {
    // Keyed by lower-cased FieldName, as buildValueLists inserts them; a non-list field or a list
    // field with no entry gives null.
    return field.isList() ? m_valueLists.value(field.FieldName.toLower()) : nullptr;
}

QString SearchConditionModel::shownText(int row, int column) const {
    // The row is not bounds-checked here; data checks it first and conditionText only loops below
    // rowCount.
    const SearchConditionRow& cells = m_rows[row];
    switch (column) {
    case LinkColumn:
        return m_links.textOf(cells.link.toString());
    case FieldColumn:
        return m_fields.textOf(cells.field.toString());
    case RelationColumn:
        return m_relations.textOf(cells.relation.toString());
    case ValueColumn: {
        // A null value shows as empty text whatever the field.
        if (cells.value.isNull())
            return {};
        const TgwxSearchFieldItem* field = fieldOfRow(row);
        // A list field shows the item text for its stored key; any other value is formatted by
        // searchValueText.
        if (const auto* list = field ? valueListOf(*field) : nullptr)
            return list->displayTextOf(cells.value);
        return runtime::searchValueText(cells.value);
    }
    case DeleteColumn:
        return QStringLiteral("…");
    default:
        return {};
    }
}

QVariant SearchConditionModel::data(const QModelIndex& index, int role) const {
    // Only the row is checked; an out-of-range column falls to the empty default of each switch.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SearchConditionRow& cells = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return shownText(index.row(), index.column());
    // Editors read the raw stored keys and values, not the shown texts.
    case Qt::EditRole:
        switch (index.column()) {
        case LinkColumn:
            return cells.link;
        case FieldColumn:
            return cells.field;
        case RelationColumn:
            return cells.relation;
        case ValueColumn:
            return cells.value;
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return index.column() == DeleteColumn ? QVariant(Qt::AlignCenter) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == DeleteColumn ? QVariant(QStringLiteral("删除这一行")) : QVariant();
    default:
        return {};
    }
}

bool SearchConditionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    SearchConditionRow& cells = m_rows[index.row()];
    switch (index.column()) {
    case LinkColumn:
        cells.link = value;
        break;
    case FieldColumn: {
        // Compared as strings before overwriting, so picking the same field again does not emit
        // fieldChanged and the value is kept.
        const bool changed = value.toString() != cells.field.toString();
        cells.field = value;
        // The range reaches the value column because a value's shown text depends on its field's
        // list. The early return skips the one-cell signal below.
        Q_EMIT dataChanged(index, index.siblingAtColumn(ValueColumn));
        if (changed)
            Q_EMIT fieldChanged(index.row());
        return true;
    }
    case RelationColumn:
        cells.relation = value;
        break;
    case ValueColumn:
        cells.value = value;
        break;
    default:
        // The delete column and unknown columns refuse the edit.
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags SearchConditionModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Leaving the delete column uneditable lets a click there reach the dialog's clicked handler
    // instead of opening an editor.
    return index.column() == DeleteColumn ? flags : flags | Qt::ItemIsEditable;
}

QVariant SearchConditionModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section past the captions gets an empty string; the dialog passes four captions plus an
    // empty one for the delete column.
    return section < m_headers.size() ? m_headers[section] : QString();
}

void SearchConditionModel::setRows(const QList<SearchConditionRow>& rows) {
    // The whole list is replaced, so views are reset rather than told of single rows.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int SearchConditionModel::appendRow(const QString& fieldName, const QVariant& value) {
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    // New rows start as an AND condition with "=".
    m_rows.append({QStringLiteral("AND"), fieldName, QStringLiteral("="), value});
    endInsertRows();
    return row;
}

void SearchConditionModel::removeRowAt(int row) {
    // A bad row, such as -1 from an invalid current index, is ignored.
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void SearchConditionModel::clearRows() {
    setRows({});
}

void SearchConditionModel::setHeaders(const QStringList& captions) {
    m_headers = captions;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void SearchConditionModel::setLinkTexts(const QStringList& texts) {
    m_links.texts = texts;
    // The guard matters: with no rows, index(rowCount() - 1, …) would be invalid.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, LinkColumn), index(rowCount() - 1, LinkColumn));
}

void SearchConditionModel::setRelationTexts(const QStringList& texts) {
    m_relations.texts = texts;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, RelationColumn), index(rowCount() - 1, RelationColumn));
}

void SearchConditionModel::refreshFieldTexts() {
    // Cleared and rebuilt together so keys and texts stay paired, in the panel's item order.
    m_fields = {};
    for (const TgwxSearchFieldItem* field : m_panel.SearchFieldItems().items()) {
        m_fields.keys << field->FieldName;
        m_fields.texts << field->Description();
    }
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, FieldColumn), index(rowCount() - 1, FieldColumn));
}

void SearchConditionModel::buildValueLists() {
    // std::exchange empties the hash before the old lists are deleted, so it never holds a deleted
    // pointer.
    qDeleteAll(std::exchange(m_valueLists, {}));
    for (const TgwxSearchFieldItem* field : m_panel.SearchFieldItems().items()) {
        if (!field->isList())
            continue;
        auto* list = new TgwxEditSingleLookupEditProperties(this);
        list->setObjectName(field->FieldName);
        list->setItems(field->ListItems);
        list->setKeyValues(field->ListKeyValues);
        list->SQL = field->ListSQL;
        // The SQL lines are joined and trimmed; only non-blank SQL links the list to the form
        // control, and a list with only blank lines keeps just its fixed items and key values.
        if (!field->ListSQL.join(QString()).trimmed().isEmpty())
            list->setFormControl(m_panel.formControl());
        m_valueLists.insert(field->FieldName.toLower(), list);
    }
}

} // namespace qz::controls
