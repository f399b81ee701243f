#pragma once

#include "data/datasource/TDataSource.h"
#include "relations/types/TgwxRelationType.h"

#include <QStringList>

namespace qz::relations {

// Rows copied between two datasets: appending to the destination copies the source's current
// row; with Back, deleting from the destination puts the row back into the source. Nothing
// cascades through it.
class TgwxRelationTypeMove : public TgwxRelationType {
    Q_OBJECT
    Q_PROPERTY(qz::data::TDataSource* SourceDataSource READ mainSource WRITE setMainSource)
    Q_PROPERTY(qz::data::TDataSource* DestDataSource READ secondSource WRITE setSecondSource)
    Q_PROPERTY(QStringList FieldsMap MEMBER FieldsMap)
    Q_PROPERTY(bool Back MEMBER Back)

public:
    Q_INVOKABLE explicit TgwxRelationTypeMove(QObject* owner);

    // Lines "destination field=source field".
    QStringList FieldsMap;
    bool Back = false;
    // The source field for a destination field: its line's, or the same name.
    QString sourceFieldFor(const QString& destField) const;

    bool AcceptsCommand(quint32 number) const override;
    bool IsValid() const override;
    void DoMessage(TgwxMessage& message) override;

private:
    void copyToDestination(data::TgwxDataSet& source, data::TgwxDataSet& dest) const;
    void putBack(data::TgwxDataSet& source, data::TgwxDataSet& dest) const;
};

} // namespace qz::relations
