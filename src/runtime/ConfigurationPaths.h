#pragma once

#include <QString>

namespace qz::runtime {

// Where forms keep their configuration: the folder "SpecialXMLForForm" beside the host program.
namespace ConfigurationPaths {

// The folder of the running executable with a trailing separator, unless another folder was set.
QString programFolder();
// Makes `folder` the program folder (tests); an empty text goes back to the executable's folder.
void setProgramFolder(const QString& folder);

// The program folder followed by "SpecialXMLForForm", without trailing separator.
QString configurationFolder();
// "XMLOf" + the class name without its first letter + ".xml" (TFrmsmUser: XMLOfFrmsmUser.xml).
QString formFileName(const QString& className);
QString formFilePath(const QString& className);
// "XMLOfUser" + user ID + "Config.xml" in the configuration folder.
QString userFilePath(const QString& userId);
// The template of new user files.
QString userTemplatePath();
// The grid layouts of a user: user ID + ".grid.config" in the configuration folder,
// "default.grid.config" for an empty ID.
QString gridSettingsPath(const QString& userId);
// The grid layouts of views that belong to no user: the executable's file name with its
// extension replaced by ".grid.config", in the program folder.
QString programGridSettingsPath();

} // namespace ConfigurationPaths

} // namespace qz::runtime
