/*
 * Finds and calls public invocable methods and slots by name through Qt's meta-object system, and
 * binds On/Before/After signals to handler methods by name. invokePublishedMethod limits the
 * argument count, picks the method by name and count, and converts each argument text with
 * valueFromText for its parameter type. It then invokes the method directly with generic arguments
 * that point into those converted values. Lookups run from the highest method index down, skipping
 * QObject's own methods, so a derived declaration hides an inherited one. Failures become
 * PropertyError naming the method, the "Method.parameter" or the event.
 */
#include "platform/rtti/PublishedMethods.h"

#include "platform/rtti/PropertyError.h"
#include "platform/rtti/ValueType.h"

#include <array>

namespace qz::rtti {

namespace {

// call() fills an array of this size and passes all of its entries to invoke.
constexpr int maxArguments = 10; // what QMetaMethod::invoke takes

bool isCallable(const QMetaMethod& method) {
    return method.methodType() == QMetaMethod::Method || method.methodType() == QMetaMethod::Slot;
}

bool isPublishedMethod(const QMetaMethod& method) {
    return isCallable(method) && method.access() == QMetaMethod::Public;
}

// The platform's event names: On..., Before..., After... followed by a capital letter.
bool hasEventName(const QByteArray& name) {
    // "OnClick" matches. "Once" does not, because the character after the prefix is lowercase.
    // "On" alone fails the length check.
    for (const char* prefix : {"On", "Before", "After"}) {
        const qsizetype length = qsizetype(qstrlen(prefix));
        if (name.size() > length && name.startsWith(prefix) && QChar::isUpper(name.at(length)))
            return true;
    }
    return false;
}

bool isEvent(const QMetaMethod& method) {
    return method.methodType() == QMetaMethod::Signal && hasEventName(method.name());
}

bool hasName(const QMetaMethod& method, const QString& name) {
    return name.compare(QLatin1String(method.name()), Qt::CaseInsensitive) == 0;
}

// Walks the methods declared below QObject, most derived first, and returns the first one
// accepted by `accept`.
template <class Accept>
std::optional<QMetaMethod> lastMethod(const QMetaObject* metaObject, Accept accept) {
    // Indexes below this count belong to QObject itself, such as deleteLater, and are never
    // considered.
    const int first = QObject::staticMetaObject.methodCount();
    for (int i = metaObject->methodCount() - 1; i >= first; --i) {
        const QMetaMethod method = metaObject->method(i);
        if (accept(method))
            return method;
    }
    return std::nullopt;
}

QString parameterMember(const QMetaMethod& method, int index) {
    // value() yields an empty name when the parameter name is missing, and the 1-based position
    // stands in for it, giving e.g. "Save.2".
    const QByteArray name = method.parameterNames().value(index);
    const QString parameter =
        name.isEmpty() ? QString::number(index + 1) : QString::fromLatin1(name);
    return QString::fromLatin1(method.name()) + QLatin1Char('.') + parameter;
}

QList<QVariant> convertArguments(const QMetaMethod& method, const QStringList& arguments) {
    QList<QVariant> values;
    for (int i = 0; i < arguments.size(); ++i) {
        try {
            values << valueFromText(ValueType::ofParameter(method, i), arguments.at(i));
        } catch (const PropertyError& error) {
            // Rethrows with the member set, so a conversion error names the method's parameter.
            throw error.about(parameterMember(method, i));
        }
    }
    return values;
}

QMetaMethod requireMethod(QObject* object, const QString& name, const QStringList& arguments) {
    const QMetaObject* metaObject = object->metaObject();
    // A match on the exact argument count is tried first. The second lookup, which ignores the
    // count, only tells "wrong number of arguments" apart from an unknown name.
    if (const auto method = findPublishedMethod(metaObject, name, int(arguments.size())))
        return *method;
    const QString text = arguments.join(QLatin1Char(','));
    if (findPublishedMethod(metaObject, name))
        throw PropertyError(QStringLiteral("wrong number of arguments"), text, name);
    throw PropertyError(QStringLiteral("no such published method"), text, name);
}

QVariant call(QObject* object, const QMetaMethod& method, QList<QVariant>& values) {
    // Unused entries stay default-constructed so that all ten positions can always be passed.
    std::array<QGenericArgument, maxArguments> arguments{};
    for (int i = 0; i < values.size(); ++i)
        arguments[i] = QGenericArgument(values[i].metaType().name(), values[i].constData());
    const QMetaType returnType = method.returnMetaType();
    const bool returnsValue = returnType.isValid() && returnType.id() != QMetaType::Void;
    // The result is constructed with the return type so that result.data() offers storage of that
    // type for invoke to write into. For a void method it stays an invalid QVariant.
    QVariant result = returnsValue ? QVariant(returnType) : QVariant();
    const QGenericReturnArgument resultArgument(returnsValue ? returnType.name() : nullptr,
                                                returnsValue ? result.data() : nullptr);
    // The method runs synchronously in the calling thread. Its bool result is not checked, so a
    // failed invoke returns the default-constructed result.
    method.invoke(object, Qt::DirectConnection, resultArgument, arguments[0], arguments[1],
                  arguments[2], arguments[3], arguments[4], arguments[5], arguments[6],
                  arguments[7], arguments[8], arguments[9]);
    return result;
}

} // namespace

std::optional<QMetaMethod> findPublishedMethod(const QMetaObject* metaObject, const QString& name,
                                               int argumentCount) {
    // A negative argumentCount accepts methods of any parameter count.
    return lastMethod(metaObject, [&](const QMetaMethod& method) {
        return isPublishedMethod(method) && hasName(method, name) &&
               (argumentCount < 0 || method.parameterCount() == argumentCount);
    });
}

QVariant invokePublishedMethod(QObject* object, const QString& name, const QStringList& arguments) {
    // Checked before any lookup, because call() can pass at most maxArguments values.
    if (arguments.size() > maxArguments)
        throw PropertyError(QStringLiteral("too many arguments"), arguments.join(QLatin1Char(',')),
                            name);
    const QMetaMethod method = requireMethod(object, name, arguments);
    QList<QVariant> values = convertArguments(method, arguments);
    return call(object, method, values);
}

QList<QMetaMethod> publishedEvents(const QMetaObject* metaObject) {
    QList<QMetaMethod> events;
    // Ascending order, so inherited events come before a class's own.
    for (int i = QObject::staticMetaObject.methodCount(); i < metaObject->methodCount(); ++i) {
        if (isEvent(metaObject->method(i)))
            events << metaObject->method(i);
    }
    return events;
}

std::optional<QMetaMethod> findEvent(const QMetaObject* metaObject, const QString& name) {
    return lastMethod(metaObject, [&](const QMetaMethod& method) {
        return isEvent(method) && hasName(method, name);
    });
}

QMetaObject::Connection bindEvent(QObject* sender, const QString& eventName, QObject* receiver,
                                  const QString& handlerName) {
    const auto event = findEvent(sender->metaObject(), eventName);
    if (!event)
        throw PropertyError(QStringLiteral("no such event"), handlerName, eventName);
    // The handler may have any access. Only the name and QMetaObject::checkConnectArgs decide, so
    // a handler with fewer parameters than the event still qualifies.
    const auto handler = lastMethod(receiver->metaObject(), [&](const QMetaMethod& method) {
        return isCallable(method) && hasName(method, handlerName) &&
               QMetaObject::checkConnectArgs(*event, method);
    });
    if (!handler)
        throw PropertyError(QStringLiteral("no handler with suitable parameters"), handlerName,
                            eventName);
    return QObject::connect(sender, *event, receiver, *handler, Qt::DirectConnection);
}

} // namespace qz::rtti
