#pragma once

#include <QString>
#include <QStringList>

namespace qz::screens::rights {

// The statements of the rights screen, in the canonical dialect. Keys and user codes are never
// written into them: they are the :parameters named beside each statement.

// The grantable menu entries: all of them in system mode, else those granted to the roles of
// the user :sUserID.
QStringList menuEntriesSql(bool systemMode);

// The users matching `condition` (a condition the screen itself writes), without the members of
// the system role outside system mode.
QStringList userListSql(const QString& condition, bool systemMode);

// The roles matching `condition`: the system role first in system mode, left out otherwise.
QStringList roleListSql(const QString& condition, bool systemMode);

// The granted menu entries of every role, or of the role :usmRoleGUID.
QStringList roleRightsSql(bool oneRole);

// The condition of LoadRoleList that keeps the roles of the user :sUserID.
QString rolesOfUserCondition();

} // namespace qz::screens::rights
