#include "controls/ControlClasses.h"

#include "controls/editors/TgwxBoundLabel.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxTextEdit.h"
#include "controls/panels/TgwxMiniButton.h"
#include "controls/panels/TgwxTitleBar.h"
#include "platform/rtti/ClassRegistry.h"

namespace qz::controls {

void registerControlClasses() {
    rtti::registerClass<TgwxTitleBar>();
    rtti::registerClass<TgwxMiniButton>();
    rtti::registerClass<TgwxBoundLabel>();
    rtti::registerClass<TgwxTextEdit>();
    rtti::registerClass<TgwxDBTextEdit>();
}

} // namespace qz::controls
