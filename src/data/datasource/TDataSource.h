#pragma once

#include "platform/vcl/TComponent.h"

#include <QPointer>

namespace qz::data {

class TgwxDataSet;

// The link between a dataset and what shows or relates it: controls and relations name the data
// source, never the dataset itself. A dataset of another kind may stand behind it; framework code
// that needs a TgwxDataSet asks gwxDataSet(), which is null then.
class TDataSource : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSet READ dataSet WRITE setDataSet)

public:
    Q_INVOKABLE explicit TDataSource(QObject* owner = nullptr);

    QObject* dataSet() const { return m_dataSet; }
    void setDataSet(QObject* dataSet) { m_dataSet = dataSet; }
    TgwxDataSet* gwxDataSet() const;

private:
    QPointer<QObject> m_dataSet;
};

// The TgwxDataSet behind `source` (a TDataSource), or null.
TgwxDataSet* dataSetOf(const QObject* source);

} // namespace qz::data
