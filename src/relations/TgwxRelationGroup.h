#pragma once

#include "relations/TgwxCustomRelationGroup.h"

namespace qz::relations {

// The relation group that form files declare.
class TgwxRelationGroup : public TgwxCustomRelationGroup {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxRelationGroup(QObject* owner = nullptr)
        : TgwxCustomRelationGroup(owner) {}
};

} // namespace qz::relations
