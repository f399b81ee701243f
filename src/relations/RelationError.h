#pragma once

#include <QString>
#include <stdexcept>

namespace qz::relations {

// A relation group that cannot be used as declared (its relations form a cycle).
class RelationError : public std::runtime_error {
public:
    explicit RelationError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace qz::relations
