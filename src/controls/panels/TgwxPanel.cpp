/*
 * Binds a panel to its form control and, once loaded, registers it with that form's panel styles
 * under its StyleType; it unregisters when destroyed.
 */
#include "controls/panels/TgwxPanel.h"

namespace qz::controls {

TgwxPanel::TgwxPanel(QObject* owner)
    : TgwxCustomPanel(owner) {
    m_link.findOwners(this);
    setCaption(QStringLiteral(" "));
    setBorderOuter(panels::fsFlat);
    setFlatColor(Qt::black);
}

// The guarded pointer is null if the panel styles went first, so no unregister call is made then.
TgwxPanel::~TgwxPanel() {
    if (m_registeredWith)
        m_registeredWith->UnregisterControl(this);
}

bool TgwxPanel::styleControllerInForce() const {
    return EnableStyleController && (!formControl() || formControl()->EnableStyleController);
}

void TgwxPanel::Loaded() {
    TgwxCustomPanel::Loaded();
    InitControl();
}

void TgwxPanel::InitControl() {
    // Taking the form control first makes formControl() current; a panel already registered
    // returns early, so repeated calls register only once.
    m_link.takeFormControl();
    runtime::TgwxFormControl* control = formControl();
    if (!control || !styleControllerInForce() || m_registeredWith)
        return;
    styles::TgwxPanelStyles* panelStyles = control->editorStyles().panelStyles();
    if (!panelStyles)
        return;
    panelStyles->RegisterControl(this, control->styleFormType(), StyleType);
    m_registeredWith = panelStyles;
}

} // namespace qz::controls
