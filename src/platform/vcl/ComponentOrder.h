#pragma once

#include <QtGlobal>

class QObject;

namespace qz::vcl {

// The order in which components came to be, which is the order their owner owns them in: a
// control created at run time comes after every control read from the form file, wherever its
// container sits in the widget tree. Controls and forms take their index when created.
quint64 nextComponentIndex();

// The index of `object` when it is a control or a form, else that of the nearest control or
// form it sits in; 0 when there is none.
quint64 componentIndexOf(const QObject* object);

} // namespace qz::vcl
