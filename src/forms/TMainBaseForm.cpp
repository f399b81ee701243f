/*
 * Builds the base screen. The constructor creates a client-aligned base panel and a form control,
 * opens the form control's loading, and records the outermost base form among the owners. Loaded
 * or InitForm finishes that loading, and InitForm then activates the form control. Closing
 * consults the form control's data center. windowProc sends close requests to the form itself,
 * dictionary and designer messages to the form control, and turns the host's hot keys into data
 * center messages.
 */
#include "forms/TMainBaseForm.h"

#include "data/messages/MessageReceiver.h"
#include "hostapi/IMainFormControl.h"
#include "runtime/TgwxFormControl.h"

namespace qz::forms {

using messages::TgwxMessage;

vcl::TControl* createBasePanel(QWidget* form) {
    auto* panel = new vcl::TControl(form);
    panel->setObjectName(QStringLiteral("FBasePanel"));
    panel->setCaption(QStringLiteral(" "));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    panel->setFont(font);
    panel->setAlign(vcl::alClient);
    return panel;
}

TMainBaseForm::TMainBaseForm(QObject* owner)
    : TgwxForm(owner)
    , m_basePanel(createBasePanel(this))
    , m_formControl(new runtime::TgwxFormControl(this)) {
    m_formControl->setObjectName(QStringLiteral("FFormControl"));
    // Registration with the host waits until the screen's own components exist.
    m_formControl->beginLoading();
    setWindowTitle(QStringLiteral("MainBaseForm"));
    // An owner that is itself nested passes on its own root, so every level points at the
    // outermost form rather than at its direct owner. A form whose owner is not a base form keeps
    // a null root.
    if (auto* ownerForm = qobject_cast<TMainBaseForm*>(owner))
        m_root = ownerForm->m_root ? ownerForm->m_root.data() : ownerForm;
}

QString TMainBaseForm::GetControlCode() {
    return m_root ? m_root->GetControlCode() : TgwxForm::GetControlCode();
}

void TMainBaseForm::Loaded() {
    TgwxForm::Loaded();
    finishFormControl();
}

void TMainBaseForm::finishFormControl() {
    // Both Loaded and InitForm come here, and the guard means only the first of them finishes
    // loading.
    if (m_formControl->isLoading())
        m_formControl->finishLoading();
}

void TMainBaseForm::InitForm() {
    finishFormControl();
    m_formControl->SetActive(true);
}

TgwxForm::TCloseAction TMainBaseForm::closeActionAfter(TCloseAction fromEvent) {
    // A close the event already refused stays refused. Without a data center there is nothing to
    // ask, so the form is freed.
    if (fromEvent == caNone)
        return caNone;
    data::TgwxDataCenter* dataCenter = m_formControl->dataCenter();
    if (!dataCenter)
        return caFree;
    // A refusal keeps every screen open, an MDI child too: closing it anyway would lose the
    // unsaved work the close check just asked about.
    if (!dataCenter->CanCloseForm(this))
        return caNone;
    if (formStyle() == vcl::fsMDIChild)
        return caFree;
    // Outside MDI, a modal form is hidden rather than freed.
    return isModal() ? caHide : caFree;
}

bool TMainBaseForm::handlesMessage(quint32 number) const {
    return number == messages::QZM_CLOSEFORM || number == messages::QZM_APPLYDICTIONARY ||
           number == messages::QZM_OPENDESIGNER || number == WM_HOTKEY;
}

void TMainBaseForm::windowProc(TgwxMessage& message) {
    switch (message.number) {
    case messages::QZM_CLOSEFORM:
        closeRequest(message);
        break;
    case messages::QZM_APPLYDICTIONARY:
        m_formControl->ApplyLanguage(this);
        break;
    case messages::QZM_OPENDESIGNER:
        m_formControl->OpenDesigner(this);
        break;
    case WM_HOTKEY:
        hotKey(message);
        break;
    default:
        break;
    }
}

void TMainBaseForm::closeRequest(const TgwxMessage& message) {
    // A close request that names another form is ignored.
    if (TgwxMessage::objectFrom<QObject>(message.wParam) == this)
        close();
}

// The host's four hot keys, in the order in which they are compared.
void TMainBaseForm::hotKey(const TgwxMessage& message) {
    host::IMainFormControl* host = m_formControl->mainFormControl();
    if (!host)
        return;
    // The key code sits in bits 16 to 31, so an lParam of 0x00410000 gives 0x41.
    const int key = int((quint64(message.lParam) >> 16) & 0xFFFF);
    const std::array<int, 4> ids = host->HotKeyIDs();
    const std::array<std::pair<int, quint32>, 4> order{{{ids[0], messages::QZM_HOTKEY_20030},
                                                        {ids[2], messages::DSM_PRIOR},
                                                        {ids[1], messages::DSM_NEXT},
                                                        {ids[3], messages::QZM_HOTKEY_20015}}};
    // The first pair whose id equals the key wins, so equal ids resolve in the order listed above.
    const auto match = std::ranges::find(order, key, &std::pair<int, quint32>::first);
    if (match != order.end())
        data::sendMessageTo(m_formControl->dataCenter(), match->second);
}

} // namespace qz::forms
