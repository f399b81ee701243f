/*
 * Starts qzhost. It sets up the process, creates the QApplication with its names and icon, and
 * maps the module's Chinese font names to Song faces. It then parses the arguments: parsing
 * without options prints the output and exits, and otherwise the host runs.
 */
#include "HostProgram.h"
#include "HostResources.h"
#include "platform/process/ProcessSetup.h"

#include <QApplication>
#include <QFont>

namespace {

// No Linux system has the module's 宋体 under that name: a Song face stands in for it.
void substituteChineseFaces() {
    // Substitutes are tried in this order.
    const QStringList songFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                                QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Noto Sans CJK SC")};
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                QStringLiteral("新宋体"), QStringLiteral("NSimSun")})
        QFont::insertSubstitutions(name, songFaces);
}

} // namespace

int main(int argc, char* argv[]) {
    // Runs before QApplication exists.
    qz::platform::setUpProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qzsm"));
    QApplication::setApplicationDisplayName(QStringLiteral("qzhost"));
    QApplication::setDesktopFileName(QStringLiteral("qzsm"));
    QApplication::setWindowIcon(qz::qzhost::HostResources::applicationIcon());
    substituteChineseFaces();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const qz::qzhost::ParsedOptions parsed =
        qz::qzhost::parseHostOptions(QApplication::arguments());
    if (!parsed.options) {
        (parsed.exitCode == 0 ? out : err) << parsed.output;
        return parsed.exitCode;
    }
    return qz::qzhost::runHost(*parsed.options, err);
}
