#include "ConfigurationPaths.h"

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

QString userFilePath(const QString& userId) {
    return configurationFolder() + QStringLiteral("/XMLOfUser") + userId +
           QStringLiteral("Config.xml");
}

QString userTemplatePath() {
    return configurationFolder() + QStringLiteral("/XMLOfQZUserDefault.xml");
}

} // namespace qz::runtime::ConfigurationPaths
