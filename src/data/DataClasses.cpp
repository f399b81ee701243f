/*
 * Registers the dataset, data center and data source classes with the class registry, so that form
 * files can create them by name.
 */
#include "data/DataClasses.h"

#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "platform/rtti/ClassRegistry.h"

namespace qz::data {

void registerDataClasses() {
    rtti::registerClass<TgwxDataSet>();
    rtti::registerClass<TgwxDataCenter>();
    rtti::registerClass<TDataSource>();
}

} // namespace qz::data
