#pragma once

#include "hostapi/IMainFormControl.h"
#include "runtime/IFunctionOwner.h"
#include "runtime/UserMessages.h"

#include <QStringList>

namespace qz::test {

// A host main form control that holds what a test gives it and records what it is told.
class FakeMainFormControl : public host::IMainFormControl {
public:
    db::Connection* Connection() override { return connection; }
    QStringList MessageTexts() const override { return messageTexts; }
    void OnLookupText(const QString& key, QString& text) override {
        lookedUp << key;
        text = QStringLiteral("overwritten by the dictionary");
    }
    QStringList Dictionary() const override { return dictionary; }
    void OnShowMessage(const QString& text) override { shown << text; }
    host::CurrentUser* CurrentUser() override { return &user; }

    db::Connection* connection = nullptr;
    QStringList messageTexts;
    QStringList dictionary;
    QStringList lookedUp;
    QStringList shown;
    host::CurrentUser user;
};

// What the function object needs of a form control.
class FakeFunctionOwner : public runtime::IFunctionOwner {
public:
    db::Connection* connection() const override { return db; }
    host::IMainFormControl* mainFormControl() const override { return host; }
    QString GetUserMessage(const QString& key) const override {
        return runtime::userMessage(userMessageInfo, host, key);
    }

    db::Connection* db = nullptr;
    host::IMainFormControl* host = nullptr;
    QStringList userMessageInfo;
};

} // namespace qz::test
