#pragma once

#include "controls/grid/TgwxGridTableView.h"

namespace qz::controls {

class TgwxGridBands;

// The plain banded table view: a plain table view whose columns sit in bands (Bands, written
// inside the view in form files; each column's Position names its band and line).
class TgwxGridBandedTableView : public TgwxGridTableView {
    Q_OBJECT
    Q_PROPERTY(QObject* Bands READ bandsObject)

public:
    Q_INVOKABLE explicit TgwxGridBandedTableView(QObject* owner = nullptr);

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
