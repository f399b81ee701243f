#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qz::host {
class IMainFormControl;
}

namespace qz::runtime {

class TgwxFuntionClass;

// User messages are named by keys ("SaveSucceed", "FieldCantNull") and looked up when shown.
// The form control answers GetUserMessage, LookupUserMessage and ShowUserMessage with these.

// The dictionary key under which the host holds the text of a user-message key.
QString userMessageDictionaryKey(const QString& key);

// The text that the first source holding one gives for `key`: the form's "key=text" lines
// (`formMessages`, names matched without case), the host's MessageTexts, the host's dictionary.
// Sources without a host are skipped; a source holds a text only when it is not empty.
std::optional<QString> findUserMessage(const QStringList& formMessages,
                                       host::IMainFormControl* host, const QString& key);

// The full lookup: findUserMessage, else the key itself.
QString userMessage(const QStringList& formMessages, host::IMainFormControl* host,
                    const QString& key);

// The short lookup: the host dictionary's text for the key, else `defaultText` (also without
// host).
QString lookupUserMessage(host::IMainFormControl* host, const QString& key,
                          const QString& defaultText);

// Shows the message of `key`. As a question (Yes and No, default caption) it sets `answer` to
// true exactly when the user chose Yes and to false otherwise; otherwise it hands the message to
// the host without waiting and leaves `answer` alone.
void showUserMessage(TgwxFuntionClass& functions, const QString& key, bool& answer, bool question);

} // namespace qz::runtime
