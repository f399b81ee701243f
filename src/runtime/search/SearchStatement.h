#pragma once

#include <QString>
#include <stdexcept>

namespace qz::runtime {

// A SearchSQL template that cannot take a condition; the text names the dataset.
class SearchTemplateError : public std::runtime_error {
public:
    explicit SearchTemplateError(const QString& text);
    QString text() const { return QString::fromStdString(what()); }
};

// `searchSql` with `condition` in place of its one "%s" and "%%" as a percent sign. Any other
// "%" sequence, or a count of "%s" other than one, throws SearchTemplateError naming
// `dataSetName`.
QString searchStatement(const QString& searchSql, const QString& condition,
                        const QString& dataSetName);

} // namespace qz::runtime
