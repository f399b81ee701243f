/*
 * Applies an unpacked package in three phases: scripts, program files, then the history row.
 * install resets the step count and total and keeps the progress callback, which report asks once
 * before each step; a false answer ends the current phase, and install then returns a cancelled
 * outcome without writing history. Scripts that fail or are missing and files that fail to upload
 * are collected in the PackageOutcome while the run goes on, and every step and batch is noted in
 * the UpdateLog. outcomeSummary turns the finished outcome into the text of the closing box.
 */
#include "screens/files/PackageInstaller.h"

#include "platform/codec/GbkCodec.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"
#include "screens/files/ProgramFileStore.h"
#include "screens/files/UpdateLog.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace qz::screens::files {

using namespace Qt::StringLiterals;

namespace {

// Scripts are written in the system's ANSI code page unless they start with a byte order mark.
QString scriptText(const QByteArray& bytes) {
    // When encodingForData recognises a byte order mark, a decoder for that encoding reads the
    // bytes; otherwise fromGbkLossy decodes them.
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    return codec::fromGbkLossy(bytes);
}

} // namespace

PackageInstaller::PackageInstaller(db::Connection& connection, const QString& userId,
                                   UpdateLog& log)
    : m_connection(connection)
    , m_userId(userId)
    , m_log(log) {}

PackageOutcome PackageInstaller::install(const PackageInfo& info, const QString& folder,
                                         const QStringList& files, bool appliedBefore,
                                         const InstallProgress& progress) {
    m_progress = progress;
    m_stepsDone = 0;
    // Every listed script counts, found or not, plus each program file: 3 listed scripts and 2
    // program files make 5 steps.
    m_steps = int(info.scripts.size() + programFilesOf(files).size());
    m_log.note(u"升级包 %1，更新时间 %2，说明：%3"_s.arg(info.number)
                   .arg(info.timeText, info.description));
    PackageOutcome outcome;
    // The || stops early: a cancel during the scripts means storeFiles never runs and no file is
    // uploaded.
    outcome.cancelled =
        !runScripts(info, folder, files, outcome) || !storeFiles(folder, files, outcome);
    if (outcome.cancelled) {
        m_log.note(u"升级已取消，没有记录升级历史。"_s);
        return outcome;
    }
    // Only a db::DbError is caught here; it goes into the outcome and the log, and the outcome is
    // still returned as not cancelled.
    try {
        writeHistory(info, appliedBefore);
    } catch (const db::DbError& error) {
        outcome.historyError = error.message();
        m_log.note(u"升级历史没有记录：%1"_s.arg(error.message()));
    }
    m_log.note(outcome.allSucceeded() ? u"升级完成，全部脚本执行成功。"_s
                                      : u"升级完成，有脚本或文件失败。"_s);
    return outcome;
}

bool PackageInstaller::runScripts(const PackageInfo& info, const QString& folder,
                                  const QStringList& files, PackageOutcome& outcome) {
    const int count = int(info.scripts.size());
    for (int index = 0; index < count; ++index) {
        const QString& listed = info.scripts[index];
        // The step is reported before the script is looked up, so a missing script still uses one
        // step.
        if (!report(u"执行脚本 %1/%2：%3"_s.arg(index + 1).arg(count).arg(listed)))
            return false;
        // The package file picked for this listed name and the connection's backend; an empty
        // result means the package lacks it.
        const QString file = scriptFileFor(listed, m_connection.backend(), files);
        if (file.isEmpty()) {
            m_log.note(u"脚本 %1 不在升级包中，已跳过。"_s.arg(listed));
            outcome.missingScripts << listed;
            continue;
        }
        m_log.note(u"执行脚本 %1"_s.arg(file));
        QFile script(QDir(folder).filePath(file));
        if (!script.open(QIODevice::ReadOnly)) {
            m_log.note(u"不能读取脚本 %1：%2"_s.arg(file, script.errorString()));
            outcome.failedScripts.append({file, script.errorString()});
            continue;
        }
        // The batch callback logs each result and always answers true, so batches after a failing
        // one still run; only the first failure's message is kept below.
        const db::ScriptRun run = db::runScript(m_connection, scriptText(script.readAll()),
                                                [this](const db::BatchResult& result) {
                                                    m_log.batch(result);
                                                    return true;
                                                });
        // A script counts as run even when some of its batches failed.
        outcome.scriptsRun << file;
        QString failure = run.failures.isEmpty() ? QString() : run.failures.first().second;
        try {
            // A db::DbError raised by the rollback itself replaces any batch message as this
            // script's failure.
            if (m_connection.rollBackStrayTransaction()) {
                // Left open, it would hold every later script and the history uncommitted.
                failure = u"脚本留下了未提交的事务，已回滚"_s;
                m_log.note(u"脚本 %1 留下了未提交的事务，已回滚。"_s.arg(file));
            }
        } catch (const db::DbError& error) {
            failure = error.message();
        }
        if (!failure.isEmpty())
            outcome.failedScripts.append({file, failure});
    }
    // Reaching the end means no cancel, even when scripts failed.
    return true;
}

