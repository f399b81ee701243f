/*
 * Makes the temporary folder for one package, first clearing what an earlier run left, and deletes
 * it again in the destructor.
 */
#include "screens/files/WorkingFolder.h"

#include "platform/common/QzCommon.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace qz::screens::files {

WorkingFolder::WorkingFolder(const QString& packagePath)
    : m_path(common::GetTempDirectory() + QFileInfo(packagePath).fileName() + u'~') {
    if (QFileInfo::exists(m_path))
        common::DeletePath(m_path);
    // The existence check catches a leftover that DeletePath could not remove, which mkpath alone
    // would report as success.
    if (QFileInfo::exists(m_path) || !QDir().mkpath(m_path))
        throw std::runtime_error(QStringLiteral("不能建立临时目录[%1]。")
                                     .arg(QDir::toNativeSeparators(m_path))
                                     .toStdString());
}

WorkingFolder::~WorkingFolder() {
    common::DeletePath(m_path);
}

} // namespace qz::screens::files
