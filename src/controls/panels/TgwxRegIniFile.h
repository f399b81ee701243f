#pragma once

#include "controls/panels/PanelTypes.h"
#include "platform/vcl/TComponent.h"

#include <QSettings>
#include <memory>

namespace qz::controls {

// The description of a settings store: an ini file (Path, relative to the user's configuration
// folder unless absolute) or a registry key (Path under RegKey, kept in a file of that root in
// the configuration folder, since the program keeps no settings in a system registry). Any
// change of the description reopens the store before its next use.
class TgwxRegIniFile : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Path READ path WRITE setPath)
    Q_PROPERTY(qz::panels::TgwxPathType PathType READ pathType WRITE setPathType)
    Q_PROPERTY(qz::panels::TgwxRegAccess RegAccess READ regAccess WRITE setRegAccess)
    Q_PROPERTY(qz::panels::TgwxRegKey RegKey READ regKey WRITE setRegKey)

public:
    Q_INVOKABLE explicit TgwxRegIniFile(QObject* owner = nullptr);
    ~TgwxRegIniFile() override;

    QString path() const { return m_path; }
    void setPath(const QString& path);
    panels::TgwxPathType pathType() const { return m_pathType; }
    void setPathType(panels::TgwxPathType type);
    panels::TgwxRegAccess regAccess() const { return m_access; }
    void setRegAccess(panels::TgwxRegAccess access);
    panels::TgwxRegKey regKey() const { return m_key; }
    void setRegKey(panels::TgwxRegKey key);

    // The store, opened on first use after a change; values go under the key path (the group)
    // for a registry store.
    QSettings& settings();
    QVariant ReadValue(const QString& name, const QVariant& defaultValue = {});
    // Refused (false) when RegAccess grants no writing.
    bool WriteValue(const QString& name, const QVariant& value);
    // Where the store's values are kept.
    QString fileName() const;

private:
    void reopenLater() { m_settings.reset(); }

    QString m_path;
    panels::TgwxPathType m_pathType = panels::ptIniFile;
    panels::TgwxRegAccess m_access = panels::keyAllAccess;
    panels::TgwxRegKey m_key = panels::hkeyCurrentUser;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace qz::controls
