#pragma once

#include "controls/grid/TgwxGridDBTableView.h"

namespace qz::controls {

// The data-aware card view: a card per record of the dataset, the current card kept with the
// current record both ways, and the data-aware table view's data-state reactions, except that
// required columns are not marked (cards have no column headers). Cards are not grouped and keep
// no saved layout.
class TgwxGridDBCardView : public TgwxGridDBTableView {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxGridDBCardView(QObject* owner = nullptr);

    QString styleSheetName() const override { return QStringLiteral("CardView"); }
    LayoutStore layoutStore() const override { return LayoutStore::None; }
    void windowProc(messages::TgwxMessage& message) override;
    // Batch templates belong to table views.
    bool offersBatchModify() const override { return false; }
    bool selectBatchTemplate() override { return false; }
    void applyBatchTemplate() override {}

protected:
    GridTableSite* createSite(GridDataModel* model, QWidget* parent) override;
    void columnLookApplied() override;
    bool groupsRows() const override { return false; }
};

} // namespace qz::controls
