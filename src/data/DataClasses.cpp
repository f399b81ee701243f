#include "DataClasses.h"

#include "datacenter/TgwxDataCenter.h"
#include "dataset/TgwxDataSet.h"
#include "datasource/TDataSource.h"
#include "rtti/ClassRegistry.h"

namespace qz::data {

void registerDataClasses() {
    rtti::registerClass<TgwxDataSet>();
    rtti::registerClass<TgwxDataCenter>();
    rtti::registerClass<TDataSource>();
}

} // namespace qz::data
