/*
 * Keeps a form's configuration files. LoadFormXML finds and reads the form's XML file; when there
 * is a data center, it applies the file through FormListApplier and asks the data center to apply
 * its settings. User settings live in a per-user XML file held as the host's CurrentUser document,
 * created from a template or as an empty Root, where editor settings and default values sit under
 * FormSet, the form's control code, the form name, the form's short class name and the editor's
 * name. DownloadFile copies a file from the smFileManage table when it is missing locally or, for
 * some kinds, older than the server's copy, and notifies the host around the transfer. Every
 * method reaches the host, the connection and the form through the IFormConfigurationHost owner.
 */
#include "runtime/TgwxXMLConfigManage.h"

#include "hostapi/IMainFormControl.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ValueConversion.h"
#include "platform/messages/TgwxMessage.h"
#include "platform/rtti/ClassRegistry.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/FormComponents.h"
#include "runtime/FormListApplier.h"
#include "runtime/IFormConfigurationHost.h"
#include "runtime/PropertyElements.h"
#include "runtime/TgwxFuntionClass.h"
#include "runtime/XmlFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <stdexcept>

namespace qz::runtime {

namespace {

const QString defaultValueName = QStringLiteral("DefaultValue");
// Both queries read without locks and are keyed by the server-side file name that DownloadFile
// works out.
const QString fileTimeSql =
    QStringLiteral("SELECT tFileTime FROM smFileManage WITH(NOLOCK) WHERE sFileName=:sFileName");
const QString fileContentSql =
    QStringLiteral("SELECT gFile FROM smFileManage WITH(NOLOCK) WHERE sFileName=:sFileName");
// The parameters of the message to the host around a download.
constexpr qintptr downloadStartWParam = 0x000A000C;
constexpr qintptr downloadStartLParam = 0x00970001;

// File errors are thrown as std::runtime_error carrying the text.
[[noreturn]] void failIo(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

void makePath(const QString& folder) {
    if (!QDir().mkpath(folder))
        failIo(TgwxXMLConfigManage::cannotCreatePathText(folder));
}

// Counts element children only; text and comment nodes are not counted.
int childElementCount(const QDomElement& element) {
    int count = 0;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        ++count;
    return count;
}

// Date-times take db's canonical text, dates the ISO form yyyy-MM-dd, and other values their
// QVariant text. An empty text means the default is cleared.
QString valueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return db::canonicalDateTimeText(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

QDateTime dateTimeOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return db::parseDateTimeText(value.toString());
}

// Clears an empty default value: the editor keeps its other settings; an editor left without
// any loses its element, and so does every element above it up to the form's short class name
// that holds nothing else; the element where this ends stays, emptied.
void clearDefaultValue(const QList<QDomElement>& chain) {
    // The chain runs form name, short class name, editor, DefaultValue, so the editor is index 2
    // and index 1 is the furthest this may climb.
    const qsizetype editor = chain.size() - 2;
    // When the editor holds another setting besides DefaultValue, only DefaultValue is removed.
    if (childElementCount(chain[editor]) > 1) {
        QDomElement(chain[editor]).removeChild(chain.last());
        return;
    }
    qsizetype reached = editor;
    // If the short class name element holds only this editor, reached drops to 1 and the editor is
    // removed from it. If it holds another editor too, reached stays 2 and DefaultValue is removed
    // from the editor, which stays empty.
    while (reached > 1 && childElementCount(chain[reached - 1]) == 1)
        --reached;
    QDomElement(chain[reached]).removeChild(chain[reached + 1]);
}

void writeFile(const QString& path, const QByteArray& contents, const QDateTime& modified) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // download leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        failIo(QStringLiteral("Cannot write file %1: %2").arg(path, file.errorString()));
    // The modification time is set to the server's, so the next DownloadFile comparison finds the
    // copy current. setFileTime needs an open file.
    QFile written(path);
    if (!written.open(QIODevice::ReadWrite) ||
        !written.setFileTime(modified, QFileDevice::FileModificationTime))
        failIo(
            QStringLiteral("Cannot set the time of file %1: %2").arg(path, written.errorString()));
}

} // namespace

// Answered when the server has no row or no readable time. It is older than any local file, so an
// existing copy is never refreshed against it.
const QDateTime TgwxXMLConfigManage::noServerTime(QDate(1900, 1, 1), QTime(0, 0));

TgwxXMLConfigManage::TgwxXMLConfigManage(IFormConfigurationHost* owner)
    : m_owner(owner) {}

QString TgwxXMLConfigManage::cannotCreatePathText(const QString& folder) {
    return QStringLiteral("Cannot create path:") + QDir::toNativeSeparators(folder);
}

void TgwxXMLConfigManage::LoadFormXML() {
    QObject* form = m_owner->form();
    // A form name already stored, for example from the form file, wins; only an empty one is
    // derived from the form's object name.
    if (m_owner->storedFormName().isEmpty() && form)
        m_owner->setFormName(runtimeFormName(form->objectName()));
    // Cleared first so that a form without a file keeps no root from an earlier load.
    m_formDocument = QDomDocument();
    m_formRoot = QDomElement();
    QString path;
    // Tries the form's class first, then the class of each owner in turn, and keeps the first one
    // whose form file exists. No match leaves the path empty and the root null.
    for (const QObject* object = form; object && path.isEmpty(); object = ownerOf(object)) {
        const QString candidate =
            ConfigurationPaths::formFilePath(rtti::className(object->metaObject()));
        if (QFileInfo(candidate).isFile())
            path = candidate;
    }
    if (!path.isEmpty()) {
        m_formDocument = XmlFile::load(path);
        m_formRoot = m_formDocument.documentElement();
    }
    // Without a data center only the document is loaded: nothing is applied and no message is
    // sent.
    if (!m_owner->hasDataCenter())
        return;
    // The list applier also runs with a null root when no file was found.
    if (form)
        FormListApplier(form, path).apply(m_formRoot);
    m_owner->sendToDataCenter(messages::DSM_APPLYSETTINGS);
}

QDomElement TgwxXMLConfigManage::GetUserConfigRoot(host::CurrentUser& user) {
    // A user without an id gets whatever root is cached on it, and no file is involved.
    if (user.userId.isEmpty())
        return user.root;
    makePath(ConfigurationPaths::configurationFolder());
    const QString path = ConfigurationPaths::userFilePath(user.userId);
    // A missing user file is created once, from the template when one exists and otherwise as an
    // empty Root element.
    if (!QFileInfo::exists(path)) {
        const QString templatePath = ConfigurationPaths::userTemplatePath();
        if (QFileInfo::exists(templatePath))
            XmlFile::save(XmlFile::load(templatePath), path);
        else
            XmlFile::writeLines({QLatin1String(XmlFile::declaration), QStringLiteral("<Root>"),
                                 QStringLiteral("</Root>")},
                                path);
    }
    // The document is read from disk only while it is empty, so later calls reuse the in-memory
    // tree along with its unsaved changes.
    if (user.document && user.document->documentElement().isNull())
        *user.document = XmlFile::load(path);
    user.root = user.document ? user.document->documentElement() : QDomElement();
    return user.root;
}

QDomElement TgwxXMLConfigManage::GetFormSetNode() const {
    host::IMainFormControl* host = m_owner->mainFormControl();
    host::CurrentUser* user = host ? host->CurrentUser() : nullptr;
    if (!user)
        return {};
    // Both elements are created in memory when missing; nothing is written until SaveUserConfig
    // runs.
    const QDomElement formSet =
        TgwxFuntionClass::FindOrAddNode(GetUserConfigRoot(*user), QStringLiteral("FormSet"), true);
    return TgwxFuntionClass::FindOrAddNode(formSet, controlCodeOf(m_owner->form()), true);
}

void TgwxXMLConfigManage::LoadControlSettings(QObject* form, QObject* editor) const {
    try {
        QDomElement node = GetFormSetNode();
        if (node.isNull() || !editor)
            return;
        // These lookups never create elements, and one missing link makes every later one null, so
        // a form or editor that was never saved gets no settings.
        for (const QString& name :
             {m_owner->FormName(), TgwxFuntionClass::GetShortClassName(form), editor->objectName()})
            node = TgwxFuntionClass::FindOrAddNode(node, name, false);
        if (!node.isNull())
            PropertyElements(PropertyElements::Rules::UserSettings, QString()).apply(editor, node);
    } catch (...) {
        // Saved settings are a convenience: one that no longer fits leaves the editor as it is.
    }
}

void TgwxXMLConfigManage::SaveDefaultValue(QObject* form, QObject* editor,
                                           const QVariant& value) const {
    const QDomElement formSet = GetFormSetNode();
    if (formSet.isNull() || !editor)
        return;
    const QString text = valueText(value);
    // An empty text removes the stored default instead of storing one, and only the storing path
    // creates missing elements.
    const bool storing = !text.isEmpty();
    QList<QDomElement> chain;
    QDomElement node = formSet;
    for (const QString& name : {m_owner->FormName(), TgwxFuntionClass::GetShortClassName(form),
                                editor->objectName(), defaultValueName}) {
        node = TgwxFuntionClass::FindOrAddNode(node, name, storing);
        // When clearing, a missing link means nothing is stored, so the method returns without
        // writing the file.
        if (node.isNull())
            return;
        chain << node;
    }
    if (storing)
        node.setAttribute(QStringLiteral("Value"), text);
    else
        clearDefaultValue(chain);
    // The whole user file is written on every change.
    SaveUserConfig();
}

void TgwxXMLConfigManage::SaveUserConfig() const {
    host::IMainFormControl* host = m_owner->mainFormControl();
    host::CurrentUser* user = host ? host->CurrentUser() : nullptr;
    // Users without an id have no file, so their changes stay in memory.
    if (user && user->document && !user->userId.isEmpty())
        XmlFile::save(*user->document, ConfigurationPaths::userFilePath(user->userId));
}

void TgwxXMLConfigManage::DownloadFile(const QString& name, int kind) const {
    QString folder;
    QString localPath;
    QString serverName = name;
    // Libraries go to the program's libs folder, and form files to the configuration folder under
    // the name that formFileName gives them. Any other kind lands directly under the program
    // folder, for which no folder is created.
    if (kind == dkLibrary) {
        folder = ConfigurationPaths::programFolder() + QStringLiteral("libs");
        localPath = folder + u'/' + name;
    } else if (kind == dkFormFile) {
        folder = ConfigurationPaths::configurationFolder();
        serverName = ConfigurationPaths::formFileName(name);
        localPath = folder + u'/' + serverName;
    } else {
        localPath = ConfigurationPaths::programFolder() + name;
    }
    if (!folder.isEmpty())
        makePath(folder);
    // The server time is read even when the local file is missing, so a missing connection throws
    // db::DbError either way.
    const QDateTime serverTime = serverFileTime(serverName);
    const QFileInfo local(localPath);
    const bool refreshable = kind >= dkLibrary && kind <= dkProgramFile;
    // The check allows five seconds of slack: with a local time of 10:00:00, a server time of
    // 10:00:04 keeps the copy and 10:00:06 fetches it. Kinds outside the dkLibrary to
    // dkProgramFile range are fetched only when missing.
    if (!local.exists() || (refreshable && local.lastModified().addSecs(5) < serverTime))
        fetchFile(serverName, localPath, serverTime);
}

QDateTime TgwxXMLConfigManage::serverFileTime(const QString& serverName) const {
    db::Connection* connection = m_owner->connection();
    if (!connection)
        throw db::DbError(QStringLiteral("No database connection"), fileTimeSql);
    db::Result result = connection->query(fileTimeSql, {{QStringLiteral("sFileName"), serverName}});
    // No row gives noServerTime, not an error.
    if (!result.next())
        return noServerTime;
    const QDateTime time = dateTimeOf(result.value(0));
    return time.isValid() ? time : noServerTime;
}

void TgwxXMLConfigManage::fetchFile(const QString& serverName, const QString& localPath,
                                    const QDateTime& serverTime) const {
    QFile existing(localPath);
    // A read-only local copy gets owner and user write permission before it is replaced.
    if (existing.exists() && !existing.permissions().testFlag(QFileDevice::WriteOwner))
        existing.setPermissions(existing.permissions() | QFileDevice::WriteOwner |
                                QFileDevice::WriteUser);
    notifyHost(downloadStartWParam, downloadStartLParam);
    // The end notice (-1, -1) is sent on every exit, including a thrown error.
    const auto finished = qScopeGuard([this] { notifyHost(-1, -1); });
    db::Connection* connection = m_owner->connection();
    if (!connection)
        throw db::DbError(QStringLiteral("No database connection"), fileContentSql);
    db::Result result =
        connection->query(fileContentSql, {{QStringLiteral("sFileName"), serverName}});
    // A name without a content row writes nothing, although the host has still seen the start and
    // end notices.
    if (result.next())
        writeFile(localPath, result.value(0).toByteArray(), serverTime);
}

void TgwxXMLConfigManage::notifyHost(qintptr wParam, qintptr lParam) const {
    if (host::IMainFormControl* host = m_owner->mainFormControl())
        host->OnHostMessage(messages::QZM_FILEDOWNLOAD, wParam, lParam);
    // Pending events run after each notice, even when there is no host.
    QCoreApplication::processEvents();
}

// Strips a trailing "_" followed by digits: "frmOrder_12" gives "frmOrder", and "_3" gives an
// empty name. "frmOrder12" stays as it is, because digits without an underscore are kept.
QString runtimeFormName(const QString& componentName) {
    qsizetype end = componentName.size();
    while (end > 0 && componentName[end - 1] >= u'0' && componentName[end - 1] <= u'9')
        --end;
    if (end > 0 && componentName[end - 1] == u'_')
        return componentName.left(end - 1);
    return componentName;
}

} // namespace qz::runtime
