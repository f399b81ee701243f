#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qz::db {
class Connection;
}

namespace qz::screens::rights {

// Read-only views over the rights: what two roles grant differently, and the menu a user sees.
// Only main-menu entries count; the property rows of a role never make an entry differ.

// A menu entry that only one of two roles grants.
struct RoleDifference {
    QString menuKey;
    QString path;          // the names from the top level down, joined by "/"
    bool grantedByFirst{}; // else only the second role grants it
};

// The entries that exactly one of the two roles grants, in menu order (parents before their
// children, siblings by their menu order).
QList<RoleDifference> roleDifferences(db::Connection& connection, const QString& firstRoleKey,
                                      const QString& secondRoleKey);

// One entry of the menu a user sees after logging in.
struct EffectiveEntry {
    QString menuKey;
    QString caption;
    int depth = 0;       // 0 for the entries of the top level
    QStringList roles;   // names of the user's roles that grant it, in role-code order
    bool enabled = true; // off when a role sets "Enabled" to False and none sets it to True
    bool parentHidden{}; // its parent entry is not granted, so it shows at the top level
};

struct EffectiveRights {
    // Why the user sees what it sees.
    enum class Scope { Granted, SuperUser, SystemRole, NoSuchUser };
    Scope scope = Scope::Granted;
    QList<EffectiveEntry> entries; // in the order of the user's menu tree
};

// The menu `userCode` sees, as the host builds it: every entry for a super user and for a member
// of the system role, else the granted entries, an entry without its granted parent moving to
// the top level.
EffectiveRights effectiveRights(db::Connection& connection, const QString& userCode);

} // namespace qz::screens::rights
