#pragma once

#include "runtime/search/TgwxSearchFieldItem.h"

#include <QList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

namespace qz::runtime {

// One row of a search dialog: the stored values of its conjunction ("AND", "OR"), field (a
// FieldName), relation ("=", "<>", ">", ">=", "<", "<=", "Like", "NotLike", "Null", "NotNull",
// "IN") and value cells.
struct SearchConditionRow {
    QVariant link;
    QVariant field;
    QVariant relation;
    QVariant value;
};

// A row that cannot be searched with: `row` is its index, the text says why.
class SearchRefusal : public std::runtime_error {
public:
    SearchRefusal(int row, const QString& text);
    int row() const { return m_row; }
    QString text() const { return m_text; }

private:
    int m_row;
    QString m_text;
};

// The text of a message key (the short lookup), with the text the module ships as default.
using SearchTextLookup = std::function<QString(const QString& key, const QString& defaultText)>;

// The rows as a WHERE condition. Only rows whose field names a field of `fields` take part.
// Every row is checked first; the first that fails throws SearchRefusal. Values are written as
// literals that cannot change the statement: texts quoted with doubled apostrophes (in a Like,
// wildcards typed by the user are escaped so that they match themselves), numbers re-formatted
// from the number they read as, dates formatted; a numeric IN list whose item is no number, an
// unknown relation or conjunction, and a date value that is no date are refused.
QString buildSearchCondition(const QList<SearchConditionRow>& rows,
                             const TgwxSearchFieldItems& fields, const SearchTextLookup& lookup);

// A value as a field of `editType` holds it: dates and date-times from their texts (ISO) or day
// numbers; any other value unchanged. Nothing when a date value reads as no date.
std::optional<QVariant> searchValueOfKind(TgwxSearchFieldItem::TSearchPanelEditType editType,
                                          const QVariant& value);
// The text a value cell stores in a scheme and shows: dates as yyyy-MM-dd, date-times with
// hh:mm:ss, anything else as its text.
QString searchValueText(const QVariant& value);

// A SQL string literal: apostrophes doubled, apostrophes around.
QString quotedSearchText(const QString& text);

} // namespace qz::runtime
