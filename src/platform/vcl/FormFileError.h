#pragma once

#include <QString>
#include <stdexcept>

namespace qz::vcl {

// A form file that cannot be read: the file, the line and column (0 when unknown) and what is
// wrong. The message reads "file:line: reason", or "file:line:column: reason" when the column is
// known, e.g. `form.xml:12: unknown property "Colour" of pnlTop (TExamplePanel)`.
class FormFileError : public std::runtime_error {
public:
    FormFileError(const QString& fileName, qint64 line, qint64 column, const QString& reason);

    const QString& fileName() const { return m_fileName; }
    qint64 line() const { return m_line; }
    qint64 column() const { return m_column; }
    const QString& reason() const { return m_reason; }
    QString message() const;

private:
    QString m_fileName;
    qint64 m_line;
    qint64 m_column;
    QString m_reason;
};

} // namespace qz::vcl
