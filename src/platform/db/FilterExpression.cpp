/*
 * Keeps a parsed filter tree together with its source text. The constructor parses, throwing
 * FilterError on bad text. bind() then resolves columns against the tree, after which matches()
 * and textEquality() query it.
 */
#include "platform/db/FilterExpression.h"

#include "platform/db/FilterNode.h"
#include "platform/db/FilterParser.h"

namespace qz::db {

FilterExpression::FilterExpression(const QString& text)
    : m_text(text)
    , m_root(FilterParser::parse(m_text)) {}

FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

void FilterExpression::bind(const std::vector<CacheColumn>& columns) {
    m_root->bind(columns, m_text);
    // Set only once bind returns, so a bind that throws leaves the filter unbound.
    m_bound = true;
}

std::optional<FilterNode::TextEquality> FilterExpression::textEquality() const {
    return m_bound ? m_root->textEquality() : std::nullopt;
}

bool FilterExpression::matches(std::span<const QVariant> row) const {
    Q_ASSERT(m_bound);
    return m_root->matches(row);
}

} // namespace qz::db
