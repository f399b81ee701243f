#pragma once

#include "platform/rtti/ClassRegistry.h"

#include <QString>
#include <vector>

namespace qz::data {

// A list of (name, class) pairs in registration order. When made with `registerForForms`, every
// class registered here is also registered, under its class name, in the process-wide class
// registry that form files create their components from. The names are kept but never used for
// lookup: classes are found by class name.
class TRegisteredClasses {
public:
    explicit TRegisteredClasses(bool registerForForms);

    // Adds the pair unless the class is already present. `factory` is used by the process-wide
    // registry (default: the class's Q_INVOKABLE constructor taking the owner).
    void Register(const QMetaObject* metaClass, const QString& name,
                  rtti::ClassRegistry::Factory factory = {});
    void Unregister(const QMetaObject* metaClass);

    // The first class whose class name equals `className` exactly (with case); nullptr if none.
    const QMetaObject* FindByClassName(const QString& className) const;

    int Count() const { return int(m_pairs.size()); }
    // Throw std::out_of_range for an index outside 0 .. Count() - 1.
    const QMetaObject* ClassAt(int index) const;
    QString NameAt(int index) const;
    // -1 when the class is not registered.
    int IndexOfClass(const QMetaObject* metaClass) const;
    void Clear() { m_pairs.clear(); }

private:
    struct RegisteredClass {
        QString name;
        const QMetaObject* metaClass;
    };

    const RegisteredClass& pairAt(int index) const;

    std::vector<RegisteredClass> m_pairs;
    bool m_registerForForms;
};

} // namespace qz::data
