/*
 * Links a button to its form control. It registers the button with the form's button styles at
 * most once and unregisters it when the binding is destroyed. It also reads the host's button
 * glyph list. Both the styles object and the button are held as QPointers, so teardown skips
 * unregistering once either one has been destroyed.
 */
#include "controls/buttons/ButtonBinding.h"

#include "controls/buttons/TgwxCustomButton.h"
#include "hostapi/IMainFormControl.h"

namespace qz::controls {

// Unregisters only while both the styles object and the button are still alive.
ButtonBinding::~ButtonBinding() {
    if (m_registeredWith && m_registered)
        m_registeredWith->UnregisterControl(m_registered);
}

void ButtonBinding::registerStyles(TgwxCustomButton& button, styles::TgwxButtonStyleType styleType,
                                   bool enableStyleController) {
    runtime::TgwxFormControl* control = formControl();
    // A set m_registeredWith makes later calls return early. Registration also needs both the
    // button's own flag and the form control's EnableStyleController to be on.
    if (!control || m_registeredWith || !enableStyleController || !control->EnableStyleController)
        return;
    styles::TgwxButtonStyles* buttonStyles = control->editorStyles().buttonStyles();
    if (!buttonStyles)
        return;
    buttonStyles->RegisterControl(&button, control->styleFormType(), styleType);
    m_registeredWith = buttonStyles;
    m_registered = &button;
}

bool ButtonBinding::hostHasGlyphs() const {
    const runtime::TgwxFormControl* control = formControl();
    host::IMainFormControl* host = control ? control->mainFormControl() : nullptr;
    return host && !host->ButtonGlyphs().isEmpty();
}

std::optional<QPixmap> ButtonBinding::hostGlyph(TgwxButtonImageType imageType) const {
    const runtime::TgwxFormControl* control = formControl();
    host::IMainFormControl* host = control ? control->mainFormControl() : nullptr;
    if (!host || imageType == bitCustom)
        return std::nullopt;
    std::optional<QPixmap> glyph;
    // Scans the whole list, so the last entry with a matching number wins. For example, two
    // entries numbered 3 yield the second picture.
    for (const auto& [number, picture] : host->ButtonGlyphs())
        if (number == int(imageType))
            glyph = picture;
    return glyph;
}

} // namespace qz::controls
