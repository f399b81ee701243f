/*
 * Registers each screen class with the rtti class registry, one registerClass call per class, so
 * the form loading can create a screen from its class name. Adding a screen means adding its
 * header include and one line here.
 */
#include "screens/ScreenClasses.h"

#include "platform/rtti/ClassRegistry.h"
#include "screens/company/TfrmLocalCompany.h"
#include "screens/files/TFrmsmFileManage.h"
#include "screens/formclass/TFrmsmFormClass.h"
#include "screens/formclass/TFrmsmParamEdit.h"
#include "screens/formclass/TfrmsmComponentProperty.h"
#include "screens/links/TfrmsmLinkAddress.h"
#include "screens/logs/LogListForm.h"
#include "screens/logs/TfrmsmLogKeyDataUpdate.h"
#include "screens/menu/TFrmsmMenuManage.h"
#include "screens/messages/TfrmMsgUserRelation.h"
#include "screens/messages/TfrmsmMsgSet.h"
#include "screens/rights/TFrmsmRoleRight.h"
#include "screens/rights/TfrmsmEditPropertys.h"
#include "screens/sms/TfrmSmsSend.h"

namespace qz::screens {

void registerScreenClasses() {
    rtti::registerClass<company::TfrmLocalCompany>();
    rtti::registerClass<files::TFrmsmFileManage>();
    rtti::registerClass<formclass::TFrmsmFormClass>();
    rtti::registerClass<formclass::TFrmsmParamEdit>();
    rtti::registerClass<formclass::TfrmsmComponentProperty>();
    rtti::registerClass<links::TfrmsmLinkAddress>();
    // The login log and the usage log both come from LogListForm.h, so that one include covers two
    // registrations.
    rtti::registerClass<logs::TfrmLoginLog>();
    rtti::registerClass<logs::TfrmUseLog>();
    rtti::registerClass<logs::TfrmsmLogKeyDataUpdate>();
    rtti::registerClass<menu::TFrmsmMenuManage>();
    rtti::registerClass<messages::TfrmMsgUserRelation>();
    rtti::registerClass<messages::TfrmsmMsgSet>();
    rtti::registerClass<rights::TFrmsmRoleRight>();
    rtti::registerClass<rights::TfrmsmEditPropertys>();
    rtti::registerClass<sms::TfrmSmsSend>();
}

} // namespace qz::screens
