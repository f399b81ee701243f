#include "platform/db/FilterNode.h"

namespace qz::db {

namespace {

class BinaryNode : public FilterNode {
public:
    BinaryNode(std::unique_ptr<FilterNode> left, std::unique_ptr<FilterNode> right)
        : m_left(std::move(left))
        , m_right(std::move(right)) {}

    void bind(const std::vector<CacheColumn>& columns, const QString& expression) override {
        m_left->bind(columns, expression);
        m_right->bind(columns, expression);
    }

protected:
    std::unique_ptr<FilterNode> m_left;
    std::unique_ptr<FilterNode> m_right;
};

class AndNode : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    bool matches(std::span<const QVariant> row) const override {
        return m_left->matches(row) && m_right->matches(row);
    }
};

class OrNode : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    bool matches(std::span<const QVariant> row) const override {
        return m_left->matches(row) || m_right->matches(row);
    }
};

class NotNode : public FilterNode {
public:
    explicit NotNode(std::unique_ptr<FilterNode> operand)
        : m_operand(std::move(operand)) {}

    void bind(const std::vector<CacheColumn>& columns, const QString& expression) override {
        m_operand->bind(columns, expression);
    }
    bool matches(std::span<const QVariant> row) const override { return !m_operand->matches(row); }

private:
    std::unique_ptr<FilterNode> m_operand;
};

} // namespace

std::unique_ptr<FilterNode> makeAndNode(std::unique_ptr<FilterNode> left,
                                        std::unique_ptr<FilterNode> right) {
    return std::make_unique<AndNode>(std::move(left), std::move(right));
}

std::unique_ptr<FilterNode> makeOrNode(std::unique_ptr<FilterNode> left,
                                       std::unique_ptr<FilterNode> right) {
    return std::make_unique<OrNode>(std::move(left), std::move(right));
}

std::unique_ptr<FilterNode> makeNotNode(std::unique_ptr<FilterNode> operand) {
    return std::make_unique<NotNode>(std::move(operand));
}

} // namespace qz::db
