/*
 * Builds the logical nodes of a filter tree. And and Or keep a flat list of operands and Not keeps
 * one. Each node forwards bind() to its operands and combines their matches() results. Only the
 * factory functions leave this file, so callers see plain FilterNode pointers.
 */
#include "platform/db/FilterNode.h"

#include <algorithm>

namespace qz::db {

namespace {

class ChainNode : public FilterNode {
public:
    explicit ChainNode(std::vector<std::unique_ptr<FilterNode>> operands)
        : m_operands(std::move(operands)) {}

    // Every operand is bound, even under Or, so an unknown field in any branch throws at bind
    // time.
    void bind(const std::vector<CacheColumn>& columns, const QString& expression) override {
        for (const auto& operand : m_operands)
            operand->bind(columns, expression);
    }

protected:
    std::vector<std::unique_ptr<FilterNode>> m_operands;
};

class AndNode : public ChainNode {
public:
    using ChainNode::ChainNode;
    bool matches(std::span<const QVariant> row) const override {
        // Stops at the first failing operand; an empty list would pass.
        return std::all_of(m_operands.cbegin(), m_operands.cend(),
                           [row](const auto& operand) { return operand->matches(row); });
    }
};

class OrNode : public ChainNode {
public:
    using ChainNode::ChainNode;
    bool matches(std::span<const QVariant> row) const override {
        // Stops at the first passing operand. The parser builds an Or only when it holds at least
        // two operands.
        return std::any_of(m_operands.cbegin(), m_operands.cend(),
                           [row](const auto& operand) { return operand->matches(row); });
    }
};

class NotNode : public FilterNode {
public:
    explicit NotNode(std::unique_ptr<FilterNode> operand)
        : m_operand(std::move(operand)) {}

    void bind(const std::vector<CacheColumn>& columns, const QString& expression) override {
        m_operand->bind(columns, expression);
    }
    // Neither Not nor the chains give a textEquality; they keep the base's none, so only a bare
    // comparison can be answered from an index.
    bool matches(std::span<const QVariant> row) const override { return !m_operand->matches(row); }

private:
    std::unique_ptr<FilterNode> m_operand;
};

} // namespace

std::unique_ptr<FilterNode> makeAndNode(std::vector<std::unique_ptr<FilterNode>> operands) {
    return std::make_unique<AndNode>(std::move(operands));
}

std::unique_ptr<FilterNode> makeOrNode(std::vector<std::unique_ptr<FilterNode>> operands) {
    return std::make_unique<OrNode>(std::move(operands));
}

std::unique_ptr<FilterNode> makeNotNode(std::unique_ptr<FilterNode> operand) {
    return std::make_unique<NotNode>(std::move(operand));
}

} // namespace qz::db