bool PackageInstaller::storeFiles(const QString& folder, const QStringList& files,
                                  PackageOutcome& outcome) {
    ProgramFileStore store(m_connection, m_userId);
    const QStringList programs = programFilesOf(files);
    for (int index = 0; index < programs.size(); ++index) {
        const QString& name = programs[index];
        // The lambda below takes this text by reference and adds the upload percentage to it.
        const QString step = u"上传文件 %1/%2：%3"_s.arg(index + 1).arg(programs.size()).arg(name);
        if (!report(step))
            return false;
        try {
            // The percentage is done*100/total, e.g. 512 of 2048 bytes gives 25; a total of 0
            // shows 100. Without a callback the upload always goes on.
            store.store(QDir(folder).filePath(name), [this, &step](qint64 done, qint64 total) {
                return !m_progress || m_progress(u"%1（%2%）"_s.arg(step).arg(
                                                     total > 0 ? done * 100 / total : 100),
                                                 m_stepsDone, m_steps);
            });
            m_log.note(u"文件 %1 已上传。"_s.arg(name));
            outcome.filesStored << name;
        } catch (const db::BlobWriteCancelled&) {
            m_log.note(u"文件 %1 的上传已取消。"_s.arg(name));
            return false;
        } catch (const db::DbError& error) {
            m_log.note(u"文件 %1 上传失败：%2"_s.arg(name, error.message()));
            outcome.failedFiles.append({name, error.message()});
        }
    }
    return true;
}

void PackageInstaller::writeHistory(const PackageInfo& info, bool appliedBefore) {
    const db::Params values{{u"id"_s, info.number}, {u"time"_s, info.time}};
    // A row that went away meanwhile is written anew.
    if (appliedBefore && m_connection.execute(u"UPDATE dbo.smUpdateHistory SET tUpdateTime = "
                                              ":time WHERE iUpdatePackageId = :id "_s,
                                              values) > 0)
        return;
    m_connection.execute(u"INSERT INTO dbo.smUpdateHistory (iUpdatePackageId,tUpdateTime) "
                         "VALUES(:id, :time)"_s,
                         values);
}

bool PackageInstaller::report(const QString& step) {
    // Without a callback the run always goes on; the step is counted even when the answer is to
    // stop.
    const bool goOn = !m_progress || m_progress(step, m_stepsDone, m_steps);
    ++m_stepsDone;
    return goOn;
}

// One headline by state, then a line for each non-empty part in a fixed order, each failed script
// and file on its own line, and last the log path with native separators, all joined by newlines.
QString outcomeSummary(const PackageInfo& info, const PackageOutcome& outcome,
                       const QString& logPath) {
    QStringList lines;
    if (outcome.cancelled)
        lines << u"升级包 %1 的更新已取消。已执行的脚本所做的更改仍保留在数据库中，其余脚本和文件"
                 "没有执行，升级历史没有记录；重新加载这个升级包可以再次执行全部脚本。"_s.arg(
                     info.number);
    else if (outcome.allSucceeded())
        lines << u"升级包 %1 更新完成，全部脚本执行成功。"_s.arg(info.number);
    else
        lines << u"升级包 %1 已更新，但有脚本或文件失败。"_s.arg(info.number);
    if (!outcome.scriptsRun.isEmpty())
        lines << u"已执行的脚本：%1"_s.arg(outcome.scriptsRun.join(u"、"_s));
    for (const auto& [script, message] : outcome.failedScripts)
        lines << u"执行失败的脚本：%1（%2）"_s.arg(script, message);
    if (!outcome.missingScripts.isEmpty())
        lines << u"升级包中没有的脚本：%1"_s.arg(outcome.missingScripts.join(u"、"_s));
    if (!outcome.filesStored.isEmpty())
        lines << u"已上传的文件：%1"_s.arg(outcome.filesStored.join(u"、"_s));
    for (const auto& [file, message] : outcome.failedFiles)
        lines << u"上传失败的文件：%1（%2）"_s.arg(file, message);
    if (!outcome.historyError.isEmpty())
        lines << u"升级历史没有记录：%1"_s.arg(outcome.historyError);
    lines << u"详细情况见 %1"_s.arg(QDir::toNativeSeparators(logPath));
    return lines.join(u'\n');
}

} // namespace qz::screens::files
