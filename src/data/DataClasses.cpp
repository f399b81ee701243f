#include "DataClasses.h"

#include "dataset/TgwxDataSet.h"
#include "rtti/ClassRegistry.h"

namespace qz::data {

void registerDataClasses() {
    rtti::registerClass<TgwxDataSet>();
}

} // namespace qz::data
