#include "runtime/ConfigurationPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace qz::runtime::ConfigurationPaths {

namespace {

QString& overriddenFolder() {
    static QString folder;
    return folder;
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString programFolder() {
    const QString& folder = overriddenFolder();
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
    return QStringLiteral("XMLOf") + className.mid(1) + QStringLiteral(".xml");
}

QString formFilePath(const QString& className) {
    return configurationFolder() + u'/' + formFileName(className);
}

// The user ID is data: characters that would lead out of the folder (separators, a drive colon)
// are written as %XX, so that every ID names a file inside it. Other IDs keep their file names.
QString userFilePath(const QString& userId) {
    QString name;
    for (const QChar c : userId) {
        if (c == u'/' || c == u'\\' || c == u':')
            name += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            name += c;
    }
    return configurationFolder() + QStringLiteral("/XMLOfUser") + name +
           QStringLiteral("Config.xml");
}

QString userTemplatePath() {
    return configurationFolder() + QStringLiteral("/XMLOfQZUserDefault.xml");
}

} // namespace qz::runtime::ConfigurationPaths
