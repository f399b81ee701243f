/*
 * Resolves a store description to an ini file under the configuration folder and opens a QSettings
 * on it lazily. Every setter drops the open store, so the next settings() call reopens it from the
 * new description.
 */
#include "controls/panels/TgwxRegIniFile.h"

#include "runtime/ConfigurationPaths.h"

#include <QDir>
#include <QMetaEnum>

namespace qz::controls {

TgwxRegIniFile::TgwxRegIniFile(QObject* owner)
    : vcl::TComponent(owner) {}

TgwxRegIniFile::~TgwxRegIniFile() = default;

void TgwxRegIniFile::setPath(const QString& path) {
    m_path = path;
    reopenLater();
}

void TgwxRegIniFile::setPathType(panels::TgwxPathType type) {
    m_pathType = type;
    reopenLater();
}

void TgwxRegIniFile::setRegAccess(panels::TgwxRegAccess access) {
    m_access = access;
    reopenLater();
}

void TgwxRegIniFile::setRegKey(panels::TgwxRegKey key) {
    m_key = key;
    reopenLater();
}

QString TgwxRegIniFile::fileName() const {
    const QDir folder(runtime::ConfigurationPaths::configurationFolder());
    // A relative ini Path is joined to the configuration folder and cleaned, while an absolute one
    // is kept; a registry store uses the root's enumerator name, e.g. hkeyCurrentUser gives
    // Registry/hkeyCurrentUser.ini.
    if (m_pathType == panels::ptIniFile)
        return QDir::cleanPath(folder.absoluteFilePath(m_path));
    const QString root =
        QString::fromLatin1(QMetaEnum::fromType<panels::TgwxRegKey>().valueToKey(m_key));
    return folder.absoluteFilePath(QStringLiteral("Registry/") + root + QStringLiteral(".ini"));
}

QSettings& TgwxRegIniFile::settings() {
    if (!m_settings) {
        m_settings = std::make_unique<QSettings>(fileName(), QSettings::IniFormat);
        // Registry paths use backslashes and QSettings groups use slashes, so Software\App becomes
        // the group Software/App; an empty path reads at the file's top level.
        if (m_pathType == panels::ptRegistry && !m_path.isEmpty())
            m_settings->beginGroup(QString(m_path).replace(u'\\', u'/'));
    }
    return *m_settings;
}

QVariant TgwxRegIniFile::ReadValue(const QString& name, const QVariant& defaultValue) {
    return settings().value(name, defaultValue);
}

bool TgwxRegIniFile::WriteValue(const QString& name, const QVariant& value) {
    const bool writable =
        m_access.testAnyFlags(panels::keyAllAccess | panels::keyWrite | panels::keySetValue);
    if (!writable)
        return false;
    settings().setValue(name, value);
    // Syncing at once lets the status report whether the write reached the file.
    settings().sync();
    return settings().status() == QSettings::NoError;
}

} // namespace qz::controls
