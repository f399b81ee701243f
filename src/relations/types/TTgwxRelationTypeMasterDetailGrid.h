#pragma once

#include "relations/types/TgwxRelationTypeMasterDetail.h"

namespace qz::relations {

// A master with a detail edited in a grid in batch: the grid enters batch editing when the master
// starts editing and leaves it when the master saves or cancels; the grid's own state changes
// are not relayed to the other datasets.
class TTgwxRelationTypeMasterDetailGrid : public TgwxRelationTypeMasterDetail {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTgwxRelationTypeMasterDetailGrid(QObject* owner);

    TgwxMessage GetStateMessage(const QObject* sender, const QObject* target,
                                quint32 number) const override;
    bool IsRelayExempt(const QObject* dataSource) const override;
};

} // namespace qz::relations
