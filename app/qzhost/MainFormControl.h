#pragma once

#include "hostapi/IMainFormControl.h"

#include <QDomDocument>
#include <QObject>
#include <functional>
#include <optional>

namespace qz::qzhost {

class HostResources;

// The host object the module's forms talk to, published by the main window as the property
// "MainFormControl". It answers from the host's state and reports what the module tells it
// through signals.
class MainFormControl : public QObject, public host::IMainFormControl {
    Q_OBJECT
    Q_INTERFACES(qz::host::IMainFormControl)

public:
    using ParameterReader = std::function<std::optional<QString>(const QString& key)>;

    explicit MainFormControl(const HostResources& resources, QObject* parent = nullptr);

    void setConnection(db::Connection* connection) { m_connection = connection; }
    // The user whose settings file the module opens (in its configuration folder) on first use
    // and keeps in this record's document until the next user.
    void setUser(const QString& userId, const QString& factoryId);
    void setHotKeyIDs(const std::array<int, 4>& ids) { m_hotKeyIds = ids; }
    void setDefaultValueShortcut(const QKeySequence& key) { m_defaultValueShortcut = key; }
    // The icon theme of the button glyphs; the glyphs are made on first request.
    void setGlyphTheme(const QString& themeName);
    // Answers OnReadParameter; the host asks the module for a form class's parameter list.
    void setParameterReader(ParameterReader reader) { m_parameterReader = std::move(reader); }

    db::Connection* Connection() override { return m_connection; }
    QStringList MessageTexts() const override;
    void OnLookupText(const QString& key, QString& text) override;
    QStringList Dictionary() const override;
    void OnShowMessage(const QString& text) override;
    void OnFormClosed(QObject* form) override;
    host::CurrentUser* CurrentUser() override { return &m_user; }
    QList<QObject*>* FormControls() override { return &m_formControls; }
    QDomNode StyleXML() const override;
    QDomNode LookupXML() const override;
    QKeySequence DefaultValueShortcut() const override { return m_defaultValueShortcut; }
    std::array<int, 4> HotKeyIDs() const override { return m_hotKeyIds; }
    QList<QPair<int, QPixmap>> ButtonGlyphs() const override;
    bool OnReadParameter(const QString& key, QString& value) override;
    void OnHostMessage(quint32 number, qintptr wParam, qintptr lParam) override;

Q_SIGNALS:
    void messageShown(const QString& text);
    void formClosed(QObject* form);
    void hostMessage(quint32 number, qintptr wParam, qintptr lParam);

private:
    const HostResources& m_resources;
    db::Connection* m_connection = nullptr;
    QDomDocument m_userDocument;
    host::CurrentUser m_user;
    QList<QObject*> m_formControls;
    std::array<int, 4> m_hotKeyIds{0, 0, 0, 0};
    QKeySequence m_defaultValueShortcut;
    ParameterReader m_parameterReader;
    QString m_glyphTheme;
    mutable std::optional<QList<QPair<int, QPixmap>>> m_glyphs;
};

} // namespace qz::qzhost
