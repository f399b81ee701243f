#include "TQzHostTestScreen.h"

#include "data/datacenter/TgwxDataCenter.h"
#include "hostapi/HostMessageEvent.h"
#include "hostapi/IMainFormControl.h"
#include "hostapi/ModuleHostState.h"
#include "platform/rtti/ClassRegistry.h"

#include <QCloseEvent>
#include <stdexcept>

namespace {

qz::host::IMainFormControl* hostControl() {
    return qz::host::mainFormControlOf(qz::host::ModuleHostState::instance().mainForm());
}

// Registered when the test module is loaded, as the module's own screens are.
const bool registered = qz::rtti::registerClass<TQzHostTestScreen>();

} // namespace

TQzHostTestScreen::TQzHostTestScreen(QObject* owner)
    : qz::vcl::TForm(owner) {
    resize(400, 300);
}

TQzHostTestScreen::~TQzHostTestScreen() {
    if (auto* control = hostControl())
        control->OnFormClosed(this);
}

void TQzHostTestScreen::InitForm() {
    m_started = true;
    applyDictionary();
    if (auto* control = hostControl())
        control->OnShowMessage(QStringLiteral("已打开：") + windowTitle());
}

qintptr TQzHostTestScreen::BroadcastToHostMainForm(qintptr wParam, qintptr lParam) {
    qz::data::TgwxDataCenter center(this);
    center.setForm(this);
    qz::messages::TgwxMessage message{qz::messages::QZM_HOSTMAINFORM, wParam, lParam, 0};
    center.Broadcast(message);
    return message.result;
}

void TQzHostTestScreen::applyDictionary() {
    ++m_dictionaryApplied;
    auto* control = hostControl();
    if (!control)
        return;
    const QString prefix = QStringLiteral("TESTSCREEN.CAPTION=");
    for (const QString& line : control->Dictionary()) {
        if (line.startsWith(prefix))
            setWindowTitle(line.mid(prefix.size()));
    }
}

bool TQzHostTestScreen::event(QEvent* event) {
    auto* message = qz::host::HostMessageEvent::from(event);
    if (!message)
        return qz::vcl::TForm::event(event);
    switch (message->message().number) {
    case qz::messages::QZM_APPLYDICTIONARY:
        applyDictionary();
        break;
    case qz::messages::QZM_OPENDESIGNER:
        ++m_designerRequests;
        break;
    case qz::host::WM_HOTKEY_MESSAGE:
        if (m_failHotKey)
            throw std::runtime_error("hot key failed");
        m_lastHotKey = int(message->message().lParam >> 16);
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

void TQzHostTestScreen::closeEvent(QCloseEvent* event) {
    if (m_refuseClose)
        event->ignore();
    else
        qz::vcl::TForm::closeEvent(event);
}
