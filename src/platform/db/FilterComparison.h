#pragma once

#include "platform/db/FilterNode.h"

#include <QDateTime>
#include <optional>

namespace qz::db {

enum class FilterOperator { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Like };

// A value written in a filter, read once in every form a column may need.
struct FilterLiteral {
    enum class Kind { Text, Number, Date, Null };

    Kind kind = Kind::Null;
    QString text;                 // as written, without quotes; folded for Like patterns
    std::optional<double> number; // when the literal reads as a number
    QDateTime dateTime;           // valid when the literal reads as a date
    int position = 0;             // 1-based, in the expression
};

// "field op literal". Text compares without regard to case; a null field satisfies only
// "= NULL"; numbers compare as numbers, dates as dates. Like takes % or * for any text and _ for
// one character.
class FilterComparison : public FilterNode {
public:
    FilterComparison(QString field, int fieldPosition, FilterOperator op, FilterLiteral literal);

    void bind(const std::vector<CacheColumn>& columns, const QString& expression) override;
    bool matches(std::span<const QVariant> row) const override;
    std::optional<TextEquality> textEquality() const override;

private:
    void checkLiteralFits(const CacheColumn& column, const QString& expression) const;
    std::optional<int> compare(const QVariant& value) const;
    std::optional<int> compareText(const QString& value) const;
    bool holds(int order) const;

    QString m_field;
    int m_fieldPosition;
    FilterOperator m_operator;
    FilterLiteral m_literal;
    int m_column = -1;
};

// Whether the text matches the pattern; both already case-folded. In the pattern % and * stand
// for any text, _ for one character, and a bracketed set for one character of it ("[a-c]",
// "[^0-9]"), so that "[%]" is a literal %; a "[" that no "]" closes is itself.
bool likeMatches(QStringView text, QStringView pattern);

} // namespace qz::db
