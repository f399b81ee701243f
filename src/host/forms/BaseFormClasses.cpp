/*
 * Registers the form control class and the framework's form, title bar and button classes with the
 * class registry, so they can be created by class name.
 */
#include "BaseFormClasses.h"

#include "TMainBaseForm.h"
#include "TNormalBaseForm.h"
#include "TgwxFormControl.h"
#include "TgwxMiniButton.h"
#include "TgwxTitleBar.h"
#include "rtti/ClassRegistry.h"

namespace qz::host {

void registerBaseFormClasses() {
    runtime::registerFormControlClass();
    rtti::registerClass<TgwxForm>();
    rtti::registerClass<TMainBaseForm>();
    rtti::registerClass<TNormalBaseForm>();
    rtti::registerClass<TgwxTitleBar>();
    rtti::registerClass<TgwxMiniButton>();
}

} // namespace qz::host
