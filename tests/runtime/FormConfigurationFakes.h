/*
 * Test doubles for form configuration. RecordingMainFormControl adds a log of host messages to the
 * fake main form control. FakeFormHost answers the IFormConfigurationHost calls from public fields
 * that a test sets, and it records data-center messages and language-change events for the test to
 * check afterwards.
 */
#pragma once

#include "RuntimeFakes.h"
#include "platform/rtti/ClassRegistry.h"
#include "runtime/IFormConfigurationHost.h"

#include <QList>
#include <QObject>
#include <tuple>

namespace qz::test {

// A host that also records the window messages sent to its main window.
class RecordingMainFormControl : public FakeMainFormControl {
public:
    using Message = std::tuple<quint32, qintptr, qintptr>;

    // Each call appends one tuple, so the list keeps the messages in the order they were sent.
    void OnHostMessage(quint32 number, qintptr wParam, qintptr lParam) override {
        messages << Message{number, wParam, lParam};
    }

    QList<Message> messages;
};

// What the configuration files and texts need of a form control.
class FakeFormHost : public runtime::IFormConfigurationHost {
public:
    db::Connection* connection() const override { return db; }
    host::IMainFormControl* mainFormControl() const override { return host; }
    // Returns the key itself, so a test can see which key was asked for without setting up any
    // message texts.
    QString GetUserMessage(const QString& key) const override { return key; }
    QObject* form() const override { return formObject; }
    QString storedFormName() const override { return formName; }
    // The name is derived only when the stored name is blank after trimming and a form is set. The
    // derived name is stored, so storedFormName returns it afterwards. For example, a class name
    // of "TTextForm" becomes "TextForm".
    QString FormName() override {
        if (formName.trimmed().isEmpty() && formObject)
            formName = rtti::className(formObject->metaObject()).mid(1);
        return formName;
    }
    void setFormName(const QString& name) override { formName = name; }
    bool hasDataCenter() const override { return dataCenter; }
    // Messages are only recorded, in order; hasDataCenter reports true unless a test clears
    // dataCenter.
    void sendToDataCenter(quint32 message) override { sent << message; }
    QStringList& userMessageLines() override { return userMessageInfo; }
    void raiseLanguageChanged() override { ++languageChanged; }

    db::Connection* db = nullptr;
    host::IMainFormControl* host = nullptr;
    QObject* formObject = nullptr;
    QString formName;
    bool dataCenter = true;
    QList<quint32> sent;
    QStringList userMessageInfo;
    int languageChanged = 0;
};

} // namespace qz::test
