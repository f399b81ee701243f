#include "MainFormControl.h"

#include "ButtonGlyphs.h"
#include "HostResources.h"

namespace qz::qzhost {

MainFormControl::MainFormControl(const HostResources& resources, QObject* parent)
    : QObject(parent)
    , m_resources(resources) {}

// The document stays unopened: the module loads the user's file into it (creating the file from
// its template when there is none) the first time a screen needs the user's settings, and
// saves it there after each change.
void MainFormControl::setUser(const QString& userId, const QString& factoryId) {
    m_userDocument = QDomDocument();
    m_user = host::CurrentUser{userId, factoryId, &m_userDocument, QDomElement()};
}

void MainFormControl::setGlyphTheme(const QString& themeName) {
    m_glyphTheme = themeName;
    m_glyphs.reset();
}

QList<QPair<int, QPixmap>> MainFormControl::ButtonGlyphs() const {
    if (!m_glyphs)
        m_glyphs = qzhost::ButtonGlyphs::load(m_glyphTheme);
    return *m_glyphs;
}

QStringList MainFormControl::MessageTexts() const {
    return m_resources.messageTexts();
}

// Answers from the language files of the current language, as the dictionary does.
void MainFormControl::OnLookupText(const QString& key, QString& text) {
    text = lookUpDictionary(m_resources.dictionary(), key);
}

QStringList MainFormControl::Dictionary() const {
    return m_resources.dictionary();
}

QDomNode MainFormControl::StyleXML() const {
    return m_resources.styleXml();
}

QDomNode MainFormControl::LookupXML() const {
    return m_resources.lookupXml();
}

void MainFormControl::OnShowMessage(const QString& text) {
    Q_EMIT messageShown(text);
}

void MainFormControl::OnFormClosed(QObject* form) {
    Q_EMIT formClosed(form);
}

bool MainFormControl::OnReadParameter(const QString& key, QString& value) {
    if (!m_parameterReader)
        return false;
    const std::optional<QString> answer = m_parameterReader(key);
    if (!answer)
        return false;
    value = *answer;
    return true;
}

void MainFormControl::OnHostMessage(quint32 number, qintptr wParam, qintptr lParam) {
    Q_EMIT hostMessage(number, wParam, lParam);
}

} // namespace qz::qzhost
