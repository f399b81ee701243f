/*
 * Keeps a name-to-class table through which objects are created by class name. registerClass adds
 * an entry and falls back to the meta-object's invokable owner constructor when no factory is
 * given; create looks up the name and calls that entry's factory. A list beside the map records
 * the registration order, and each change updates both.
 */
#include "platform/rtti/ClassRegistry.h"

namespace qz::rtti {

namespace {

ClassRegistry::Factory invokableConstructorOf(const QMetaObject* metaObject) {
    // newInstance returns nullptr when the class has no Q_INVOKABLE constructor taking QObject*,
    // and create passes that nullptr on.
    return [metaObject](QObject* owner) { return metaObject->newInstance(Q_ARG(QObject*, owner)); };
}

} // namespace

QString className(const QMetaObject* metaObject) {
    const QByteArray qualified = metaObject->className();
    // For a name without a namespace lastIndexOf gives -1, so adding 1 keeps the whole name.
    return QString::fromLatin1(qualified.mid(qualified.lastIndexOf(':') + 1));
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::registerClass(const QString& name, const QMetaObject* metaObject,
                                  Factory factory) {
    // A duplicate is rejected before anything else, so the first metaObject and factory stay in
    // place.
    if (m_entries.contains(name))
        return false;
    if (!factory)
        factory = invokableConstructorOf(metaObject);
    m_entries.emplace(name, Entry{name, metaObject, std::move(factory)});
    m_order << name;
    return true;
}

bool ClassRegistry::unregisterClass(const QString& name) {
    m_order.removeOne(name);
    return m_entries.erase(name) > 0;
}

const ClassRegistry::Entry* ClassRegistry::find(const QString& name) const {
    const auto entry = m_entries.find(name);
    return entry == m_entries.end() ? nullptr : &entry->second;
}

QObject* ClassRegistry::create(const QString& name, QObject* owner) const {
    const Entry* entry = find(name);
    return entry ? entry->create(owner) : nullptr;
}

} // namespace qz::rtti
