/*
 * Registers the form control class, then the three base form classes, then the control classes,
 * with the class registry, using the runtime, rtti and controls modules.
 */
#include "forms/BaseFormClasses.h"

#include "controls/ControlClasses.h"
#include "controls/panels/TgwxTitleBar.h"
#include "forms/TMainBaseForm.h"
#include "forms/TNormalBaseForm.h"
#include "platform/rtti/ClassRegistry.h"
#include "runtime/TgwxFormControl.h"

namespace qz::forms {

void registerBaseFormClasses() {
    runtime::registerFormControlClass();
    rtti::registerClass<TgwxForm>();
    rtti::registerClass<TMainBaseForm>();
    rtti::registerClass<TNormalBaseForm>();
    controls::registerControlClasses();
}

} // namespace qz::forms
