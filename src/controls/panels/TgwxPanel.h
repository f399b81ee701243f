#pragma once

#include "controls/common/FormControlLink.h"
#include "controls/panels/TgwxCustomPanel.h"
#include "runtime/styles/StyleTypes.h"

namespace qz::controls {

// The framework's panel: a flat black frame, and the colours of the form's panel styles for its
// StyleType, which it takes when it has loaded and keeps until it goes.
class TgwxPanel : public TgwxCustomPanel {
    Q_OBJECT
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)
    Q_PROPERTY(qz::styles::TgwxPanelStyleType StyleType MEMBER StyleType)

public:
    bool EnableStyleController = true;
    styles::TgwxPanelStyleType StyleType = styles::pstDefault;

    Q_INVOKABLE explicit TgwxPanel(QObject* owner = nullptr);
    ~TgwxPanel() override;

    const FormControlLink& formLink() const { return m_link; }
    runtime::TgwxFormControl* formControl() const { return m_link.formControl(); }
    // Whether the style set decides the colours: the own flag and the form control's.
    bool styleControllerInForce() const;
    // The binding once loaded: the form control and the registration with its panel styles.
    virtual void InitControl();

protected:
    void Loaded() override;

private:
    FormControlLink m_link;
    QPointer<styles::TgwxPanelStyles> m_registeredWith;
};

} // namespace qz::controls
