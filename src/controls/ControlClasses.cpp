#include "controls/ControlClasses.h"

#include "controls/editors/TgwxBoundLabel.h"
#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDBButtonEdit.h"
#include "controls/editors/TgwxDBCalcEdit.h"
#include "controls/editors/TgwxDBCurrencyEdit.h"
#include "controls/editors/TgwxDBMaskEdit.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxDBTimeEdit.h"
#include "controls/editors/TgwxDateEdit.h"
#include "controls/editors/TgwxMemo.h"
#include "controls/editors/TgwxSpinEdit.h"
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
    // Value editors.
    rtti::registerClass<TgwxMemo>();
    rtti::registerClass<TgwxDBMemo>();
    rtti::registerClass<TgwxComboBox>();
    rtti::registerClass<TgwxDBComboBox>();
    rtti::registerClass<TgwxCheckBox>();
    rtti::registerClass<TgwxDBCheckBox>();
    rtti::registerClass<TgwxDateEdit>();
    rtti::registerClass<TgwxDBDateEdit>();
    rtti::registerClass<TgwxDBTimeEdit>();
    rtti::registerClass<TgwxSpinEdit>();
    rtti::registerClass<TgwxDBSpinEdit>();
    rtti::registerClass<TgwxDBCurrencyEdit>();
    rtti::registerClass<TgwxDBCalcEdit>();
    rtti::registerClass<TgwxDBMaskEdit>();
    rtti::registerClass<TgwxDBButtonEdit>();
    rtti::registerClass<TgwxDBHyperLinkEdit>();
}

} // namespace qz::controls
