/*
 * Loads a package file chosen by the user: checks that it exists, extracts it flat into a
 * WorkingFolder, finds and parses ReadMe.txt, and asks the history table whether the package
 * number was applied before. After the user confirms, a fresh progress dialog and UpdateLog drive
 * a PackageInstaller. The log is then opened and the outcome summary shown. Refusals raised
 * through refuse leave as std::runtime_error before anything is applied; a cancelled extraction or
 * a declined confirmation returns quietly.
 */
#include "screens/files/PackageLoader.h"

#include "platform/archive/FlatExtraction.h"
#include "platform/common/QzCommon.h"
#include "platform/db/Connection.h"
#include "runtime/ApplicationMessageBox.h"
#include "screens/files/PackageInstaller.h"
#include "screens/files/UpdateLog.h"
#include "screens/files/UpdatePackage.h"
#include "screens/files/WorkingFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <stdexcept>

namespace qz::screens::files {

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void refuse(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// One dialog for the whole run; its cancel button is heard where stopping is safe.
class RunProgress {
public:
    // Auto close and reset are off, so reaching the maximum neither hides nor resets the dialog
    // while later steps reuse it with a new maximum; it only appears when work lasts past 300 ms.
    explicit RunProgress(QWidget* parent)
        : m_dialog(u"正在解开升级包..."_s, u"取消"_s, 0, 100, parent) {
        m_dialog.setWindowTitle(u"加载升级包"_s);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(300);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
    }

    archive::ExtractionProgress extraction() {
        return [this](qint64 done, qint64 total) {
            // 3 of 12 MB shows 25; an unknown total shows 0.
            return show(u"正在解开升级包..."_s, total > 0 ? int(done * 100 / total) : 0, 100);
        };
    }
    InstallProgress installation() {
        return [this](const QString& step, int done, int total) {
            // A package with no scripts or program files gives a total of 0, shown as 0 of 1
            // rather than the busy bar a zero maximum gives.
            return show(step, done, std::max(total, 1));
        };
    }
    void close() { m_dialog.close(); }

private:
    bool show(const QString& text, int done, int total) {
        m_dialog.setLabelText(text);
        m_dialog.setMaximum(total);
        // The value is clamped so it never passes the maximum.
        m_dialog.setValue(std::min(done, total));
        // Processing events paints the dialog and lets its Cancel button be pressed while the work
        // runs on this thread.
        QApplication::processEvents();
        return !m_dialog.wasCanceled();
    }

    QProgressDialog m_dialog;
};

// A date-time is shown to the second; any other value is shown through toString.
QString storedTime(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    return value.toString();
}

} // namespace

PackageLoader::PackageLoader(QWidget* parent, db::Connection& connection, const QString& userId)
    : m_parent(parent)
    , m_connection(connection)
    , m_userId(userId) {}

void PackageLoader::load(const QString& packagePath) {
    if (packagePath.isEmpty())
        return;
    if (!QFileInfo(packagePath).isFile())
        refuse(u"文件[%1]不存在!"_s.arg(QDir::toNativeSeparators(packagePath)));
    const WorkingFolder folder(packagePath);
    RunProgress progress(m_parent);
    QStringList names;
    try {
        for (const archive::ExtractedFile& file :
             archive::extractFlat(packagePath, folder.path(), progress.extraction()))
            names << file.name;
    } catch (const archive::ArchiveError& error) {
        // A cancelled extraction ends the load quietly; any other archive error goes on to the
        // caller.
        if (error.cancelled())
            return;
        throw;
    }
    const QString readMe = fileNamed(u"ReadMe.txt"_s, names);
    QFile readMeFile(QDir(folder.path()).filePath(readMe));
    // A missing ReadMe.txt and an unreadable one get the same refusal.
    if (readMe.isEmpty() || !readMeFile.open(QIODevice::ReadOnly))
        refuse(u"不能识别的包文件!"_s);
    const PackageInfo info = readPackageInfo(readMeFile.readAll());
    if (info.number <= 0)
        refuse(u"不能识别的包文件!"_s);
    if (!info.time.isValid())
        refuse(u"升级包的更新时间[%1]不是有效的日期时间，不能更新。"_s.arg(info.timeText));
    // The extraction dialog closes before the confirmation boxes are shown.
    progress.close();

    const QVariant stored = m_connection.scalar(
        u"SELECT tUpdateTime FROM dbo.smUpdateHistory WITH(NOLOCK) WHERE iUpdatePackageId = :id "_s,
        {{u"id"_s, info.number}});
    // Any valid value from the history query counts as applied before, and it decides both the
    // question asked and how the history row is written.
    const bool appliedBefore = stored.isValid();
    const QString details = u"包号:%1\r\n更新时间:%2\r\n说明:%3"_s.arg(info.number)
                                .arg(info.timeText, info.description);
    // An applied package asks Yes/No with the earlier time; a new one asks OK/Cancel; any other
    // answer returns with nothing run.
    if (appliedBefore) {
        if (runtime::applicationMessageBox(
                u"升级包已经于%1更新过,是否再次更新?\r\n"_s.arg(storedTime(stored)) + details,
                u"更新升级包"_s, runtime::mbYesNo | runtime::mbIconQuestion) != runtime::idYes)
            return;
    } else if (runtime::applicationMessageBox(details, u"更新升级包"_s,
                                              runtime::mbOKCancel | runtime::mbIconInformation) !=
               runtime::idOK) {
        return;
    }

    PackageOutcome outcome;
    QString logPath;
    {
        UpdateLog log(packagePath);
        logPath = log.path();
        PackageInstaller installer(m_connection, m_userId, log);
        RunProgress running(m_parent);
        outcome =
            installer.install(info, folder.path(), names, appliedBefore, running.installation());
    }
    common::ShellOpen(logPath);
    // The warning icon marks any cancel, failed or missing script, failed file or unwritten
    // history.
    runtime::applicationMessageBox(outcomeSummary(info, outcome, logPath), u"更新升级包"_s,
                                   outcome.allSucceeded() ? runtime::mbIconInformation
                                                          : runtime::mbIconWarning);
}

} // namespace qz::screens::files
