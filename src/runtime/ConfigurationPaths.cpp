/*
 * Builds the file paths of form, user and grid configuration from one program folder, which is the
 * executable's folder unless a process-wide override is set. Every path inside the configuration
 * folder is that folder plus "/" plus a file name. User IDs are escaped before they become part of
 * a file name.
 */
#include "runtime/ConfigurationPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qz::runtime::ConfigurationPaths {

namespace {

QString& overriddenFolder() {
    // Function-local static shared by setProgramFolder and programFolder; empty means no override.
    static QString folder;
    return folder;
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The user ID is data: characters that would lead out of the folder (separators, a drive colon)
// are written as %XX, so that every ID names a file inside it. Other IDs keep their file names.
QString fileNameOfUser(const QString& userId) {
    QString name;
    for (const QChar c : userId) {
        // Example: "a/b:c" becomes "a%2Fb%3Ac", with the code point written as two upper-case hex
        // digits.
        if (c == u'/' || c == u'\\' || c == u':')
            name += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            name += c;
    }
    return name;
}

} // namespace

QString programFolder() {
    const QString& folder = overriddenFolder();
    // Overrides may use native separators; both branches end in exactly one "/".
    return withSeparator(folder.isEmpty() ? QCoreApplication::applicationDirPath()
                                          : QDir::fromNativeSeparators(folder));
}

void setProgramFolder(const QString& folder) {
    overriddenFolder() = folder;
}

QString configurationFolder() {
    return programFolder() + QStringLiteral("SpecialXMLForForm");
}

QString formFileName(const QString& className) {
    // mid(1) drops the first character whatever it is; an empty class name gives "XMLOf.xml".
    return QStringLiteral("XMLOf") + className.mid(1) + QStringLiteral(".xml");
}

QString formFilePath(const QString& className) {
    return configurationFolder() + u'/' + formFileName(className);
}

QString userFilePath(const QString& userId) {
    return configurationFolder() + QStringLiteral("/XMLOfUser") + fileNameOfUser(userId) +
           QStringLiteral("Config.xml");
}

QString userTemplatePath() {
    return configurationFolder() + QStringLiteral("/XMLOfQZUserDefault.xml");
}

QString gridSettingsPath(const QString& userId) {
    const QString name = userId.isEmpty() ? QStringLiteral("default") : fileNameOfUser(userId);
    return configurationFolder() + u'/' + name + QStringLiteral(".grid.config");
}

QString programGridSettingsPath() {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // dot > 0 keeps a name that only starts with a dot whole: "qz.exe" gives "qz.grid.config",
    // ".qz" gives ".qz.grid.config".
    const qsizetype dot = program.lastIndexOf(u'.');
    return programFolder() + (dot > 0 ? program.left(dot) : program) +
           QStringLiteral(".grid.config");
}

} // namespace qz::runtime::ConfigurationPaths
