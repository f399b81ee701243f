#pragma once

#include <QString>
#include <stdexcept>

namespace qz::rtti {

// A value that cannot be assigned: the member (property, or method parameter as "Method.param"),
// the text that was refused and why. The text conversions throw it without a member; the
// property and method functions add the member's name before it reaches their caller.
class PropertyError : public std::runtime_error {
public:
    PropertyError(const QString& reason, const QString& text, const QString& member = {});

    const QString& reason() const { return m_reason; }
    const QString& text() const { return m_text; }
    const QString& member() const { return m_member; }
    // The message for display, e.g. `Invalid value "yes" for IsSystem: not a Boolean`.
    QString message() const;
    // The same error, now about `member`.
    PropertyError about(const QString& member) const;

private:
    QString m_reason;
    QString m_text;
    QString m_member;
};

} // namespace qz::rtti
