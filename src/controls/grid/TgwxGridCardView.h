#pragma once

#include "controls/grid/TgwxGridTableView.h"

namespace qz::controls {

// The plain card view: the rows a plain table view holds, each shown as a card of its visible
// columns. Cards are not grouped and keep no saved layout.
class TgwxGridCardView : public TgwxGridTableView {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxGridCardView(QObject* owner = nullptr);

    QString styleSheetName() const override { return QStringLiteral("CardView"); }
    LayoutStore layoutStore() const override { return LayoutStore::None; }

protected:
    GridTableSite* createSite(GridDataModel* model, QWidget* parent) override;
    void columnLookApplied() override;
    bool groupsRows() const override { return false; }
};

} // namespace qz::controls
