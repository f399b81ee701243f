/*
 * Builds the message of PropertyError from the reason, the refused text and an optional member
 * name. The constructor composes it once for std::runtime_error, message() composes it again from
 * the stored fields, and about() creates a copy that names a member.
 */
#include "platform/rtti/PropertyError.h"

namespace qz::rtti {

namespace {

QString composeMessage(const QString& reason, const QString& text, const QString& member) {
    // With reason "not a Boolean", text "yes" and member "IsSystem", the result is Invalid value
    // "yes" for IsSystem: not a Boolean; an empty member drops the " for " part.
    const QString target = member.isEmpty() ? QString() : QStringLiteral(" for ") + member;
    return QStringLiteral("Invalid value \"") + text + QStringLiteral("\"") + target +
           QStringLiteral(": ") + reason;
}

} // namespace

PropertyError::PropertyError(const QString& reason, const QString& text, const QString& member)
    : std::runtime_error(composeMessage(reason, text, member).toStdString())
    , m_reason(reason)
    , m_text(text)
    , m_member(member) {}

QString PropertyError::message() const {
    return composeMessage(m_reason, m_text, m_member);
}

PropertyError PropertyError::about(const QString& member) const {
    return PropertyError(m_reason, m_text, member);
}

} // namespace qz::rtti
