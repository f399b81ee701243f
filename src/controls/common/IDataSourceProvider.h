#pragma once

class QObject;

namespace qz::controls {

// A container that hands its data source to the data-aware controls placed directly on it that
// have none of their own (a data panel, a tab sheet).
class IDataSourceProvider {
public:
    virtual ~IDataSourceProvider() = default;
    // The data source handed over; null when the container has none.
    virtual QObject* providedDataSource() const = 0;

protected:
    IDataSourceProvider() = default;
    IDataSourceProvider(const IDataSourceProvider&) = default;
    IDataSourceProvider& operator=(const IDataSourceProvider&) = default;
};

} // namespace qz::controls
