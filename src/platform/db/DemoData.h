#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace qz::db {
class Connection;
}

namespace qz::demo {

// Known demo accounts, documented in the README.
struct DemoAccount {
    QString userId;
    QString userName;
    QString password;
};

// The usable accounts of the demo data set: the system user "gwxsoft", the administrator
// "admin" and two ordinary users (one of whom sits in two roles whose rights conflict).
QList<DemoAccount> demoAccounts();

// The key with which the user screen scrambles passwords; stored passwords only read back
// with the same key.
inline const QString PasswordKey = QStringLiteral("KMZRVQEJNYX");

// How many rows the demo data set wrote, per table in the order the tables were filled.
struct DemoSummary {
    QList<QPair<QString, int>> rowsPerTable;
};

// Loads the demo data set into an empty schema in one transaction; does nothing (returns an
// empty summary) when smUser already has rows.
DemoSummary loadDemoData(qz::db::Connection& connection);

} // namespace qz::demo
