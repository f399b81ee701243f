/*
 * Registers the framework classes once per process, in the order data, relations, base forms,
 * screens. The static flag makes every later call return false without registering again.
 */
#include "module/ModuleStart.h"

#include "data/DataClasses.h"
#include "forms/BaseFormClasses.h"
#include "relations/RelationClasses.h"
#include "screens/ScreenClasses.h"

namespace qz::module {

bool startModule() {
    static bool started = false;
    if (started)
        return false;
    started = true;
    data::registerDataClasses();
    relations::registerRelationClasses();
    forms::registerBaseFormClasses();
    screens::registerScreenClasses();
    return true;
}

} // namespace qz::module
