#pragma once

#include "forms/TgwxForm.h"
#include "hostapi/HostMessageEvent.h"
#include "platform/vcl/TControl.h"
#include "runtime/IFormControlOwner.h"
#include "runtime/TgwxFormControl.h"

#include <QPointer>

namespace qz::forms {

// The base of every screen the host opens: a client panel for the screen's controls and the
// screen's form control, which InitForm activates. Closing asks the data center first; nested
// screens share the control code of the outermost one.
class TMainBaseForm : public TgwxForm, public runtime::IFormControlOwner {
    Q_OBJECT
    Q_PROPERTY(qz::vcl::TControl* BasePanel READ basePanel)
    Q_PROPERTY(qz::runtime::TgwxFormControl* FormControl READ formControl)

public:
    // The hot-key message of the window system; its second parameter carries the key code in
    // the high word.
    static constexpr quint32 WM_HOTKEY = host::WM_HOTKEY_MESSAGE;

    Q_INVOKABLE explicit TMainBaseForm(QObject* owner = nullptr);

    vcl::TControl* basePanel() const { return m_basePanel; }
    runtime::TgwxFormControl* formControl() const override { return m_formControl; }
    // The outermost TMainBaseForm among the owners, or null.
    TMainBaseForm* rootBaseForm() const { return m_root; }

    QString GetControlCode() override;
    // Activates the form control, which opens the screen's data.
    void InitForm() override;

    void windowProc(messages::TgwxMessage& message) override;
    // Close requests, the dictionary, the designer and hot keys.
    bool handlesMessage(quint32 number) const override;

protected:
    void Loaded() override;
    TCloseAction initialCloseAction() const override { return caFree; }
    TCloseAction closeActionAfter(TCloseAction fromEvent) override;

private:
    void finishFormControl();
    void closeRequest(const messages::TgwxMessage& message);
    void hotKey(const messages::TgwxMessage& message);

    vcl::TControl* m_basePanel;
    runtime::TgwxFormControl* m_formControl;
    QPointer<TMainBaseForm> m_root;
};

// The base panel of a base form: client aligned, a blank caption, 12 pixels 宋体.
vcl::TControl* createBasePanel(QWidget* form);

} // namespace qz::forms
