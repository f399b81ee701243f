/*
 * Keeps the host's settings in a QSettings store named "qzsm", seeding two security keys when the
 * object is made and limiting who may read the store's folder and file. Most getters go through
 * value(), so an empty stored value counts as missing and gives the default. The connection text
 * is handled by the db functions instead of this store.
 */
#include "HostSettings.h"

#include "platform/common/QzCommon.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/DemoData.h"

#include <QFileInfo>

namespace qz::qzhost {

namespace {

const QString DefaultLanguage = QStringLiteral("zh_CN");
const QString DefaultHotKeys = QStringLiteral("F9,F12,F11,F10");
const QString DefaultValueKey = QStringLiteral("F3");
const QString DefaultIconTheme = QStringLiteral("Adwaita");

} // namespace

HostSettings::HostSettings()
    : m_settings(QStringLiteral("qzsm"), QStringLiteral("qzsm")) {
    // The file holds the scrambling keys: it and its folder are the user's only. The file keeps
    // its rights when it is written again.
    const QString folder = QFileInfo(m_settings.fileName()).path();
    // The folder is restricted before anything is written to it.
    db::keepPrivate(folder);
    // Written only when absent, so a changed key survives later starts.
    if (!m_settings.contains(QStringLiteral("security/defaultScrambleKey")))
        m_settings.setValue(QStringLiteral("security/defaultScrambleKey"),
                            common::defaultScrambleKey());
    if (!m_settings.contains(QStringLiteral("security/passwordKey")))
        m_settings.setValue(QStringLiteral("security/passwordKey"), demo::PasswordKey);
    // sync writes the file before the second keepPrivate call names it.
    m_settings.sync();
    db::keepPrivate(folder, {m_settings.fileName()});
}

QString HostSettings::value(const QString& key, const QString& fallback) const {
    // A stored empty string still gives the fallback: "host/language=" gives "zh_CN".
    const QString stored = m_settings.value(key, fallback).toString();
    return stored.isEmpty() ? fallback : stored;
}

QString HostSettings::connection() const {
    return db::savedConnectionText();
}

void HostSettings::setConnection(const QString& text) {
    db::saveConnectionText(text);
    // sync writes any pending changes and reloads the store, so this object sees what was saved.
    m_settings.sync();
}

QString HostSettings::language() const {
    return value(QStringLiteral("host/language"), DefaultLanguage);
}

void HostSettings::setLanguage(const QString& language) {
    m_settings.setValue(QStringLiteral("host/language"), language);
}

QString HostSettings::lastUser() const {
    // No default here: an unset value gives an empty string, as in factoryId.
    return m_settings.value(QStringLiteral("host/lastUser")).toString();
}

void HostSettings::setLastUser(const QString& userId) {
    m_settings.setValue(QStringLiteral("host/lastUser"), userId);
}

QString HostSettings::passwordKey() const {
    return value(QStringLiteral("security/passwordKey"), demo::PasswordKey);
}

QString HostSettings::defaultScrambleKey() const {
    // Returns the common value, not the one seeded into the store.
    return common::defaultScrambleKey();
}

QString HostSettings::factoryId() const {
    return m_settings.value(QStringLiteral("host/factoryId")).toString();
}

QString HostSettings::hotKeys() const {
    return value(QStringLiteral("host/hotKeys"), DefaultHotKeys);
}

QString HostSettings::defaultValueShortcut() const {
    return value(QStringLiteral("host/defaultValueShortcut"), DefaultValueKey);
}

QString HostSettings::iconTheme() const {
    return value(QStringLiteral("host/iconTheme"), DefaultIconTheme);
}

} // namespace qz::qzhost
