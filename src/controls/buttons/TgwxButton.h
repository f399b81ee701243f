/*
 * Declares the plain button and exposes its settings through Qt properties. The IgwxControl calls
 * are answered by its ButtonBinding.
 */
#pragma once

#include "controls/buttons/ButtonBinding.h"
#include "controls/buttons/TgwxCustomButton.h"
#include "controls/common/IgwxControl.h"

namespace qz::controls {

// The framework's plain button: the gradient button with the form's button style and a glyph
// from the host's list.
class TgwxButton : public TgwxCustomButton, public IgwxControl {
    Q_OBJECT
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)
    Q_PROPERTY(qz::host::TgwxButtonImageType ImageType MEMBER ImageType)
    Q_PROPERTY(qz::styles::TgwxButtonStyleType StyleType MEMBER StyleType)
    Q_PROPERTY(qz::controls::TcxButtonKind Kind READ kind WRITE setKind)
    Q_PROPERTY(QObject* DropDownMenu READ dropDownMenuObject WRITE setDropDownMenuObject)

public:
    // The constructor is invocable through the meta-object with an owner.
    Q_INVOKABLE explicit TgwxButton(QObject* owner = nullptr);

    bool EnableStyleController = true;
    // Only bitCustom skips the host glyph lookup; bitDefault is still looked up.
    TgwxButtonImageType ImageType = bitDefault;
    styles::TgwxButtonStyleType StyleType = styles::bstDefault;

    QObject* dropDownMenuObject() const;
    void setDropDownMenuObject(QObject* menu);

    // IgwxControl
    void InitControl() override;
    // Ignores rights flags.
    void ApplyRights(int flag) override { Q_UNUSED(flag) }
    QString GetBaseFormName() const override { return m_binding.link().baseFormName(); }
    QObject* GetOwnerForm() const override { return m_binding.link().owningForm(); }
    QDomElement GetConfigNode() const override;

protected:
    void Loaded() override;

private:
    // Looks up its owners when the button is constructed, through the binding's constructor.
    ButtonBinding m_binding{this};
};

} // namespace qz::controls
