#pragma once

#include "screens/files/UpdatePackage.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace qz::db {
class Connection;
}

namespace qz::screens::files {

class UpdateLog;

// How a package run went.
struct PackageOutcome {
    QStringList scriptsRun;
    // Scripts with a failed batch: the script and the first message.
    QList<QPair<QString, QString>> failedScripts;
    // Scripts that ReadMe lists but the package lacks.
    QStringList missingScripts;
    QStringList filesStored;
    // Program files that could not be stored: the file and why.
    QList<QPair<QString, QString>> failedFiles;
    // Stopped by the user: what was not reached did not run, and no history was written.
    bool cancelled = false;
    // Why the history row could not be written; empty when it was.
    QString historyError;
    bool allSucceeded() const {
        return failedScripts.isEmpty() && missingScripts.isEmpty() && failedFiles.isEmpty() &&
               !cancelled && historyError.isEmpty();
    }
};

// Hears what the run is doing ("执行脚本 2/5：x.sql"), with steps done of steps in all; returning
// false asks the run to stop at the next point where stopping is safe.
using InstallProgress = std::function<bool(const QString& step, int done, int total)>;

// Applies an unpacked update package to a database: runs the scripts in the order ReadMe lists
// them (each batch commits on its own, as a batch tool runs them; a failing one is reported and
// the run goes on), stores the program files in smFileManage, and records the package in
// smUpdateHistory, also when a script failed; a stopped run records nothing.
class PackageInstaller {
public:
    PackageInstaller(db::Connection& connection, const QString& userId, UpdateLog& log);

    // `folder` holds the package's files (named in `files`); `appliedBefore` says whether the
    // history already has the package's number.
    PackageOutcome install(const PackageInfo& info, const QString& folder, const QStringList& files,
                           bool appliedBefore, const InstallProgress& progress = {});

private:
    bool runScripts(const PackageInfo& info, const QString& folder, const QStringList& files,
                    PackageOutcome& outcome);
    bool storeFiles(const QString& folder, const QStringList& files, PackageOutcome& outcome);
    void writeHistory(const PackageInfo& info, bool appliedBefore);
    bool report(const QString& step);

    db::Connection& m_connection;
    QString m_userId;
    UpdateLog& m_log;
    InstallProgress m_progress;
    int m_stepsDone = 0;
    int m_steps = 0;
};

// The text of the box that ends a run: whether every script succeeded, which failed, what was
// missing or not reached, and where the log is.
QString outcomeSummary(const PackageInfo& info, const PackageOutcome& outcome,
                       const QString& logPath);

} // namespace qz::screens::files
