#include "screens/ScreenClasses.h"

#include "platform/rtti/ClassRegistry.h"
#include "screens/rights/TFrmsmRoleRight.h"

namespace qz::screens {

void registerScreenClasses() {
    rtti::registerClass<rights::TFrmsmRoleRight>();
}

} // namespace qz::screens
