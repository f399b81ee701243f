#pragma once

#include "data/datasource/TDataSource.h"
#include "relations/types/TgwxRelationType.h"

#include <QStringList>
#include <optional>

namespace qz::relations {

// A master and its detail, linked by the first line of LinkFields, "master field=detail field":
// the detail shows the rows of the master's current row, a new detail row takes the master's
// key, and saves, deletes and cancels of the master cascade to the detail.
class TgwxRelationTypeMasterDetail : public TgwxRelationType {
    Q_OBJECT
    Q_PROPERTY(qz::data::TDataSource* MasterDataSource READ mainSource WRITE setMainSource)
    Q_PROPERTY(qz::data::TDataSource* DetailDataSource READ secondSource WRITE setSecondSource)
    Q_PROPERTY(QStringList LinkFields READ linkFields WRITE setLinkFields)

public:
    Q_INVOKABLE explicit TgwxRelationTypeMasterDetail(QObject* owner);

    QStringList linkFields() const { return m_linkFields; }
    void setLinkFields(const QStringList& lines);
    // "uGUID" unless the first line names another.
    QString masterField() const;
    // "u" + the master's table + "GUID" unless the first line names another.
    QString detailField() const;

    bool IsValid() const override;
    void DoMessage(TgwxMessage& message) override;
    QString GetDetailFilter(const data::TgwxDataSet* dataSet) const override;
    QString GetDeleteQuestion(const data::TgwxDataSet* dataSet) const override;
    TgwxMessage GetStateMessage(const QObject* sender, const QObject* target,
                                quint32 number) const override;

protected:
    // The state message for the detail after a cancel, save or browse: whether it has rows to
    // show, and whether its master has one to attach them to.
    quint32 detailState() const;

private:
    void computeLinkFields() const;

    QStringList m_linkFields;
    mutable std::optional<QString> m_masterField;
    mutable std::optional<QString> m_detailField;
};

} // namespace qz::relations
