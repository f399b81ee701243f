#pragma once

#include <QString>
#include <stdexcept>

namespace qz::data {

// A required field of a row is blank. The text names the field by its caption:
// “caption”不能为空！
class RequiredFieldError : public std::runtime_error {
public:
    explicit RequiredFieldError(const QString& caption)
        : std::runtime_error(messageFor(caption).toStdString())
        , m_caption(caption) {}

    const QString& caption() const { return m_caption; }
    QString message() const { return QString::fromUtf8(what()); }

    static QString messageFor(const QString& caption) {
        return QStringLiteral("“%1”不能为空！").arg(caption);
    }

private:
    QString m_caption;
};

} // namespace qz::data
