/*
 * Keeps registered classes as (name, metaobject) pairs in a vector that is searched linearly, and
 * can pass each new class on to the process-wide form class registry. A repeated Register for the
 * same class changes nothing, since the local list is checked first. Unregister and Clear change
 * only the local list; the process-wide registry keeps what it was given.
 */
#include "data/messages/TRegisteredClasses.h"

#include <algorithm>
#include <stdexcept>

namespace qz::data {

TRegisteredClasses::TRegisteredClasses(bool registerForForms)
    : m_registerForForms(registerForForms) {}

void TRegisteredClasses::Register(const QMetaObject* metaClass, const QString& name,
                                  rtti::ClassRegistry::Factory factory) {
    if (IndexOfClass(metaClass) >= 0)
        return;
    m_pairs.push_back({name, metaClass});
    if (m_registerForForms)
        rtti::ClassRegistry::instance().registerClass(rtti::className(metaClass), metaClass,
                                                      std::move(factory));
}

void TRegisteredClasses::Unregister(const QMetaObject* metaClass) {
    std::erase_if(m_pairs, [metaClass](const auto& pair) { return pair.metaClass == metaClass; });
}

const QMetaObject* TRegisteredClasses::FindByClassName(const QString& className) const {
    const auto found = std::ranges::find_if(m_pairs, [&className](const auto& pair) {
        return rtti::className(pair.metaClass) == className;
    });
    return found == m_pairs.end() ? nullptr : found->metaClass;
}

const TRegisteredClasses::RegisteredClass& TRegisteredClasses::pairAt(int index) const {
    // Both public accessors go through this check, so an index of -1 or Count() throws instead of
    // reading past the vector.
    if (index < 0 || index >= Count())
        throw std::out_of_range("TRegisteredClasses: index out of range");
    return m_pairs[std::size_t(index)];
}

const QMetaObject* TRegisteredClasses::ClassAt(int index) const {
    return pairAt(index).metaClass;
}

QString TRegisteredClasses::NameAt(int index) const {
    return pairAt(index).name;
}

int TRegisteredClasses::IndexOfClass(const QMetaObject* metaClass) const {
    const auto found = std::ranges::find(m_pairs, metaClass, &RegisteredClass::metaClass);
    // The position is the distance from the vector's start, the same index that ClassAt and NameAt
    // take.
    return found == m_pairs.end() ? -1 : int(found - m_pairs.begin());
}

} // namespace qz::data
