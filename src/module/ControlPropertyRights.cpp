/*
 * Applies role-based property rights to a form the host opens. applyControlPropertyRights takes
 * the connection and the user from the host object, and propertyRightsOf reads the user's rights
 * for the form class ordered by role ID. resolvePropertyRights reduces them to one entry per
 * control and property. applyPropertyRights then writes each value onto the first matching child.
 * Nothing happens without a host connection and a logged-in user ID.
 */
#include "module/ControlPropertyRights.h"

#include "hostapi/IMainFormControl.h"
#include "hostapi/ModuleHostState.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/rtti/Rtti.h"

#include <QWidget>

namespace qz::module {

namespace {

// The comparison ignores case, so "TRUE" and "false" both count as Boolean texts.
bool isBooleanText(const QString& value) {
    return value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

} // namespace

QList<PropertyRight> resolvePropertyRights(const QList<PropertyRight>& granted) {
    QList<PropertyRight> resolved;
    for (const PropertyRight& right : granted) {
        // Control and property are matched without case, so a right on btnSave.Enabled and one on
        // BTNSAVE.enabled are the same entry; a replaced entry keeps its place in the list.
        auto same = std::ranges::find_if(resolved, [&right](const PropertyRight& kept) {
            return kept.control.compare(right.control, Qt::CaseInsensitive) == 0 &&
                   kept.property.compare(right.property, Qt::CaseInsensitive) == 0;
        });
        if (same == resolved.end()) {
            resolved.append(right);
            continue;
        }
        // For example, True from role R01 then False from R02 gives False, and False then True
        // keeps False; when either value is not Boolean, the first role's value stays.
        const bool booleans = isBooleanText(same->value) && isBooleanText(right.value);
        if (booleans && right.value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            *same = right;
    }
    return resolved;
}

QList<PropertyRight> propertyRightsOf(db::Connection& connection, const QString& userId,
                                      const QString& className) {
    db::Result rows = connection.query(
        QStringLiteral("SELECT c.sControlName, r.sProperty, r.sPropertyValue, ro.sRoleID "
                       "FROM smUserRoleRelation ur "
                       "JOIN smRole ro ON ro.uGUID = ur.usmRoleGUID "
                       "JOIN smRoleRight r ON r.usmRoleGUID = ro.uGUID "
                       "JOIN smControl c ON c.uGUID = r.usmControlGUID "
                       "JOIN smFormClass f ON f.uGUID = c.usmFormClassGUID "
                       "WHERE ur.sUserID = :sUserID AND f.sFormClassName = :className "
                       "AND c.sControlType = 'FormControl' AND r.sProperty IS NOT NULL "
                       "AND r.sProperty <> '' ORDER BY ro.sRoleID"),
        {{"sUserID", userId}, {"className", className}});
    QList<PropertyRight> rights;
    while (rows.next())
        rights.append({rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed(),
                       rows.value(2).toString(), rows.value(3).toString()});
    return rights;
}

void applyPropertyRights(QWidget* form, const QList<PropertyRight>& rights) {
    // The children are collected once, nested ones included, before any right is applied.
    const QList<QObject*> components = form->findChildren<QObject*>();
    for (const PropertyRight& right : rights) {
        for (QObject* component : components) {
            if (component->objectName().compare(right.control, Qt::CaseInsensitive) != 0)
                continue;
            try {
                rtti::setPropertyText(component, right.property, right.value);
            } catch (const std::exception&) {
                // A right naming what the control does not have changes nothing.
            }
            // Only the first component with the matching name receives the right, even when
            // setting it failed.
            break;
        }
    }
}

void applyControlPropertyRights(QWidget* form, const QString& className) {
    host::IMainFormControl* host =
        host::mainFormControlOf(host::ModuleHostState::instance().mainForm());
    db::Connection* connection = host ? host->Connection() : nullptr;
    const host::CurrentUser* user = host ? host->CurrentUser() : nullptr;
    if (!connection || !user || user->userId.isEmpty())
        return;
    applyPropertyRights(
        form, resolvePropertyRights(propertyRightsOf(*connection, user->userId, className)));
}

} // namespace qz::module
