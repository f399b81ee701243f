#pragma once

namespace qz::data {
class TRegisteredClasses;
}

namespace qz::relations {

// Registers TgwxRelation, TgwxCustomRelationGroup and TgwxRelationGroup for form files and fills
// the relation type registry ("Single", "MasterDetail", "MasterDetailGrid", "Move"). The
// module's start-up calls it before the first form file is read; calling it again changes
// nothing.
void registerRelationClasses();

// The relation types, found by class name when a relation's ARelationTypeClassName is set.
data::TRegisteredClasses& relationTypeRegistry();

} // namespace qz::relations
