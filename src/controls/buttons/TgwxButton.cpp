/*
 * Implements the plain button. The DropDownMenu property is adapted between QObject* and QMenu*.
 * Once the button is loaded, InitControl sets its glyph count, takes the form control and
 * registers the form's styles. It then defers the host glyph until the form control has loaded.
 */
#include "controls/buttons/TgwxButton.h"

#include <QMenu>

namespace qz::controls {

TgwxButton::TgwxButton(QObject* owner)
    : TgwxCustomButton(owner) {}

QObject* TgwxButton::dropDownMenuObject() const {
    return dropDownMenu();
}

void TgwxButton::setDropDownMenuObject(QObject* menu) {
    // An object that is not a QMenu becomes a null menu.
    setDropDownMenu(qobject_cast<QMenu*>(menu));
}

void TgwxButton::Loaded() {
    TgwxCustomButton::Loaded();
    // Runs after the base class has finished its own loading.
    InitControl();
}

void TgwxButton::InitControl() {
    // Built-in image types use two glyphs; bitDefault and bitCustom keep the current count.
    if (ImageType != bitDefault && ImageType != bitCustom)
        NumGlyphs = 2;
    m_binding.takeFormControl();
    runtime::TgwxFormControl* control = m_binding.formControl();
    // Without a form control, the button gets neither styles nor a host glyph.
    if (!control)
        return;
    m_binding.registerStyles(*this, StyleType, EnableStyleController);
    // The host's glyphs are there once the form control has taken its host.
    control->whenLoaded(this, [this] {
        if (const std::optional<QPixmap> glyph = m_binding.hostGlyph(ImageType))
            setGlyph(*glyph);
    });
}

QDomElement TgwxButton::GetConfigNode() const {
    runtime::TgwxFormControl* control = m_binding.formControl();
    // Returns an empty element when there is no form control.
    return control ? control->configManage().formXmlRoot() : QDomElement();
}

} // namespace qz::controls
