#pragma once

#include <QString>

class QWidget;

namespace qz::db {
class Connection;
}

namespace qz::screens::files {

// "加载升级包": unpacks a package into its working folder, reads ReadMe.txt, asks before applying
// (again), applies it with a progress dialog, opens the log and ends with a summary box. Refusals
// and failures before anything ran are thrown as std::exception with the message for the user.
class PackageLoader {
public:
    PackageLoader(QWidget* parent, db::Connection& connection, const QString& userId);

    void load(const QString& packagePath);

private:
    QWidget* m_parent;
    db::Connection& m_connection;
    QString m_userId;
};

} // namespace qz::screens::files
