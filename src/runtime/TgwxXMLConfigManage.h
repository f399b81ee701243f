#pragma once

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QVariant>

class QObject;

namespace qz::host {
struct CurrentUser;
}

namespace qz::runtime {

class IFormConfigurationHost;

// The configuration files of a form control: the form file of its form (loaded once per
// activation and kept here for the designer), the user's file that the host keeps open, and
// program files fetched from smFileManage. User-interface thread only.
class TgwxXMLConfigManage {
public:
    // The kinds of DownloadFile: a library in "libs", a form file, a file of the program folder.
    enum DownloadKind { dkLibrary = 0, dkFormFile = 1, dkProgramFile = 2 };
    // The server time of a file that smFileManage does not hold.
    static const QDateTime noServerTime;

    // `owner` is the form control (not owned).
    explicit TgwxXMLConfigManage(IFormConfigurationHost* owner);

    // The runtime FormName, the form file of the form (or of the nearest owner that has one),
    // its FormList section and DSM_APPLYSETTINGS when a data center is assigned. Throws
    // vcl::FormFileError for a file that is not well-formed or a value that does not convert.
    void LoadFormXML();
    QDomDocument& formDocument() { return m_formDocument; }
    // The document element of the loaded form file; null when no file was found.
    QDomElement formXmlRoot() const { return m_formRoot; }

    // The root element of the user's file, made from the template or as an empty file when
    // missing. Throws std::runtime_error when the folder or file cannot be made, and
    // vcl::FormFileError for a file that is not well-formed.
    static QDomElement GetUserConfigRoot(host::CurrentUser& user);
    // FormSet/control code of the user's file, made when missing; null without host or user.
    QDomElement GetFormSetNode() const;
    // Applies the editor's saved settings; never throws.
    void LoadControlSettings(QObject* form, QObject* editor) const;
    // Stores the editor's default value, or clears it (and the settings left empty) for an
    // empty value, and saves the user's file.
    void SaveDefaultValue(QObject* form, QObject* editor, const QVariant& value) const;
    // Writes the user's file as it is in memory; nothing without host or user.
    void SaveUserConfig() const;

    // Fetches `name` from smFileManage when there is no local copy or the server's is more than
    // five seconds newer. Throws std::runtime_error "Cannot create path:..." and lets database
    // and file errors through.
    void DownloadFile(const QString& name, int kind) const;

    // "Cannot create path:" followed by the folder.
    static QString cannotCreatePathText(const QString& folder);

private:
    QDateTime serverFileTime(const QString& serverName) const;
    void fetchFile(const QString& serverName, const QString& localPath,
                   const QDateTime& serverTime) const;
    void notifyHost(qintptr wParam, qintptr lParam) const;

    IFormConfigurationHost* m_owner;
    QDomDocument m_formDocument;
    QDomElement m_formRoot;
};

// FormName at activation: the component name without a trailing "_" and digits (FrmUser_2
// gives FrmUser; FrmUser2 and Frm_User stay).
QString runtimeFormName(const QString& componentName);

} // namespace qz::runtime
