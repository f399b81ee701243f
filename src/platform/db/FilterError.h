#pragma once

#include "platform/db/DbError.h"

namespace qz::db {

// A filter expression that cannot be read or does not fit the columns it names. The message names
// the expression, the 1-based character position of the problem and the problem itself.
class FilterError : public DbError {
public:
    FilterError(const QString& expression, int position, const QString& problem)
        : DbError(QStringLiteral("Invalid filter \"%1\" at position %2: %3")
                      .arg(expression)
                      .arg(position)
                      .arg(problem))
        , m_position(position) {}

    int position() const { return m_position; }

private:
    int m_position;
};

} // namespace qz::db
