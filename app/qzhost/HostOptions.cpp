/*
 * Turns the command line into HostOptions through QCommandLineParser. Each outcome is a
 * ParsedOptions: the options, or no options with an exit code and text to print. Usage errors give
 * 2 and --help gives 0.
 */
#include "HostOptions.h"

#include <QCommandLineParser>

namespace qz::qzhost {

namespace {

// Without `value` the option is a flag that takes no argument; with it, the option takes one,
// shown under that name in the help.
QCommandLineOption option(const char* name, const char* description, const char* value = nullptr) {
    if (!value)
        return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description));
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                              QString::fromLatin1(value));
}

} // namespace

ParsedOptions parseHostOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "qzhost: the qzsm host program. Logs in, shows the menu of the user's roles and opens "
        "the screens of libqzsm."));
    const QCommandLineOption help = parser.addHelpOption();
    const QList<QCommandLineOption> options{
        option("db",
               "Connection text (sqlite:FILE, postgresql://user@host/db, odbc:DSN=name). "
               "Default: the saved one, else the embedded database in the user's data folder. "
               "Leave the password out: PostgreSQL takes it from PGPASSWORD or ~/.pgpass, ODBC "
               "from the data source; otherwise qzhost asks for it.",
               "CONN"),
        option("save-db", "Remember --db for later starts (without its password)."),
        option("forget-db", "Forget the saved connection; the embedded database is used again."),
        option("module", "Path of libqzsm (default: beside the program or in the build).", "PATH"),
        option("language", "Language of the texts (zh_CN, en).", "LANG"),
        option("user",
               "Log in as NAME without the dialog; the password is read from the "
               "environment variable QZSM_PASSWORD.",
               "NAME"),
        option("open", "Open the form class CLASS after login.", "CLASS"),
        option("mode", "Display mode for --open: 1 modal, 2 window, 3 MDI child (default).", "N"),
        option("params", "Assignment list for --open, such as IsSystem=True.", "TEXT"),
        option("screenshot",
               "Save a picture to FILE once the screen is open, then exit: of the screen when it "
               "has a window of its own (--mode 1 or 2), else of the main window. The suffix "
               "names the format (png, jpg, bmp); PNG without one.",
               "FILE"),
    };
    parser.addOptions(options);
    // An unknown option or a missing value prints the error followed by the full help, with exit
    // code 2.
    if (!parser.parse(arguments))
        return {std::nullopt, 2, parser.errorText() + u'\n' + parser.helpText()};
    // Help is checked only after a successful parse, so a malformed line reports its error even
    // with --help.
    if (parser.isSet(help))
        return {std::nullopt, 0, parser.helpText()};
    // Positional arguments are refused, and only the first is named in the message.
    if (!parser.positionalArguments().isEmpty())
        return {std::nullopt, 2,
                QStringLiteral("Unexpected argument: ") +
                    parser.positionalArguments().constFirst() + u'\n'};
    HostOptions result;
    // Options not given read as empty strings, which HostOptions treats as "use the default".
    result.connection = parser.value(QStringLiteral("db"));
    result.saveConnection = parser.isSet(QStringLiteral("save-db"));
    result.forgetConnection = parser.isSet(QStringLiteral("forget-db"));
    result.modulePath = parser.value(QStringLiteral("module"));
    result.language = parser.value(QStringLiteral("language"));
    result.user = parser.value(QStringLiteral("user"));
    result.openClass = parser.value(QStringLiteral("open"));
    result.openParameters = parser.value(QStringLiteral("params"));
    result.screenshot = parser.value(QStringLiteral("screenshot"));
    // --mode keeps its default 3 unless given. "abc" fails with exit code 2, while any integer
    // passes here.
    if (parser.isSet(QStringLiteral("mode"))) {
        bool ok = false;
        result.openMode = parser.value(QStringLiteral("mode")).toInt(&ok);
        if (!ok)
            return {std::nullopt, 2, QStringLiteral("--mode takes a number\n")};
    }
    return {result, 0, {}};
}

} // namespace qz::qzhost
