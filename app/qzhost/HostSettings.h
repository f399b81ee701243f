#pragma once

#include <QSettings>
#include <QString>

namespace qz::qzhost {

// The host's settings, kept in the system's settings file beside the module's own (the default
// scrambling key is shared with it), readable by the user only. No password is ever stored here.
class HostSettings {
public:
    HostSettings();

    // The saved connection text, without its password; empty: the embedded database. An empty
    // text forgets the saved one.
    QString connection() const;
    void setConnection(const QString& text);

    QString language() const;
    void setLanguage(const QString& language);

    QString lastUser() const;
    void setLastUser(const QString& userId);

    // The key with which the user screen scrambles passwords.
    QString passwordKey() const;
    // The module's default scrambling key, written once so that administrators can see and
    // change it.
    QString defaultScrambleKey() const;

    // The factory code the host reports for the current user.
    QString factoryId() const;
    // The four hot keys ("F9,F12,F11,F10"), by key name.
    QString hotKeys() const;
    QString defaultValueShortcut() const;
    // The icon theme of the button glyphs.
    QString iconTheme() const;

private:
    QString value(const QString& key, const QString& fallback) const;

    mutable QSettings m_settings;
};

} // namespace qz::qzhost
