#include "MainFormControl.h"

#include "HostResources.h"

namespace qz::qzhost {

MainFormControl::MainFormControl(const HostResources& resources, QObject* parent)
    : QObject(parent)
    , m_resources(resources) {}

void MainFormControl::setUser(const QString& userId, const QString& factoryId) {
    m_userDocument = QDomDocument();
    QDomElement root = m_userDocument.createElement(QStringLiteral("User"));
    root.setAttribute(QStringLiteral("UserID"), userId);
    m_userDocument.appendChild(root);
    m_user = host::CurrentUser{userId, factoryId, &m_userDocument, root};
}

QStringList MainFormControl::MessageTexts() const {
    return m_resources.messageTexts();
}

void MainFormControl::OnLookupText(const QString& key, QString& text) {
    Q_UNUSED(key)
    Q_UNUSED(text)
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
