#include "RelationClasses.h"

#include "TgwxRelation.h"
#include "TgwxRelationGroup.h"
#include "messages/TRegisteredClasses.h"
#include "rtti/ClassRegistry.h"
#include "types/TTgwxRelationTypeMasterDetailGrid.h"
#include "types/TgwxRelationTypeMasterDetail.h"
#include "types/TgwxRelationTypeMove.h"
#include "types/TgwxRelationTypeSingle.h"

namespace qz::relations {

data::TRegisteredClasses& relationTypeRegistry() {
    static data::TRegisteredClasses registry(false);
    return registry;
}

void registerRelationClasses() {
    rtti::registerClass<TgwxRelation>();
    rtti::registerClass<TgwxCustomRelationGroup>();
    rtti::registerClass<TgwxRelationGroup>();
    data::TRegisteredClasses& types = relationTypeRegistry();
    types.Register(&TgwxRelationTypeSingle::staticMetaObject, QStringLiteral("Single"));
    types.Register(&TgwxRelationTypeMasterDetail::staticMetaObject, QStringLiteral("MasterDetail"));
    types.Register(&TTgwxRelationTypeMasterDetailGrid::staticMetaObject,
                   QStringLiteral("MasterDetailGrid"));
    types.Register(&TgwxRelationTypeMove::staticMetaObject, QStringLiteral("Move"));
}

} // namespace qz::relations
