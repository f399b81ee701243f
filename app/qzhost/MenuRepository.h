#pragma once

#include "MenuEntry.h"

namespace qz::db {
class Connection;
}

namespace qz::qzhost {

struct LoggedInUser;

// Reads the menu tree and the parameter values of its entries.
class MenuRepository {
public:
    explicit MenuRepository(db::Connection& connection)
        : m_connection(connection) {}

    // The entries `user` may use, parents before children and siblings in menu order: all
    // entries for super users and members of "gwxsoft", else those granted to the user's roles.
    // An entry is disabled when a granting row sets its "Enabled" to False and none to True.
    QList<MenuEntry> entriesFor(const LoggedInUser& user) const;

    // Whether `user` may open the form class without a menu entry, as the command line asks: a
    // class that menu entries open needs one of them among the user's enabled entries; a class
    // that no entry opens (test and gallery forms) is for members of the system role only.
    bool mayOpen(const LoggedInUser& user, const QString& className) const;

    // The entry's parameter values (smControlParameterValue) as a host assignment list.
    QString assignmentsOf(const QString& entryKey) const;

private:
    QList<MenuEntry> readEntries(const LoggedInUser& user) const;

    db::Connection& m_connection;
};

// Orders entries so that every parent comes before its children; entries whose parent is not
// among them become top-level ones.
QList<MenuEntry> arrangeAsTree(QList<MenuEntry> entries);

} // namespace qz::qzhost
