#pragma once

#include "data/datacenter/IMessageWindow.h"
#include "platform/vcl/TForm.h"

#include <exception>

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {
class TgwxTitleBar;
}

namespace qz::forms {

// The common base of the module's windows: the framework title bar in place of the system
// caption, a control code under which its texts and configuration are filed, and InitForm,
// which the module entry calls once the form is shown. A form is hidden after its form file
// was read whatever the file says: showing it is the caller's decision.
class TgwxForm : public vcl::TForm, public data::IMessageWindow {
    Q_OBJECT
    Q_PROPERTY(QString ControlCode MEMBER ControlCode)

public:
    enum TCloseAction { caNone, caHide, caFree, caMinimize };
    Q_ENUM(TCloseAction)

    static constexpr int InitialTrackWidth = 100;
    static constexpr int MinimumTrackHeight = 23;

    Q_INVOKABLE explicit TgwxForm(QObject* owner = nullptr);

    QString ControlCode;

    // ControlCode, or the form's name when that is empty.
    Q_INVOKABLE virtual QString GetControlCode();
    Q_INVOKABLE virtual void InitForm() {}

    controls::TgwxTitleBar* titleBar() const { return m_titleBar; }
    int minimumTrackWidth() const { return m_minTrackWidth; }

    void windowProc(messages::TgwxMessage& message) override { Q_UNUSED(message) }
    // Whether the form's message procedure takes the message `number` from the host.
    virtual bool handlesMessage(quint32 number) const {
        Q_UNUSED(number)
        return false;
    }

Q_SIGNALS:
    // The close event; the handler may change the action.
    void OnClose(QObject* Sender, qz::forms::TgwxForm::TCloseAction& Action);

protected:
    // The host delivers window messages as host::HostMessageEvent: the ones the form handles go to
    // its message procedure and are accepted, so that the host learns that they were taken.
    bool event(QEvent* event) override;
    void Loaded() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The action before the close event runs, and the action the form takes after it.
    virtual TCloseAction initialCloseAction() const { return caHide; }
    virtual TCloseAction closeActionAfter(TCloseAction fromEvent) { return fromEvent; }

    // The form control through which the form's failures reach the user: its own by default.
    virtual runtime::TgwxFormControl* reportingControl() const;
    // Tells the user about a failure that an event handler caught, through the host when there
    // is one, and the program carries on.
    void reportFailure(const std::exception& error) const;

private:
    void logCreation();
    void followWindowAbilities();
    void applySizeLimits();

    controls::TgwxTitleBar* m_titleBar;
    int m_minTrackWidth = InitialTrackWidth;
    bool m_logged = false;
};

} // namespace qz::forms
