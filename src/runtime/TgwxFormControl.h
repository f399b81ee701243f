#pragma once

#include "data/datacenter/TgwxDataCenter.h"
#include "platform/vcl/IComponentContainer.h"
#include "platform/vcl/TComponent.h"
#include "runtime/IFormConfigurationHost.h"
#include "runtime/TgwxFuntionClass.h"
#include "runtime/TgwxXMLConfigManage.h"
#include "runtime/search/TgwxSearchPanelItem.h"
#include "runtime/styles/TgwxEditorStylesClass.h"

#include <QDomNode>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace qz::runtime {

// The link of a configurable form to everything outside its own controls: the host's main form
// control (connection, texts, user settings), the form's data center, which it wires and
// activates, the user-message texts, the form's configuration files, its search panels (written
// inside it in the form file, or read from the form's XML file at activation) and the runtime
// designer. Every framework form owns exactly one. User-interface thread only.
class TgwxFormControl : public vcl::TComponent,
                        public IFormConfigurationHost,
                        public vcl::IComponentContainer {
    Q_OBJECT
    Q_PROPERTY(qz::data::TgwxDataCenter* DataCenter READ dataCenter WRITE setDataCenter)
    Q_PROPERTY(bool EnableKeyPress MEMBER EnableKeyPress)
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)
    Q_PROPERTY(QString FormName READ FormName WRITE setFormName)
    Q_PROPERTY(TgwxFormDisplayStype FormStype MEMBER FormStype)
    Q_PROPERTY(QStringList UserMessageInfo READ userMessageInfo WRITE setUserMessageInfo)

public:
    enum TgwxFormDisplayStype { fdsNormal, fdsReport };
    Q_ENUM(TgwxFormDisplayStype)

    // Opens the runtime designer for `form` and answers its window. The designer installs it;
    // without one, opening the designer does nothing.
    using DesignerOpener = std::function<QWidget*(TgwxFormControl& formControl, QObject* form)>;
    static void setDesignerOpener(DesignerOpener opener);

    Q_INVOKABLE explicit TgwxFormControl(QObject* owner = nullptr);
    // Tells the host that the form goes and leaves its FormControls.
    ~TgwxFormControl() override;

    bool EnableKeyPress = true;
    bool EnableStyleController = true;
    TgwxFormDisplayStype FormStype = fdsNormal;

    data::TgwxDataCenter* dataCenter() const { return m_dataCenter; }
    // Stores the data center and, when there is one, hands it the message and default-value
    // routines of this form control.
    void setDataCenter(data::TgwxDataCenter* dataCenter);

    const QStringList& userMessageInfo() const { return m_userMessageInfo; }
    // Merges: a line whose name (the text before the first "=") is already present replaces
    // that line, any other line is appended.
    void setUserMessageInfo(const QStringList& lines);

    bool isActive() const { return m_active; }
    // Activation opens the form's data (see the .cpp); repeated calls with the same value do
    // nothing. Errors of the events and of the form's XML file reach the caller.
    Q_INVOKABLE void SetActive(bool value);

    TgwxSearchPanelItems& SearchPanels() { return m_searchPanels; }
    // Replaces the panels by copies of `panels`.
    void setSearchPanels(const TgwxSearchPanelItems& panels) { m_searchPanels.assign(panels); }
    // IComponentContainer: the search panels written inside the form control.
    bool adoptComponent(QObject* component) override;

    TgwxFuntionClass& functions() { return m_functions; }
    TgwxXMLConfigManage& configManage() { return m_configManage; }
    db::Connection* GetConnection() const { return connection(); }
    void ShowUserMessage(const QString& key, bool& answer, bool question);
    // The dictionary texts of `control` (the form when null); raises OnLanguageChanged.
    void ApplyLanguage(QObject* control = nullptr);
    // Opens the runtime designer for `form` unless this form control's designer is open.
    void OpenDesigner(QObject* form);
    QWidget* designerWindow() const { return m_designerWindow; }

    QDomNode GetStyleXML() const { return m_styleXml; }
    // Stores the node and applies it to the style set; a value that does not convert reaches
    // the caller as rtti::PropertyError (see TgwxEditorStylesClass::LoadStyleXML).
    void SetStyleXML(const QDomNode& node);
    styles::TgwxEditorStylesClass& editorStyles() { return m_styles; }
    // FormStype as the style items key it.
    styles::TgwxFormType styleFormType() const {
        return FormStype == fdsReport ? styles::ftReport : styles::ftNormal;
    }

    // Runs `action` once this form control has loaded and taken its host, or at once when it has
    // loaded already; an action whose `context` is gone by then is dropped. A form's components
    // load before its form control, so a control whose binding at load needs the host's
    // connection waits with this. Errors of an action reach the caller of the loading.
    void whenLoaded(QObject* context, std::function<void()> action);

    // IFunctionOwner
    db::Connection* connection() const override;
    host::IMainFormControl* mainFormControl() const override;
    QString GetUserMessage(const QString& key) const override;
    // IFormConfigurationHost
    QObject* form() const override { return m_form; }
    QString storedFormName() const override { return m_formName; }
    QString FormName() override;
    void setFormName(const QString& name) override { m_formName = name; }
    bool hasDataCenter() const override { return m_dataCenter; }
    void sendToDataCenter(quint32 message) override;
    QStringList& userMessageLines() override { return m_userMessageInfo; }
    void raiseLanguageChanged() override { Q_EMIT OnLanguageChanged(); }

Q_SIGNALS:
    void OnBeforeDataCenterActive(QObject* Sender);
    void OnAfterDataCenterActive(QObject* Sender);
    void OnLanguageChanged();

protected:
    // Registers with the host's main form control once the form file has been read.
    void Loaded() override;

private:
    void registerWithHost();
    void activate();
    void openDataCenter();
    void unregisterFromHost();

    QPointer<QObject> m_form;
    QPointer<QObject> m_hostObject; // the host's MainFormControl; cleared when it goes
    host::IMainFormControl* m_host = nullptr;
    QPointer<data::TgwxDataCenter> m_dataCenter;
    bool m_active = false;
    QString m_formName;
    QStringList m_userMessageInfo;
    QDomNode m_styleXml;
    QPointer<QWidget> m_designerWindow;
    struct PendingAction {
        QPointer<QObject> context;
        std::function<void()> action;
    };
    std::vector<PendingAction> m_afterLoading;
    TgwxFuntionClass m_functions;
    TgwxXMLConfigManage m_configManage;
    styles::TgwxEditorStylesClass m_styles{this};
    TgwxSearchPanelItems m_searchPanels{this};
};

// Merges `lines` into `target` as UserMessageInfo assignment does.
void mergeUserMessageLines(QStringList& target, const QStringList& lines);

} // namespace qz::runtime

namespace qz::runtime {
// Makes TgwxFormControl available to form files; calling it again changes nothing.
void registerFormControlClass();
} // namespace qz::runtime
