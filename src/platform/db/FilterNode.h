#pragma once

#include "platform/db/CacheColumn.h"

#include <QVariant>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qz::db {

// A node of a parsed filter expression: a comparison or a logical combination of nodes.
class FilterNode {
public:
    virtual ~FilterNode() = default;

    // Resolves field names to column indexes and checks literals against the columns' types;
    // throws FilterError, naming positions in `expression`.
    virtual void bind(const std::vector<CacheColumn>& columns, const QString& expression) = 0;
    // Whether a row (values by column index) satisfies the node; only after bind().
    virtual bool matches(std::span<const QVariant> row) const = 0;

    // "field = 'text'" on its own: the column and the text, so that a cache can answer it from
    // an index of the column instead of testing every row. Only after bind().
    struct TextEquality {
        int column = -1;
        QString text;
    };
    virtual std::optional<TextEquality> textEquality() const { return std::nullopt; }
};

// "a AND b AND c" and "a OR b OR c": the operands of a chain side by side in one node, so that
// however long the chain, binding, testing and destroying it go no deeper.
std::unique_ptr<FilterNode> makeAndNode(std::vector<std::unique_ptr<FilterNode>> operands);
std::unique_ptr<FilterNode> makeOrNode(std::vector<std::unique_ptr<FilterNode>> operands);
std::unique_ptr<FilterNode> makeNotNode(std::unique_ptr<FilterNode> operand);

} // namespace qz::db
