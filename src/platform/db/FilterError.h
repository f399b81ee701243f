#pragma once

#include "platform/db/DbError.h"

namespace qz::db {

// A filter expression that cannot be read or does not fit the columns it names. The message names
// the expression, the 1-based character position of the problem and the problem itself.
class FilterError : public DbError {
public:
    FilterError(const QString& expression, int position, const QString& problem)
        // One arg() call for all three: the expression is the user's text, and a "%2" in it must
        // stay as written instead of being taken for the next place holder.
        : DbError(QStringLiteral("Invalid filter \"%1\" at position %2: %3")
                      .arg(expression, QString::number(position), problem))
        , m_position(position) {}

    int position() const { return m_position; }

private:
    int m_position;
};

} // namespace qz::db
