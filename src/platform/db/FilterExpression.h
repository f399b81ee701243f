#pragma once

#include "platform/db/CacheColumn.h"
#include "platform/db/FilterNode.h"

#include <QVariant>
#include <memory>
#include <span>
#include <vector>

namespace qz::db {

// A row filter in the notation of a client recordset's Filter: comparisons "field op value"
// joined by AND, OR and NOT, with parentheses, e.g.
//   sRoleName LIKE '管理%' AND (iStatus = 0 OR iStatus = NULL) AND tCreateTime >= '2008-01-05'
// Operators = <> < > <= >= and LIKE (% or * for any text, _ for one character); values are 'text'
// (an apostrophe written twice), numbers, #yyyy-MM-dd[ HH:mm:ss]#, NULL, TRUE and FALSE. Text
// compares without regard to case, and so do keywords and field names.
//
// The text is parsed once; bind() then resolves the names against a column list, after which
// matches() tests rows. Errors are FilterError, with the position of the problem.
class FilterExpression {
public:
    explicit FilterExpression(const QString& text);
    ~FilterExpression();
    FilterExpression(FilterExpression&&) noexcept;
    FilterExpression& operator=(FilterExpression&&) noexcept;

    const QString& text() const { return m_text; }

    // Resolves field names to the columns' indexes and checks that each value fits its column's
    // type ("iStatus = 'x'" does not).
    void bind(const std::vector<CacheColumn>& columns);
    bool isBound() const { return m_bound; }

    // Whether a row, its values by column index, passes; the filter must be bound.
    bool matches(std::span<const QVariant> row) const;
    // The expression when it is a single "field = 'text'" comparison; see FilterNode.
    std::optional<FilterNode::TextEquality> textEquality() const;

private:
    QString m_text;
    std::unique_ptr<FilterNode> m_root;
    bool m_bound = false;
};

} // namespace qz::db
