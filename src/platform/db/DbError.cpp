/*
 * Builds DbError's text: compose adds the failed statement under an "SQL:" line only when there is
 * one, and what() and text() give that same string.
 */
#include "platform/db/DbError.h"

namespace qz::db {

namespace {

QString compose(const QString& message, const QString& statement) {
    return statement.isEmpty() ? message : message + QStringLiteral("\nSQL: ") + statement;
}

} // namespace

DbError::DbError(const QString& message, const QString& statement)
    : std::runtime_error(compose(message, statement).toStdString())
    , m_message(message)
    , m_statement(statement) {}

QString DbError::text() const {
    return compose(m_message, m_statement);
}

} // namespace qz::db
