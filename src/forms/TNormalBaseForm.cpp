/*
 * Dialog base that walks its owner chain when it is constructed, finds the nearest TMainBaseForm
 * and borrows that screen's form control, which everything later depends on. Loaded applies the
 * language texts through that control. showEvent applies the screen's form file and reopens any
 * open designer on the dialog. closeActionAfter lets the control's data center refuse the close.
 * Without an owning screen the dialog behaves like a plain TgwxForm.
 */
#include "forms/TNormalBaseForm.h"

#include "forms/TMainBaseForm.h"
#include "platform/rtti/ClassRegistry.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/FormComponents.h"
#include "runtime/FormListApplier.h"
#include "runtime/TgwxFormControl.h"

#include <QCoreApplication>

namespace qz::forms {

TNormalBaseForm::TNormalBaseForm(QObject* owner)
    : TgwxForm(owner)
    , m_basePanel(createBasePanel(this)) {
    setWindowTitle(QStringLiteral("NormalBaseForm"));
    // The base constructor has already set the owner, so the chain can be walked here; both
    // members stay null when no screen is found.
    findOwningBaseForm();
}

void TNormalBaseForm::findOwningBaseForm() {
    // The walk stops at the first TMainBaseForm or at the application object, so a dialog with no
    // screen among its owners finds nothing.
    for (QObject* candidate = runtime::ownerOf(this);
         candidate && candidate != QCoreApplication::instance();
         candidate = runtime::ownerOf(candidate)) {
        if (auto* screen = qobject_cast<TMainBaseForm*>(candidate)) {
            m_owningForm = screen;
            m_formControl = screen->formControl();
            return;
        }
    }
}

QString TNormalBaseForm::GetControlCode() {
    // Using the screen's code files the dialog's texts and configuration under its screen.
    return m_owningForm ? m_owningForm->GetControlCode() : TgwxForm::GetControlCode();
}

// The dialog's texts are applied once its own components exist.
void TNormalBaseForm::Loaded() {
    TgwxForm::Loaded();
    if (m_formControl)
        m_formControl->ApplyLanguage(this);
}

void TNormalBaseForm::showEvent(QShowEvent* event) {
    TgwxForm::showEvent(event);
    if (!m_formControl)
        return;
    // A form file that cannot be applied leaves the dialog as designed; it still opens.
    try {
        applyFormList();
    } catch (const std::exception& error) {
        reportFailure(error);
    }
    moveDesignerHere();
}

void TNormalBaseForm::applyFormList() {
    const QDomElement root = m_formControl->configManage().formXmlRoot();
    if (root.isNull() || !m_owningForm)
        return;
    // The file is named after the owning screen's class, not the dialog's.
    const QString fileName =
        runtime::ConfigurationPaths::formFilePath(rtti::className(m_owningForm->metaObject()));
    runtime::FormListApplier(this, fileName).apply(root);
}

void TNormalBaseForm::moveDesignerHere() {
    QWidget* designer = m_formControl->designerWindow();
    if (!designer)
        return;
    // The open designer is destroyed and a new one is opened for this dialog.
    delete designer;
    m_formControl->OpenDesigner(this);
}

TgwxForm::TCloseAction TNormalBaseForm::closeActionAfter(TCloseAction fromEvent) {
    // A refusal from an OnClose handler stays a refusal. Otherwise the dialog hides, unless a data
    // center is present and CanCloseForm refuses, which turns the action into caNone.
    if (fromEvent == caNone)
        return caNone;
    data::TgwxDataCenter* dataCenter = m_formControl ? m_formControl->dataCenter() : nullptr;
    if (!dataCenter)
        return caHide;
    return dataCenter->CanCloseForm(this) ? caHide : caNone;
}

} // namespace qz::forms
