#pragma once

#include <QStringList>

namespace qz::data {

// What the option objects of a dataset need from the dataset that owns them: its loading and
// design state, a few operations on it, its fields and a schema query. The dataset implements it.
class IOptionsOwner {
public:
    virtual ~IOptionsOwner() = default;

    // The dataset's form file is being read.
    virtual bool isLoading() const = 0;
    // The dataset is edited in a designer rather than run.
    virtual bool isDesigning() const = 0;
    // Closes the dataset because its SELECT changed. The options do not call it while loading.
    virtual void closeForNewSql() = 0;
    // Makes `text` the statement the dataset opens with.
    virtual void setCommandText(const QString& text) = 0;
    virtual bool hasField(const QString& name) const = 0;
    // The names of the dataset's fields in field order.
    virtual QStringList fieldNames() const = 0;
    // The columns of `table` that the schema declares NOT NULL, in schema order.
    virtual QStringList notNullColumns(const QString& table) const = 0;
    virtual void setFieldTag(const QString& name, int tag) = 0;
    // An option the statements are generated from changed: generated statements are stale.
    virtual void optionsChanged() = 0;

protected:
    IOptionsOwner() = default;
    IOptionsOwner(const IOptionsOwner&) = default;
    IOptionsOwner& operator=(const IOptionsOwner&) = default;
};

} // namespace qz::data
