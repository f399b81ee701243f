/*
 * Builds the "file:line:column: reason" text once for std::runtime_error's what(), and again on
 * demand in message().
 */
#include "platform/vcl/FormFileError.h"

namespace qz::vcl {

namespace {

QString composeMessage(const QString& fileName, qint64 line, qint64 column, const QString& reason) {
    QString place = fileName;
    if (line > 0)
        place += QLatin1Char(':') + QString::number(line);
    // A column is only shown after a line, so a line of 0 drops both numbers.
    if (line > 0 && column > 0)
        place += QLatin1Char(':') + QString::number(column);
    return place + QStringLiteral(": ") + reason;
}

} // namespace

FormFileError::FormFileError(const QString& fileName, qint64 line, qint64 column,
                             const QString& reason)
    : std::runtime_error(composeMessage(fileName, line, column, reason).toStdString())
    , m_fileName(fileName)
    , m_line(line)
    , m_column(column)
    , m_reason(reason) {}

QString FormFileError::message() const {
    return composeMessage(m_fileName, m_line, m_column, m_reason);
}

} // namespace qz::vcl
