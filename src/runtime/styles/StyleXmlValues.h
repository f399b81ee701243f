#pragma once

#include "runtime/styles/StyleTypes.h"

#include <QColor>
#include <QDomElement>
#include <QString>
#include <optional>

namespace qz::styles {

// Reading one key of the style XML: the "Value" attribute of the child element named after the
// key. A missing element or an empty value answers none, so that the current value is kept; a
// value that does not convert throws rtti::PropertyError naming the key.
class StyleKeyReader {
public:
    explicit StyleKeyReader(QDomElement element)
        : m_element(std::move(element)) {}

    std::optional<QString> text(const QString& key) const;
    // A colour name ("clBlue", "clBtnFace", ...) or a number read as $00BBGGRR.
    std::optional<QColor> color(const QString& key) const;
    std::optional<int> integer(const QString& key) const;
    // "True" or "False", and with `numbersToo` an integer (0 false, any other true).
    std::optional<bool> boolean(const QString& key, bool numbersToo) const;
    std::optional<TEditBorderStyle> borderStyle(const QString& key) const;
    std::optional<TEditButtonTransparency> buttonTransparency(const QString& key) const;
    // bBottom, [bLeft,bBottom]; [] is no edges.
    std::optional<TEdgeBorders> edges(const QString& key) const;

private:
    QDomElement m_element;
};

// The first child element of `parent` whose tag equals `name` without regard to case.
QDomElement childElementNoCase(const QDomElement& parent, const QString& name);

} // namespace qz::styles
