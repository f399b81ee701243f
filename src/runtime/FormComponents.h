#pragma once

#include <QList>
#include <QString>

class QObject;

namespace qz::runtime {

// The ownership of components as the configuration files see it. A component is an object that
// publishes a Name; its owner is the owner of a control or form (vcl::TControl, vcl::TForm) and
// the QObject parent of anything else.
QObject* ownerOf(const QObject* component);
// The components that `owner` owns directly, in the order of its object tree.
QList<QObject*> ownedComponents(const QObject* owner);
// The component of that name owned directly by `owner` (names compare without case), or null.
QObject* ownedComponentNamed(const QObject* owner, const QString& name);

// The component's name preceded by the names of its owners, joined with ".", up to the first
// owner without a name (a data source DsMain on the form FrmsmUser: "FrmsmUser.DsMain").
QString namePath(const QObject* component);
// Depth-first among every component owned directly or indirectly by the topmost owner of
// `form`, the first whose name path equals `path` without regard to case; null when none.
QObject* findByNamePath(const QObject* form, const QString& path);

// Framework forms declare `Q_INVOKABLE QString GetControlCode()`: the code under which their
// texts and their section of the configuration files are filed.
bool isFrameworkForm(const QObject* form);
// The form's control code; empty for a form that is not a framework form.
QString controlCodeOf(QObject* form);
// Whether the component is a form (a window of its own) rather than a control of one.
bool isForm(const QObject* component);

} // namespace qz::runtime
