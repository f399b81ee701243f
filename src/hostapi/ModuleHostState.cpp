/*
 * Keeps the current host's identity and main form, and saves the module's own state on the first
 * adopt so that restore can return to it.
 */
#include "hostapi/ModuleHostState.h"

#include "hostapi/HostMessageEvent.h"
#include "hostapi/IMainFormControl.h"

namespace qz::host {

ModuleHostState& ModuleHostState::instance() {
    static auto* state = new ModuleHostState;
    return *state;
}

IMainFormControl* ModuleHostState::mainFormControl() const {
    return mainFormControlOf(m_current.mainForm);
}

void ModuleHostState::adopt(const void* identity, QWidget* mainForm) {
    if (m_current.identity == identity && m_current.mainForm == mainForm)
        return;
    // Only the first adopt saves: adopting host A, then host B, then restoring gives back the
    // module's own state, not A's.
    if (!m_hasSaved) {
        m_saved = m_current;
        m_hasSaved = true;
    }
    m_current = State{identity, mainForm};
}

void ModuleHostState::restore() {
    if (!m_hasSaved)
        return;
    m_current = m_saved;
    m_hasSaved = false;
}

bool ModuleHostState::sendToMainForm(quint32 number, qintptr wParam, qintptr lParam,
                                     qintptr* result) const {
    // mainForm is a QPointer, so a destroyed main form reads as null here.
    if (!m_current.mainForm)
        return false;
    HostMessageEvent event(number, wParam, lParam);
    QCoreApplication::sendEvent(m_current.mainForm, &event);
    if (event.isAccepted() && result)
        *result = event.message().result;
    return event.isAccepted();
}

} // namespace qz::host
