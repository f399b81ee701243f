#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace qz::vcl {

// A font as form files describe it, by the traditional sub-properties:
// - Name: the family;
// - Size: the size in points (a positive integer);
// - Height: a negative number is the size in pixels, the traditional way of writing it; a
//   positive one (the cell height) is taken as the pixel size as well;
// - Style: a set of fsBold, fsItalic, fsUnderline, fsStrikeOut in "[a,b]" notation (names
//   compare without case; the set replaces the whole style);
// - Color: a colour text (see ColorText.h); QFont has no colour, so it is kept apart;
// - Charset and Pitch: accepted and ignored (text is Unicode; the family decides the pitch).
class FontProperties {
public:
    explicit FontProperties(QFont font)
        : m_font(std::move(font)) {}

    // Applies one sub-property. Throws rtti::PropertyError (member: the sub-property) for an
    // unknown name or a text that does not convert.
    void set(const QString& name, const QString& text);
    // Whether `name` is one of the sub-properties above (compared without case).
    static bool knows(const QString& name);

    const QFont& font() const { return m_font; }
    const std::optional<QColor>& color() const { return m_color; }

private:
    void setStyle(const QString& text);

    QFont m_font;
    std::optional<QColor> m_color;
};

} // namespace qz::vcl
