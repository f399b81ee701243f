/*
 * Runs one host session from parsed options and returns its exit code. The order is fixed: texts
 * first, since every later message uses them; then the saved connection, the database, the module,
 * the login and the main window. Each failure stops there with its own code. Whether --user is
 * absent decides whether the host shows dialogs and password prompts or writes only to the error
 * stream.
 */
#include "HostProgram.h"

#include "CommandLineSteps.h"
#include "HostContext.h"
#include "HostDatabase.h"
#include "HostResources.h"
#include "HostSettings.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "ModuleLibrary.h"
#include "PasswordKeyring.h"
#include "TerminationSignals.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseLocation.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace qz::qzhost {

namespace {

// No --user means someone sits at the screen. It governs message boxes, the login dialog and
// password prompts.
bool interactive(const HostOptions& options) {
    return options.user.isEmpty();
}

// The host's texts in the language asked for; none for a language that does not exist.
std::optional<QString> loadTexts(HostResources& resources, const HostOptions& options,
                                 const HostSettings& settings) {
    // A language given on the command line must exist. Otherwise the settings' language is tried,
    // then zh_CN, and whatever the resources then report as loaded is returned.
    if (!options.language.isEmpty()) {
        if (resources.load(options.language))
            return options.language;
        return std::nullopt;
    }
    if (!resources.load(settings.language()))
        resources.load(QStringLiteral("zh_CN"));
    return resources.language();
}

// Bundles the options, texts and error stream, so each error reaches the error output and,
// interactively, a message box.
class Reporter {
public:
    Reporter(const HostOptions& options, const HostResources& texts, QTextStream& err)
        : m_options(options)
        , m_texts(texts)
        , m_err(err) {}

    // Writes `text` to the error output and, when a user sits in front of it, shows it.
    void report(const QString& key, const QString& fallback, const QString& detail) const {
        // The key's translation, or the English fallback, with %1 filled by `detail`.
        const QString text = m_texts.text(key, fallback).arg(detail);
        m_err << text << Qt::endl;
        if (interactive(m_options))
            QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
    }
    // Writes `text` to the error output only.
    void warn(const QString& text) const { m_err << text << Qt::endl; }
    QString text(const QString& key, const QString& fallback) const {
        return m_texts.text(key, fallback);
    }

private:
    const HostOptions& m_options;
    const HostResources& m_texts;
    QTextStream& m_err;
};

// Cancelling gives none; an accepted empty password is returned as it is.
std::optional<QString> askPassword(const HostResources& texts, const QString& description) {
    bool ok = false;
    const QString password = QInputDialog::getText(
        nullptr,
        texts.text(QStringLiteral("QZHOST.PASSWORD.TITLE"), QStringLiteral("Database password")),
        texts.text(QStringLiteral("QZHOST.PASSWORD.PROMPT"), QStringLiteral("Password for %1:"))
            .arg(description),
        QLineEdit::Password, {}, &ok);
    return ok ? std::optional<QString>(password) : std::nullopt;
}

// Only an explicit Yes writes to the keyring.
void offerToKeep(const HostResources& texts, const QString& description, const QString& password) {
    const auto answer = QMessageBox::question(
        nullptr, QApplication::applicationDisplayName(),
        texts
            .text(QStringLiteral("QZHOST.PASSWORD.KEEP"),
                  QStringLiteral("Keep the password of %1 in the desktop keyring?"))
            .arg(description));
    if (answer == QMessageBox::Yes)
        PasswordKeyring::write(description, password);
}

// Only a user at the screen is asked, and only then is the keyring used: it may ask to be
// unlocked.
PasswordSource passwordSource(const HostOptions& options, const HostResources& texts) {
    // Without a user at the screen the source is empty, so openHostDatabase rethrows the first
    // failure.
    if (!interactive(options))
        return {};
    PasswordSource source;
    // Captures `texts` by reference; the source is used only during the openHostDatabase call,
    // while `texts` is still alive.
    source.ask = [&texts](const QString& description) { return askPassword(texts, description); };
    // Without keyring support the user is still asked, but nothing is kept or offered.
    if (PasswordKeyring::builtIn()) {
        source.kept = &PasswordKeyring::read;
        source.opened = [&texts](const QString& description, const QString& password) {
            offerToKeep(texts, description, password);
        };
    }
    return source;
}

std::unique_ptr<db::Connection> openDatabase(const HostOptions& options, const HostResources& texts,
                                             const Reporter& reporter) {
    try {
        return openHostDatabase(options.connection, passwordSource(options, texts));
    } catch (const db::NoSchemaError& error) {
        reporter.report(QStringLiteral("QZHOST.ERROR.NOSCHEMA"),
                        QStringLiteral("The database %1 has no qzsm schema. Create it first: "
                                       "qzdb --db %1 init"),
                        error.description());
    } catch (const std::exception& error) {
        reporter.report(QStringLiteral("QZHOST.ERROR.OPENDATABASE"),
                        QStringLiteral("Cannot open the database: %1"),
                        QString::fromUtf8(error.what()));
    }
    // Reached only after a report; runHost turns null into ExitNoDatabase.
    return nullptr;
}

std::optional<LoggedInUser> logIn(const HostOptions& options, db::Connection& connection,
                                  const HostResources& texts, HostSettings& settings,
                                  QTextStream& err) {
    // With --user the password comes from QZSM_PASSWORD. On failure the reason goes to the error
    // stream and none is returned.
    if (!interactive(options)) {
        const LoginResult result =
            authenticate(connection, options.user, qEnvironmentVariable("QZSM_PASSWORD"),
                         settings.passwordKey());
        if (!result.user)
            err << loginFailureText(texts, result.failure) << Qt::endl;
        return result.user;
    }
    // The dialog starts from the last user; cancelling gives none.
    LoginDialog dialog(connection, texts, settings.passwordKey(), settings.lastUser());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.user();
}

int runMainWindow(const HostOptions& options, HostContext& context, QTextStream& err) {
    MainWindow window(context);
    window.show();
    // `steps` has the window as its QObject parent, so it is deleted with the window, which is
    // still alive when exitCode is read.
    auto* steps = new CommandLineSteps(window, options, err);
    steps->start();
    const int loopResult = QApplication::exec();
    // A step's failure code wins; otherwise the loop's result, such as 0 after the user closes the
    // window.
    return steps->exitCode() != ExitOk ? steps->exitCode() : loopResult;
}

// Clears the setting in every case, but reports only when a connection was actually saved.
void forgetSavedConnection(HostSettings& settings, const Reporter& reporter) {
    const QString saved = settings.connection();
    settings.setConnection({});
    if (!saved.isEmpty())
        reporter.warn(reporter
                          .text(QStringLiteral("QZHOST.FORGOTDB"),
                                QStringLiteral("The saved database connection %1 was forgotten."))
                          .arg(saved));
}

} // namespace

