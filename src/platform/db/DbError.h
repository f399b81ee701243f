#pragma once

#include <QString>
#include <stdexcept>

namespace qz::db {

// A failure reported by the database layer: the backend's message and the statement that failed.
// Neither ever carries a password or a bound value.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {});

    const QString& message() const { return m_message; }
    const QString& statement() const { return m_statement; }
    // The message followed by the statement, for display.
    QString text() const;

private:
    QString m_message;
    QString m_statement;
};

} // namespace qz::db
