#pragma once

#include "platform/rtti/Rtti.h"

#include <QDomElement>
#include <QString>
#include <functional>

class QObject;

namespace qz::runtime {

// Applies property elements, the children of an element that are named after published
// properties and carry the value in their attribute "Value", to an object. Children with a
// "Class" attribute (components), blank names and names that are no published property are
// passed over.
class PropertyElements {
public:
    // The conversions of the form file's FormList section and the stricter ones of saved editor
    // settings (numbers only for colours and cursors, an empty number read as 0, any other kind
    // given the text as a variant).
    enum class Rules { FormList, UserSettings };
    // Finds a component by its name path, for FormList "DataSource" elements.
    using PathLookup = std::function<QObject*(const QString& path)>;

    PropertyElements(Rules rules, QString fileName, PathLookup lookup = {});

    // Throws vcl::FormFileError naming the file, line and column of a value that cannot be
    // converted.
    void apply(QObject* object, const QDomElement& element) const;

private:
    void applyOne(QObject* object, const rtti::PropertyInfo& property,
                  const QDomElement& element) const;
    void applyObject(QObject* object, const rtti::PropertyInfo& property,
                     const QDomElement& element) const;
    void applyFont(QObject* object, const rtti::PropertyInfo& property,
                   const QDomElement& element) const;
    void applyInteger(QObject* object, const rtti::PropertyInfo& property,
                      const QString& text) const;
    void setText(QObject* object, const rtti::PropertyInfo& property, const QString& text) const;
    [[noreturn]] void fail(const QDomElement& element, const QObject* object,
                           const QString& property, const QString& text,
                           const QString& reason) const;

    Rules m_rules;
    QString m_fileName;
    PathLookup m_lookup;
};

} // namespace qz::runtime
