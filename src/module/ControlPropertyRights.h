#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace qz::db {
class Connection;
}

namespace qz::module {

// A property that a role sets on a control of a form class (an smRoleRight row with sProperty).
struct PropertyRight {
    QString control;
    QString property;
    QString value;
    QString role;
};

// One value per control and property: where the user's roles disagree, the more restrictive
// wins: False over True for Boolean values, otherwise the value of the first role by code.
QList<PropertyRight> resolvePropertyRights(const QList<PropertyRight>& granted);

// The property rights of `userId`'s roles on the controls of form class `className`, in role
// code order.
QList<PropertyRight> propertyRightsOf(db::Connection& connection, const QString& userId,
                                      const QString& className);

// Sets the resolved rights on the named controls of `form` (names compared without case); a
// control or property the form lacks, or a value that does not convert, is passed over.
void applyPropertyRights(QWidget* form, const QList<PropertyRight>& rights);

// The whole step for a form the host is opening, with the host's connection and user; nothing
// without them.
void applyControlPropertyRights(QWidget* form, const QString& className);

} // namespace qz::module
