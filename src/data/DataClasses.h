#pragma once

namespace qz::data {

// Registers the classes of this module that form files create by class name (TgwxDataSet,
// TgwxDataCenter, TDataSource) with the class registry. The module's start-up calls it before the
// first form file is read; calling it again changes nothing.
void registerDataClasses();

} // namespace qz::data