int runHost(const HostOptions& options, QTextStream& err) {
    HostSettings settings;
    HostResources resources;
    // An unknown language ends the run with ExitUsage before anything else is touched.
    if (!loadTexts(resources, options, settings)) {
        err << "Unknown language " << options.language
            << "; the languages are: " << HostResources::languages().join(QStringLiteral(", "))
            << Qt::endl;
        return ExitUsage;
    }
    const Reporter reporter(options, resources, err);
    // Lives until runHost returns, for the whole session.
    TerminationSignals terminationSignals;
    endSessionOnRequest(terminationSignals);
    if (options.forgetConnection)
        forgetSavedConnection(settings, reporter);
    // The warning comes before the database is opened, so it is shown even when opening fails.
    if (db::holdsPassword(options.connection))
        reporter.warn(reporter.text(QStringLiteral("QZHOST.PASSWORDVISIBLE"),
                                    QStringLiteral("Warning: the password in --db can be seen by "
                                                   "every user of this computer (ps).")));
    const std::unique_ptr<db::Connection> connection = openDatabase(options, resources, reporter);
    if (!connection)
        return ExitNoDatabase;
    // The connection is saved only once it has opened, so a failing --db is never remembered.
    if (options.saveConnection) {
        settings.setConnection(options.connection);
        if (db::holdsPassword(options.connection))
            reporter.warn(reporter.text(QStringLiteral("QZHOST.SAVEDWITHOUTPASSWORD"),
                                        QStringLiteral("The connection was saved without its "
                                                       "password.")));
    }
    ModuleLibrary module;
    // The module is loaded after the database, so a database failure is reported first; the
    // loader's error goes on a line of its own.
    if (!module.load(options.modulePath)) {
        reporter.report(QStringLiteral("QZHOST.ERROR.MODULE"),
                        QStringLiteral("Cannot load the module libqzsm: %1"),
                        u'\n' + module.errorString());
        return ExitNoModule;
    }
    try {
        const std::optional<LoggedInUser> user =
            logIn(options, *connection, resources, settings, err);
        // A cancelled dialog is a normal end (ExitOk), while a failed --user login gives
        // ExitLoginFailed.
        if (!user)
            return interactive(options) ? ExitOk : ExitLoginFailed;
        settings.setLastUser(user->userId);
        // The row gets its logout time however the session ends.
        const TimedLogRow loginLog = openLoginLog(*connection, user->userId);
        HostContext context{*connection, module, resources, settings, *user};
        return runMainWindow(options, context, err);
    } catch (const std::exception& error) {
        reporter.report(QStringLiteral("QZHOST.ERROR.DATABASE"),
                        QStringLiteral("Database error: %1"), QString::fromUtf8(error.what()));
        return ExitNoDatabase;
    }
}

} // namespace qz::qzhost
