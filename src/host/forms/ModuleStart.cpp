/*
 * Performs the module's class registrations once; the first call returns true, and later calls
 * return false and register nothing.
 */
#include "ModuleStart.h"

#include "BaseFormClasses.h"
#include "DataClasses.h"
#include "RelationClasses.h"

namespace qz::host {

bool startModule() {
    static bool started = false;
    if (started)
        return false;
    started = true;
    data::registerDataClasses();
    relations::registerRelationClasses();
    registerBaseFormClasses();
    return true;
}

} // namespace qz::host
