/*
 * Resolves user-message keys to texts and shows them. findUserMessage walks its sources in order
 * and stops at the first non-empty text; the two lookups differ in which sources they consult and
 * in what they fall back to.
 */
#include "runtime/UserMessages.h"

#include "hostapi/IMainFormControl.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/DictionaryLookup.h"
#include "runtime/TgwxFuntionClass.h"

namespace qz::runtime {

namespace {

// An empty text counts as absent, so a source holding "key=" does not hide the sources after it.
std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

QString userMessageDictionaryKey(const QString& key) {
    // For example, "SaveSucceed" is looked up in the dictionary as "UserMessage.SaveSucceed".
    return QStringLiteral("UserMessage.") + key;
}

std::optional<QString> findUserMessage(const QStringList& formMessages,
                                       host::IMainFormControl* host, const QString& key) {
    if (const auto text = nonEmpty(valueOfName(formMessages, key)))
        return text;
    if (!host)
        return std::nullopt;
    if (const auto text = nonEmpty(valueOfName(host->MessageTexts(), key)))
        return text;
    return nonEmpty(lookupDictionaryText(*host, userMessageDictionaryKey(key)));
}

QString userMessage(const QStringList& formMessages, host::IMainFormControl* host,
                    const QString& key) {
    return findUserMessage(formMessages, host, key).value_or(key);
}

QString lookupUserMessage(host::IMainFormControl* host, const QString& key,
                          const QString& defaultText) {
    if (!host)
        return defaultText;
    const QString text = lookupDictionaryText(*host, userMessageDictionaryKey(key));
    // An empty dictionary text falls back to defaultText just as a missing one does.
    return text.isEmpty() ? defaultText : text;
}

void showUserMessage(TgwxFuntionClass& functions, const QString& key, bool& answer, bool question) {
    if (question)
        answer = functions.ShowInformation(key, QString(), mbYesNo) == idYes;
    else
        functions.ShowMessage(key);
}

} // namespace qz::runtime
