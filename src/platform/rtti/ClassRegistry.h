#pragma once

#include <QObject>
#include <QStringList>
#include <concepts>
#include <functional>
#include <unordered_map>

namespace qz::rtti {

// The class name as the configuration files and the host spell it: the meta-object's class name
// without its C++ namespace ("qz::data::TgwxMessageComponent" is "TgwxMessageComponent").
QString className(const QMetaObject* metaObject);

// The process-wide class registry: objects are created by class name (forms from the host, the
// components of form files, relation types). Each unit registers its classes at module start,
// from a registration function that the module's start-up calls (a static initializer in a
// static library may never be linked in); the user-interface thread is the only user.
//
// Names compare with case. A name is registered once: registering it again keeps the first class.
class ClassRegistry {
public:
    // Creates an object with `owner` as its QObject parent (its owner); the owner deletes it.
    using Factory = std::function<QObject*(QObject* owner)>;

    struct Entry {
        QString className;
        const QMetaObject* metaObject = nullptr;
        Factory factory;

        // A new object of the class owned by `owner` (with a null owner the caller owns it);
        // nullptr when the class cannot be created.
        QObject* create(QObject* owner) const { return factory(owner); }
    };

    static ClassRegistry& instance();

    // Registers `metaObject` under `name`. Without a factory, objects are made by the class's
    // Q_INVOKABLE constructor taking the owner (QObject*). False, and nothing changes, when the
    // name is already registered.
    bool registerClass(const QString& name, const QMetaObject* metaObject, Factory factory = {});
    bool unregisterClass(const QString& name);

    // The entry of `name`, nullptr if none; valid until that name is unregistered.
    const Entry* find(const QString& name) const;
    bool contains(const QString& name) const { return m_entries.contains(name); }
    // The registered names in registration order.
    QStringList classNames() const { return m_order; }
    // A new object of the class `name` owned by `owner`; nullptr for an unknown name or a class
    // that cannot be created. With a null owner the caller owns the object.
    QObject* create(const QString& name, QObject* owner) const;

private:
    ClassRegistry() = default;

    std::unordered_map<QString, Entry> m_entries; // node-based: entries never move
    QStringList m_order;
};

// Registers T under its class name (or `name`), created by `new T(owner)`.
template <class T>
requires std::derived_from<T, QObject> && std::constructible_from<T, QObject*>
bool registerClass(const QString& name = className(&T::staticMetaObject)) {
    return ClassRegistry::instance().registerClass(
        name, &T::staticMetaObject, [](QObject* owner) -> QObject* { return new T(owner); });
}

} // namespace qz::rtti
