/*
 * Sets up the process, starts a Qt core application named qzdb, and returns runDatabaseTool's exit
 * code for its arguments.
 */
#include "DatabaseTool.h"
#include "platform/process/ProcessSetup.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    qz::platform::setUpProcess();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qzdb"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return qz::tool::runDatabaseTool(QCoreApplication::arguments(), out, err);
}
