#pragma once

#include "runtime/search/SearchCondition.h"
#include "runtime/search/TgwxSearchPanelItem.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace qz::controls {

class TgwxEditSingleLookupEditProperties;

// A fixed list of stored keys and the texts shown for them, in their order.
struct SearchChoiceList {
    QStringList keys;
    QStringList texts;
    QString textOf(const QString& key) const;
};

// The condition rows of a search dialog: conjunction, field, relation and value cells holding
// their stored values, shown as their texts (the looked-up conjunction and relation texts, the
// field's description, a list value's item, a date as yyyy-MM-dd), and a last column of row
// delete buttons.
class SearchConditionModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { LinkColumn, FieldColumn, RelationColumn, ValueColumn, DeleteColumn, ColumnCount };

    explicit SearchConditionModel(runtime::TgwxSearchPanelItem& panel, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<runtime::SearchConditionRow>& rows() const { return m_rows; }
    void setRows(const QList<runtime::SearchConditionRow>& rows);
    // A row of `fieldName` with "AND", "=" and `value`; its index.
    int appendRow(const QString& fieldName, const QVariant& value);
    void removeRowAt(int row);
    void clearRows();

    runtime::TgwxSearchPanelItem& panel() const { return m_panel; }
    // The field of a row; null for a field the panel does not have.
    runtime::TgwxSearchFieldItem* fieldOfRow(int row) const;
    // The choices of a list column, or of a row's list value; null where there is no list.
    const SearchChoiceList* choicesOf(int column) const;
    TgwxEditSingleLookupEditProperties*
    valueListOf(const runtime::TgwxSearchFieldItem& field) const;

    void setHeaders(const QStringList& captions);
    void setLinkTexts(const QStringList& texts);
    void setRelationTexts(const QStringList& texts);
    const SearchChoiceList& links() const { return m_links; }
    const SearchChoiceList& relations() const { return m_relations; }
    // The fields' descriptions again (after the dictionary gave new ones).
    void refreshFieldTexts();
    // Makes the list of every list field, loading those with a ListSQL through the panel's form
    // control.
    void buildValueLists();

    // The shown text of a cell.
    QString shownText(int row, int column) const;

Q_SIGNALS:
    // A row's field changed through editing; the dialog gives it the field's default value.
    void fieldChanged(int row);

private:
    runtime::TgwxSearchPanelItem& m_panel;
    QList<runtime::SearchConditionRow> m_rows;
    QStringList m_headers;
    SearchChoiceList m_links;
    SearchChoiceList m_fields;
    SearchChoiceList m_relations;
    // By FieldName in lower case; children of the model.
    QHash<QString, TgwxEditSingleLookupEditProperties*> m_valueLists;
};

// The stored keys of the relation column, in the order of its drop-down.
const QStringList& searchRelationKeys();

} // namespace qz::controls
