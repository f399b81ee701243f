/*
 * Finds the TgwxDataSet behind a data source, giving null when no dataset is set or it is of
 * another kind.
 */
#include "data/datasource/TDataSource.h"

#include "data/dataset/TgwxDataSet.h"

namespace qz::data {

TDataSource::TDataSource(QObject* owner)
    : vcl::TComponent(owner) {}

TgwxDataSet* TDataSource::gwxDataSet() const {
    return qobject_cast<TgwxDataSet*>(m_dataSet.data());
}

TgwxDataSet* dataSetOf(const QObject* source) {
    // Any object that is not a TDataSource yields null.
    const auto* dataSource = qobject_cast<const TDataSource*>(source);
    return dataSource ? dataSource->gwxDataSet() : nullptr;
}

} // namespace qz::data
