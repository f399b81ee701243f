#include "forms/BaseFormClasses.h"

#include "forms/TMainBaseForm.h"
#include "forms/TNormalBaseForm.h"
#include "runtime/TgwxFormControl.h"
#include "controls/panels/TgwxMiniButton.h"
#include "controls/panels/TgwxTitleBar.h"
#include "platform/rtti/ClassRegistry.h"

namespace qz::forms {

void registerBaseFormClasses() {
    runtime::registerFormControlClass();
    rtti::registerClass<TgwxForm>();
    rtti::registerClass<TMainBaseForm>();
    rtti::registerClass<TNormalBaseForm>();
    rtti::registerClass<controls::TgwxTitleBar>();
    rtti::registerClass<controls::TgwxMiniButton>();
}

} // namespace qz::forms
