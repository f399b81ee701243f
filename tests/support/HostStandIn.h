#pragma once

#include "hostapi/IMainFormControl.h"
#include "hostapi/ModuleHostState.h"

#include <QDomDocument>
#include <QDomNode>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace qz::test {

// The object a host's main form publishes as MainFormControl, recording what forms tell it.
class StandInMainFormControl : public QObject, public host::IMainFormControl {
    Q_OBJECT
    Q_INTERFACES(qz::host::IMainFormControl)

public:
    db::Connection* Connection() override { return connection; }
    host::CurrentUser* CurrentUser() override { return &user; }
    QStringList Dictionary() const override { return dictionary; }
    QDomNode StyleXML() const override { return styleXml; }
    QDomNode LookupXML() const override { return lookupXml; }
    void OnFormClosed(QObject* form) override { closedForms << form; }
    void OnShowMessage(const QString& text) override { shownMessages << text; }
    QList<QObject*>* FormControls() override { return &formControls; }
    std::array<int, 4> HotKeyIDs() const override { return hotKeys; }
    // Answers with the entry of classParameters for the key; unknown keys are not handled.
    bool OnReadParameter(const QString& key, QString& value) override {
        if (!classParameters.contains(key))
            return false;
        value = classParameters.value(key);
        return true;
    }
    QKeySequence DefaultValueShortcut() const override { return defaultValueShortcut; }
    QList<QPair<int, QPixmap>> ButtonGlyphs() const override { return buttonGlyphs; }

    db::Connection* connection = nullptr;
    host::CurrentUser user;
    QStringList dictionary;
    QDomNode styleXml;
    QDomNode lookupXml;
    QList<QObject*> closedForms;
    QStringList shownMessages;
    QHash<QString, QString> classParameters;
    QList<QObject*> formControls;
    std::array<int, 4> hotKeys{0, 0, 0, 0};
    QKeySequence defaultValueShortcut;
    QList<QPair<int, QPixmap>> buttonGlyphs;
};

// A host's main form; `publish` decides whether it has the MainFormControl property at all.
class StandInMainForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* MainFormControl READ mainFormControl)

public:
    QObject* mainFormControl() const { return control.get(); }

    std::unique_ptr<StandInMainFormControl> control = std::make_unique<StandInMainFormControl>();
};

class MainFormWithoutControl : public QWidget {
    Q_OBJECT
};

// Makes `mainForm` the main form the module serves while the object lives.
class ServedHost {
public:
    explicit ServedHost(QWidget* mainForm) {
        host::ModuleHostState::instance().adopt(this, mainForm);
    }
    ~ServedHost() { host::ModuleHostState::instance().restore(); }
    ServedHost(const ServedHost&) = delete;
    ServedHost& operator=(const ServedHost&) = delete;
};

// A stand-in main form served to the module while this lives, with the connection and the
// user (with an empty settings document) that screens reach through the host.
class ServedMainForm {
public:
    ServedMainForm(db::Connection& connection, const QString& userId) {
        form.control->connection = &connection;
        form.control->user.userId = userId;
        form.control->user.document = &m_userDocument;
    }

    StandInMainFormControl& control() { return *form.control; }

    StandInMainForm form;

private:
    QDomDocument m_userDocument;
    ServedHost m_served{&form};
};

} // namespace qz::test
