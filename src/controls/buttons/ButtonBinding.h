#pragma once

#include "controls/common/ControlTypes.h"
#include "controls/common/FormControlLink.h"
#include "runtime/styles/StyleTypes.h"
#include "runtime/styles/TgwxButtonStyles.h"

#include <QPixmap>
#include <QPointer>
#include <optional>

namespace qz::controls {

class TgwxCustomButton;

// What the framework's buttons take from their form once loaded: the form control, the
// registration with its button styles (kept until the button goes) and their glyph from the
// host's button glyph list.
class ButtonBinding {
public:
    explicit ButtonBinding(const QObject* button) { m_link.findOwners(button); }
    ~ButtonBinding();
    ButtonBinding(const ButtonBinding&) = delete;
    ButtonBinding& operator=(const ButtonBinding&) = delete;

    const FormControlLink& link() const { return m_link; }
    runtime::TgwxFormControl* formControl() const { return m_link.formControl(); }
    void takeFormControl() { m_link.takeFormControl(); }
    // Registers `button` with the form control's button styles once.
    void registerStyles(TgwxCustomButton& button, styles::TgwxButtonStyleType styleType,
                        bool enableStyleController);
    // Whether the host offers a glyph list.
    bool hostHasGlyphs() const;
    // The host's picture for `imageType`: the last entry of that number; nothing for bitCustom
    // or when the host has none.
    std::optional<QPixmap> hostGlyph(TgwxButtonImageType imageType) const;

private:
    FormControlLink m_link;
    QPointer<styles::TgwxButtonStyles> m_registeredWith;
    QPointer<TgwxCustomButton> m_registered;
};

} // namespace qz::controls
