#pragma once

#include "data/datasource/TDataSource.h"
#include "relations/types/TgwxRelationType.h"

namespace qz::relations {

// One dataset on its own: it opens with the others and its controls follow the other datasets'
// states.
class TgwxRelationTypeSingle : public TgwxRelationType {
    Q_OBJECT
    Q_PROPERTY(qz::data::TDataSource* DataSource READ mainSource WRITE setMainSource)

public:
    Q_INVOKABLE explicit TgwxRelationTypeSingle(QObject* owner);

    bool IsValid() const override;
    QString GetDeleteQuestion(const data::TgwxDataSet* dataSet) const override;
    TgwxMessage GetStateMessage(const QObject* sender, const QObject* target,
                                quint32 number) const override;
};

} // namespace qz::relations
