/*
 * Keeps the relation type registry as a function-local static created on first use, and registers
 * the three relation component classes with the class registry and the four relation type classes
 * in the type registry under their short names.
 */
#include "relations/RelationClasses.h"

#include "data/messages/TRegisteredClasses.h"
#include "platform/rtti/ClassRegistry.h"
#include "relations/TgwxRelation.h"
#include "relations/TgwxRelationGroup.h"
#include "relations/types/TTgwxRelationTypeMasterDetailGrid.h"
#include "relations/types/TgwxRelationTypeMasterDetail.h"
#include "relations/types/TgwxRelationTypeMove.h"
#include "relations/types/TgwxRelationTypeSingle.h"

namespace qz::relations {

data::TRegisteredClasses& relationTypeRegistry() {
    // Relation types are classes of the form files too.
    static data::TRegisteredClasses registry(true);
    return registry;
}

void registerRelationClasses() {
    rtti::registerClass<TgwxRelation>();
    rtti::registerClass<TgwxCustomRelationGroup>();
    rtti::registerClass<TgwxRelationGroup>();
    // TgwxRelation::setRelationTypeClassName looks classes up in this registry, so only a type
    // registered here can be chosen through a form file's ARelationTypeClassName.
    data::TRegisteredClasses& types = relationTypeRegistry();
    types.Register(&TgwxRelationTypeSingle::staticMetaObject, QStringLiteral("Single"));
    types.Register(&TgwxRelationTypeMasterDetail::staticMetaObject, QStringLiteral("MasterDetail"));
    types.Register(&TTgwxRelationTypeMasterDetailGrid::staticMetaObject,
                   QStringLiteral("MasterDetailGrid"));
    types.Register(&TgwxRelationTypeMove::staticMetaObject, QStringLiteral("Move"));
}

} // namespace qz::relations
