#pragma once

#include "controls/grid/TgwxGridDBTableView.h"

namespace qz::controls {

class TgwxGridBands;

// The data-aware banded table view: the data-aware table view, its rows, current record and
// data-state reactions included, with its columns in bands as the plain banded view has them.
class TgwxGridDBBandedTableView : public TgwxGridDBTableView {
    Q_OBJECT
    Q_PROPERTY(QObject* Bands READ bandsObject)

public:
    Q_INVOKABLE explicit TgwxGridDBBandedTableView(QObject* owner = nullptr);

    QString styleSheetName() const override { return QStringLiteral("BandedTableView"); }
    TgwxGridBands* bands() const override { return m_bands; }
    QObject* bandsObject() const;
    // IComponentContainer: the bands and columns written inside the view.
    bool adoptComponent(QObject* component) override;

protected:
    GridTableSite* createSite(GridDataModel* model, QWidget* parent) override;
    void columnLookApplied() override;

private:
    TgwxGridBands* m_bands;
};

} // namespace qz::controls
