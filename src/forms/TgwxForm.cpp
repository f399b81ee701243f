/*
 * Base window behaviour: a framework title bar docked at the top replaces the caption, and its
 * text, its buttons and the form's size limits are refreshed on each show and title change. Host
 * window messages arrive through event(), are filtered by handlesMessage and passed to windowProc,
 * and exceptions go to reportFailure instead of the event loop. Closing runs initialCloseAction,
 * the OnClose signal and closeActionAfter in that order, and the resulting action decides whether
 * the close event is accepted.
 */
#include "forms/TgwxForm.h"

#include "controls/panels/TgwxTitleBar.h"
#include "data/sqllog/SqlLog.h"
#include "hostapi/HostMessageEvent.h"
#include "hostapi/IMainFormControl.h"
#include "platform/rtti/ClassRegistry.h"
#include "runtime/TgwxFormControl.h"

#include <QCloseEvent>
#include <QScreen>

namespace qz::forms {

TgwxForm::TgwxForm(QObject* owner)
    : vcl::TForm(owner)
    , m_titleBar(new controls::TgwxTitleBar(this)) {
    m_titleBar->setAlign(vcl::alTop);
    // Before the first show the limits use InitialTrackWidth, so the form is at least 100 by 23.
    applySizeLimits();
}

QString TgwxForm::GetControlCode() {
    return ControlCode.isEmpty() ? objectName() : ControlCode;
}

// The log names the form's own class, which is known only once the most derived constructor
// has run: the line is written when its form file has been read, or else when it is first shown.
void TgwxForm::logCreation() {
    // Both Loaded and showEvent call this; the flag keeps it to one log line per form.
    if (m_logged)
        return;
    m_logged = true;
    const QString line = QStringLiteral("-------------------- %1 --------------------");
    data::sqlLog().AddLog(line.arg(rtti::className(metaObject())));
}

bool TgwxForm::event(QEvent* event) {
    host::HostMessageEvent* message = host::HostMessageEvent::from(event);
    if (!message)
        return vcl::TForm::event(event);
    // An ignored event makes sendHostMessage return false, which tells the host the message was
    // not taken.
    if (!handlesMessage(message->message().number)) {
        message->ignore();
        return false;
    }
    message->accept();
    // Qt cannot unwind through its event loop: a failing handler is reported here.
    try {
        windowProc(message->message());
    } catch (const std::exception& error) {
        reportFailure(error);
    }
    return true;
}

runtime::TgwxFormControl* TgwxForm::reportingControl() const {
    return findChild<runtime::TgwxFormControl*>(QString(), Qt::FindDirectChildrenOnly);
}

void TgwxForm::reportFailure(const std::exception& error) const {
    const runtime::TgwxFormControl* control = reportingControl();
    if (host::IMainFormControl* host = control ? control->mainFormControl() : nullptr) {
        host->OnShowMessage(QString::fromUtf8(error.what()));
        return;
    }
    qWarning("%s: %s", qPrintable(rtti::className(metaObject())), error.what());
}

void TgwxForm::Loaded() {
    vcl::TForm::Loaded();
    logCreation();
    setVisible(false);
}

void TgwxForm::showEvent(QShowEvent* event) {
    vcl::TForm::showEvent(event);
    logCreation();
    m_titleBar->setTitleText(windowTitle());
    // For example, a title 120 pixels wide gives a minimum width of 210.
    m_minTrackWidth = m_titleBar->titleWidth() + 90;
    followWindowAbilities();
    applySizeLimits();
}

void TgwxForm::followWindowAbilities() {
    m_titleBar->setMinButtonVisible(borderIcons().testFlag(vcl::biMinimize));
    m_titleBar->setMaxButtonVisible(borderIcons().testFlag(vcl::biMaximize));
    m_titleBar->setCloseButtonVisible(borderIcons().testFlag(vcl::biSystemMenu));
}

void TgwxForm::applySizeLimits() {
    setMinimumSize(m_minTrackWidth, MinimumTrackHeight);
    if (const QScreen* display = screen())
        setMaximumSize(display->size().width(), display->size().height() - 25);
}

void TgwxForm::changeEvent(QEvent* event) {
    vcl::TForm::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        m_titleBar->setTitleText(windowTitle());
    // Embedded in another control the form shows no title bar of its own.
    if (event->type() == QEvent::ParentChange)
        m_titleBar->setVisible(isWindow());
}

void TgwxForm::closeEvent(QCloseEvent* event) {
    TCloseAction action = initialCloseAction();
    // Handlers receive the action by reference and may change it before the subclass decides the
    // final action.
    Q_EMIT OnClose(this, action);
    action = closeActionAfter(action);
    switch (action) {
    case caNone:
        event->ignore();
        return;
    case caMinimize:
        event->ignore();
        showMinimized();
        return;
    case caFree:
        // Deletion is deferred so the close event finishes on a live object; the event is still
        // accepted.
        deleteLater();
        break;
    case caHide:
        break;
    }
    event->accept();
}

} // namespace qz::forms
