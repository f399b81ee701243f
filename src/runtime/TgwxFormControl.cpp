/*
 * Implements the form control. Once loading ends it registers with the host's main form control,
 * and it wires the data center to its message, default-value and warning routines. On activation
 * it hands the connection to its function object, loads the form XML and search panels, then opens
 * the data center. m_host is used only while m_hostObject is set, so connection() and
 * mainFormControl() return null before registration.
 */
#include "runtime/TgwxFormControl.h"

#include "data/dataset/TgwxDataSet.h"
#include "data/messages/MessageReceiver.h"
#include "hostapi/IMainFormControl.h"
#include "hostapi/ModuleHostState.h"
#include "platform/rtti/ClassRegistry.h"
#include "runtime/ControlTexts.h"
#include "runtime/FormComponents.h"
#include "runtime/UserMessages.h"
#include "runtime/search/SearchPanelLoader.h"

#include <utility>

namespace qz::runtime {

namespace {

TgwxFormControl::DesignerOpener& designerOpener() {
    // One opener is shared by every form control; it is set through setDesignerOpener and is empty
    // until then.
    static TgwxFormControl::DesignerOpener opener;
    return opener;
}

QString lineName(const QString& line) {
    return line.section(u'=', 0, 0);
}

} // namespace

// Example: merging "A=9", "C=3" into "A=1", "B=2" gives "A=9", "B=2", "C=3". Lines without "=" are
// always appended, even as duplicates, and only the first target line of a name is replaced.
void mergeUserMessageLines(QStringList& target, const QStringList& lines) {
    for (const QString& line : lines) {
        if (!line.contains(u'=')) {
            target << line;
            continue;
        }
        const QString name = lineName(line);
        const auto same = std::ranges::find_if(target, [&name](const QString& present) {
            return present.contains(u'=') && lineName(present) == name;
        });
        if (same == target.end())
            target << line;
        else
            *same = line;
    }
}

void TgwxFormControl::setDesignerOpener(DesignerOpener opener) {
    designerOpener() = std::move(opener);
}

// m_form stays null when the owner is not a form, and FormName() then keeps a blank name.
TgwxFormControl::TgwxFormControl(QObject* owner)
    : vcl::TComponent(owner)
    , m_form(owner && isForm(owner) ? owner : nullptr)
    , m_functions(this, this)
    , m_configManage(this) {}

TgwxFormControl::~TgwxFormControl() {
    // The panels' dialogs go while the form control they show texts of is still whole.
    m_searchPanels.Clear();
    unregisterFromHost();
    if (m_designerWindow)
        delete m_designerWindow.data();
}

void TgwxFormControl::unregisterFromHost() {
    // Nothing to undo when registerWithHost never succeeded.
    if (!m_hostObject)
        return;
    m_host->OnFormClosed(m_form);
    if (QList<QObject*>* controls = m_host->FormControls())
        controls->removeAll(this);
}

void TgwxFormControl::Loaded() {
    vcl::TComponent::Loaded();
    registerWithHost();
    // The queue is swapped out before running, so an action that calls whenLoaded does not touch
    // the list being iterated. Actions whose context has gone null are dropped.
    for (PendingAction& pending : std::exchange(m_afterLoading, {})) {
        if (pending.context)
            pending.action();
    }
}

void TgwxFormControl::whenLoaded(QObject* context, std::function<void()> action) {
    if (isLoading())
        m_afterLoading.push_back({context, std::move(action)});
    else
        action();
}

void TgwxFormControl::registerWithHost() {
    QWidget* mainForm = host::ModuleHostState::instance().mainForm();
    // Registration happens at most once. Without a main form or its control, the form works
    // without a host and connection() stays null.
    if (!mainForm || m_hostObject)
        return;
    host::IMainFormControl* host = host::mainFormControlOf(mainForm);
    if (!host)
        return;
    m_hostObject = mainForm->property("MainFormControl").value<QObject*>();
    m_host = host;
    if (QList<QObject*>* controls = host->FormControls(); controls && !controls->contains(this))
        controls->append(this);
    SetStyleXML(host->StyleXML());
    ApplyLanguage(m_form);
}

void TgwxFormControl::setDataCenter(data::TgwxDataCenter* dataCenter) {
    m_dataCenter = dataCenter;
    // A null data center is only recorded, and routines set on a previous one are left as they
    // are.
    if (!dataCenter)
        return;
    dataCenter->setMessageRoutine([this](const QString& key, bool& answer, bool question) {
        ShowUserMessage(key, answer, question);
    });
    dataCenter->setDefaultValuesRoutine(
        [this](data::TgwxDataSet& dataSet) { m_functions.SetDefaultFieldValues(&dataSet); });
    dataCenter->setWarningRoutine(
        [this](const QString& text) { m_functions.ShowWarning(text, QStringLiteral("提示")); });
}

void TgwxFormControl::setUserMessageInfo(const QStringList& lines) {
    mergeUserMessageLines(m_userMessageInfo, lines);
}

void TgwxFormControl::SetActive(bool value) {
    if (value == m_active)
        return;
    m_active = value;
    // Only a change to true activates. Setting false just records the flag, and repeating true
    // does not reactivate.
    if (value)
        activate();
}

// The order is fixed: screens rely on having the connection in OnBeforeDataCenterActive and
// their saved settings and open relations in OnAfterDataCenterActive.
void TgwxFormControl::activate() {
    m_functions.setQueryConnection(connection());
    Q_EMIT OnBeforeDataCenterActive(this);
    m_configManage.LoadFormXML();
    // Search panels load only when the form XML gave a root element.
    if (const QDomElement root = m_configManage.formXmlRoot(); !root.isNull())
        LoadSearchPanels(root, m_searchPanels);
    if (m_dataCenter)
        openDataCenter();
    Q_EMIT OnAfterDataCenterActive(this);
}

void TgwxFormControl::openDataCenter() {
    m_dataCenter->setForm(m_form);
    // The connection is passed only when the host has one; DSM_OPEN is sent either way.
    if (db::Connection* db = connection())
        m_dataCenter->SetConnection(db);
    sendToDataCenter(messages::DSM_OPEN);
}

bool TgwxFormControl::adoptComponent(QObject* component) {
    auto* panel = qobject_cast<TgwxSearchPanelItem*>(component);
    // Only search panel items are taken over into m_searchPanels; anything else returns false.
    if (!panel)
        return false;
    m_searchPanels.adopt(panel);
    return true;
}

void TgwxFormControl::sendToDataCenter(quint32 message) {
    data::sendMessageTo(m_dataCenter, message);
}

void TgwxFormControl::ShowUserMessage(const QString& key, bool& answer, bool question) {
    showUserMessage(m_functions, key, answer, question);
}

void TgwxFormControl::ApplyLanguage(QObject* control) {
    runtime::ApplyLanguage(*this, control);
}

void TgwxFormControl::OpenDesigner(QObject* form) {
    // At most one designer window exists at a time, and nothing opens while no opener is set.
    if (m_designerWindow || !designerOpener())
        return;
    m_designerWindow = designerOpener()(*this, form);
}

void TgwxFormControl::SetStyleXML(const QDomNode& node) {
    m_styleXml = node;
    m_styles.LoadStyleXML(node);
}

db::Connection* TgwxFormControl::connection() const {
    return m_hostObject ? m_host->Connection() : nullptr;
}

host::IMainFormControl* TgwxFormControl::mainFormControl() const {
    return m_hostObject ? m_host : nullptr;
}

QString TgwxFormControl::GetUserMessage(const QString& key) const {
    return userMessage(m_userMessageInfo, mainFormControl(), key);
}

QString TgwxFormControl::FormName() {
    // Example: a blank name on a form of class TFrmOrder becomes "FrmOrder" and is stored, so
    // later reads skip this step.
    if (m_formName.trimmed().isEmpty() && m_form)
        m_formName = rtti::className(m_form->metaObject()).mid(1);
    return m_formName;
}

void registerFormControlClass() {
    rtti::registerClass<TgwxFormControl>();
    rtti::registerClass<TgwxSearchPanelItem>();
    rtti::registerClass<TgwxSearchFieldItem>();
}

} // namespace qz::runtime
