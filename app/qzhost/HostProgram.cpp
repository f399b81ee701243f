#include "HostProgram.h"

#include "HostContext.h"
#include "HostDatabase.h"
#include "HostResources.h"
#include "HostSettings.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "ModuleLibrary.h"
#include "ScreenOpener.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace qz::qzhost {

namespace {

bool interactive(const HostOptions& options) {
    return options.user.isEmpty();
}

void report(const HostOptions& options, QTextStream& err, const QString& text) {
    err << text << Qt::endl;
    if (interactive(options))
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
}

std::optional<LoggedInUser> logIn(const HostOptions& options, db::Connection& connection,
                                  HostSettings& settings, QTextStream& err) {
    if (!interactive(options)) {
        const LoginResult result =
            authenticate(connection, options.user, qEnvironmentVariable("QZSM_PASSWORD"),
                         settings.passwordKey());
        if (!result.user)
            err << result.error << Qt::endl;
        return result.user;
    }
    LoginDialog dialog(connection, settings.passwordKey(), settings.lastUser());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.user();
}

// Saves the main window's picture once the screens had time to paint, then ends the program.
void scheduleScreenshot(MainWindow& window, const QString& file, int& exitCode, QTextStream& err) {
    QTimer::singleShot(300, &window, [&window, file, &exitCode, &err] {
        if (!window.grab().save(file, "PNG")) {
            err << "Cannot write the screenshot " << file << Qt::endl;
            exitCode = ExitScreenshotFailed;
        }
        window.close();
        QApplication::quit();
    });
}

int runMainWindow(const HostOptions& options, HostContext& context, QTextStream& err) {
    MainWindow window(context);
    window.show();
    int exitCode = ExitOk;
    if (!options.screenshot.isEmpty())
        scheduleScreenshot(window, options.screenshot, exitCode, err);
    if (!options.openClass.isEmpty()) {
        window.openForm(options.openClass, options.openMode, options.openParameters);
        if (!window.screens().error().isEmpty()) {
            err << window.screens().error() << Qt::endl;
            exitCode = ExitOpenFailed;
        }
    }
    const int loopResult = QApplication::exec();
    return exitCode != ExitOk ? exitCode : loopResult;
}

} // namespace

int runHost(const HostOptions& options, QTextStream& err) {
    HostSettings settings;
    HostResources resources;
    if (!resources.load(options.language.isEmpty() ? settings.language() : options.language))
        resources.load(QStringLiteral("zh_CN"));
    std::unique_ptr<db::Connection> connection;
    try {
        connection = openHostDatabase(options.connection.isEmpty() ? settings.connection()
                                                                   : options.connection);
    } catch (const std::exception& error) {
        report(options, err, QStringLiteral("无法打开数据库：") + QString::fromUtf8(error.what()));
        return ExitNoDatabase;
    }
    if (options.saveConnection)
        settings.setConnection(options.connection);
    ModuleLibrary module;
    if (!module.load(options.modulePath)) {
        report(options, err, QStringLiteral("无法加载模块 libqzsm：\n") + module.errorString());
        return ExitNoModule;
    }
    try {
        const std::optional<LoggedInUser> user = logIn(options, *connection, settings, err);
        if (!user)
            return interactive(options) ? ExitOk : ExitLoginFailed;
        settings.setLastUser(user->userId);
        // The row gets its logout time however the session ends.
        const TimedLogRow loginLog = openLoginLog(*connection, user->userId);
        HostContext context{*connection, module, resources, settings, *user};
        return runMainWindow(options, context, err);
    } catch (const std::exception& error) {
        report(options, err, QStringLiteral("数据库错误：") + QString::fromUtf8(error.what()));
        return ExitNoDatabase;
    }
}

} // namespace qz::qzhost
