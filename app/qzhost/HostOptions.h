#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qz::qzhost {

// The command line of qzhost.
struct HostOptions {
    QString connection;            // --db; empty: the settings', else the embedded database
    bool saveConnection = false;   // --save-db, kept without its password
    bool forgetConnection = false; // --forget-db
    QString modulePath;            // --module; empty: looked for beside the program
    QString language;              // --language; empty: the settings'
    QString user;                  // --user: log in without the dialog, password from QZSM_PASSWORD
    QString openClass;             // --open
    int openMode = 3;              // --mode
    QString openParameters;        // --params
    QString screenshot;            // --screenshot
};

struct ParsedOptions {
    std::optional<HostOptions> options; // none: exit with `exitCode` after printing `output`
    int exitCode = 0;
    QString output;
};

ParsedOptions parseHostOptions(const QStringList& arguments);

} // namespace qz::qzhost
