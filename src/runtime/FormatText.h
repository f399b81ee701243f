#pragma once

#include <QString>
#include <QVariantList>
#include <stdexcept>

namespace qz::runtime {

// A format text whose placeholders do not fit its arguments.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& format);
};

// printf-like formatting of message texts: "%s" takes the next argument as text, "%d" as an
// integer, "%%" is a percent sign. A placeholder without argument, a "%d" whose argument is no
// integer and any other "%" sequence throw FormatError; arguments left over are ignored.
QString formatText(const QString& format, const QVariantList& arguments);

} // namespace qz::runtime
