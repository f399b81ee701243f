#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qz::rtti {

// Published methods and events.
//
// A published method is a public Q_INVOKABLE method or public slot declared below QObject (so
// deleteLater is not one). A published event is a signal whose name is "On", "Before" or "After"
// followed by a capital letter (OnMsgSending, OnClick, BeforePost, AfterScroll); a handler is bound
// to it by name, the way form files assign their handlers (btnSaveClick). Names compare without
// case, most derived class first.

// The published method `name` taking `argumentCount` arguments (any count when negative).
std::optional<QMetaMethod> findPublishedMethod(const QMetaObject* metaObject, const QString& name,
                                               int argumentCount = -1);

// Calls the published method `name` of `object` with one argument per text, each converted to
// its parameter's type like a property value (see valueFromText()). Returns the method's result
// (invalid for void). Throws PropertyError for an unknown method, a wrong number of arguments or
// an argument that does not convert (member "Method.parameter"). Exceptions thrown by the method
// itself reach the caller unchanged.
QVariant invokePublishedMethod(QObject* object, const QString& name,
                               const QStringList& arguments = {});

// The published events of a class, inherited ones first.
QList<QMetaMethod> publishedEvents(const QMetaObject* metaObject);
std::optional<QMetaMethod> findEvent(const QMetaObject* metaObject, const QString& name);

// Connects the event `eventName` of `sender` directly to the method `handlerName` of `receiver`
// (a slot or Q_INVOKABLE of any access whose parameters suit the event). Throws PropertyError
// when there is no such event or no suitable handler.
QMetaObject::Connection bindEvent(QObject* sender, const QString& eventName, QObject* receiver,
                                  const QString& handlerName);

} // namespace qz::rtti
