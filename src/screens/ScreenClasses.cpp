#include "screens/ScreenClasses.h"

#include "platform/rtti/ClassRegistry.h"
#include "screens/menu/TFrmsmMenuManage.h"
#include "screens/rights/TFrmsmRoleRight.h"
#include "screens/rights/TfrmsmEditPropertys.h"

namespace qz::screens {

void registerScreenClasses() {
    rtti::registerClass<menu::TFrmsmMenuManage>();
    rtti::registerClass<rights::TFrmsmRoleRight>();
    rtti::registerClass<rights::TfrmsmEditPropertys>();
}

} // namespace qz::screens
