#pragma once

#include <QDomDocument>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <array>

class QWidget;

namespace qz::db {
class Connection;
}

namespace qz::host {

// The user the host has logged in.
struct CurrentUser {
    QString userId;
    QString factoryId;
    QDomDocument* document = nullptr; // the user's settings file, owned by the host
    QDomElement root;                 // its cached root element
};

// What the module needs from the program that hosts it. The host's main form publishes an
// object implementing this interface as the QObject* property "MainFormControl"; the module
// never creates it. Every member has a harmless default, so a host implements what it has, and
// the module works without any host object at all (no connection, keys instead of texts).
//
// Host and module are built from the same sources: the interface passes C++ objects.
class IMainFormControl {
public:
    virtual ~IMainFormControl() = default;

    // The one connection of every screen; null when the host has none.
    virtual db::Connection* Connection() { return nullptr; }
    // "key=text" lines: the second source of user-message texts.
    virtual QStringList MessageTexts() const { return {}; }
    // Raised with the key before every dictionary lookup, which then overwrites `text`.
    virtual void OnLookupText(const QString& key, QString& text) {
        Q_UNUSED(key)
        Q_UNUSED(text)
    }
    // Sorted "KEY=text" lines with upper-case keys, searched by binary search.
    virtual QStringList Dictionary() const { return {}; }
    // Shows a text without waiting for the user.
    virtual void OnShowMessage(const QString& text) { Q_UNUSED(text) }
    // A form control was destroyed; `form` is its form.
    virtual void OnFormClosed(QObject* form) { Q_UNUSED(form) }
    virtual host::CurrentUser* CurrentUser() { return nullptr; }
    // Every form control registers itself here while it exists.
    virtual QList<QObject*>* FormControls() { return nullptr; }
    virtual QDomNode StyleXML() const { return {}; }
    virtual QDomNode LookupXML() const { return {}; }
    // The key with which an editor stores its value as the default.
    virtual QKeySequence DefaultValueShortcut() const { return {}; }
    virtual std::array<int, 4> HotKeyIDs() const { return {0, 0, 0, 0}; }
    // Pictures of the framework buttons by image type.
    virtual QList<QPair<int, QPixmap>> ButtonGlyphs() const { return {}; }
    // Answers a parameter request; false when the host did not handle it.
    virtual bool OnReadParameter(const QString& key, QString& value) {
        Q_UNUSED(key)
        Q_UNUSED(value)
        return false;
    }
    // A window message for the host's main window, such as QZM_FILEDOWNLOAD around a download.
    virtual void OnHostMessage(quint32 number, qintptr wParam, qintptr lParam) {
        Q_UNUSED(number)
        Q_UNUSED(wParam)
        Q_UNUSED(lParam)
    }
};

// The host object that `mainForm` publishes as "MainFormControl", or null.
IMainFormControl* mainFormControlOf(const QObject* mainForm);

// The lookup definition named `name` (its attribute "Value", without case) among the children
// of `definitions` (what LookupXML answers); null when there is none.
QDomElement lookupDefinition(const QDomElement& definitions, const QString& name);

} // namespace qz::host

Q_DECLARE_INTERFACE(qz::host::IMainFormControl, "org.qzsm.IMainFormControl/1")
