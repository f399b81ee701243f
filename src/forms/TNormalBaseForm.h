#pragma once

#include "forms/TgwxForm.h"
#include "platform/vcl/TControl.h"
#include "runtime/TgwxFormControl.h"

#include <QPointer>

namespace qz::forms {

class TMainBaseForm;

// The base of the dialogs that screens open. It borrows the form control of the nearest screen
// among its owners for texts, configuration and the close check; closing only hides it, its
// owner frees it.
class TNormalBaseForm : public TgwxForm {
    Q_OBJECT
    Q_PROPERTY(qz::vcl::TControl* BasePanel READ basePanel)

public:
    Q_INVOKABLE explicit TNormalBaseForm(QObject* owner = nullptr);

    vcl::TControl* basePanel() const { return m_basePanel; }
    TMainBaseForm* owningBaseForm() const { return m_owningForm; }
    runtime::TgwxFormControl* formControl() const { return m_formControl; }

    QString GetControlCode() override;
    // Close requests are the owning screen's business.
    void windowProc(messages::TgwxMessage& message) override { Q_UNUSED(message) }
    bool handlesMessage(quint32 number) const override { return number == messages::QZM_CLOSEFORM; }

protected:
    void Loaded() override;
    void showEvent(QShowEvent* event) override;
    TCloseAction closeActionAfter(TCloseAction fromEvent) override;
    runtime::TgwxFormControl* reportingControl() const override { return m_formControl; }

private:
    void findOwningBaseForm();
    void applyFormList();
    void moveDesignerHere();

    vcl::TControl* m_basePanel;
    QPointer<TMainBaseForm> m_owningForm;
    QPointer<runtime::TgwxFormControl> m_formControl;
};

} // namespace qz::forms
