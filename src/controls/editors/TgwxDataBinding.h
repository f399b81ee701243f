#pragma once

#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Field.h"

#include <QObject>
#include <QPointer>
#include <optional>

namespace qz::controls {

// An editor's link to one field: the data source and the field name that form files set as
// DataBinding.DataSource and DataBinding.DataField. It follows the dataset behind the source and
// says when the row or the field's value changed.
class TgwxDataBinding : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ dataSource WRITE setDataSource)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)

public:
    explicit TgwxDataBinding(QObject* editor);

    QObject* dataSource() const { return m_source; }
    void setDataSource(QObject* source);
    const QString& dataField() const { return m_field; }
    void setDataField(const QString& field);

    // The dataset behind the data source, when it is a framework dataset.
    data::TgwxDataSet* dataSet() const;
    // The field in the current row; none when the dataset is closed or lacks it.
    std::optional<db::Field> field() const;
    QVariant value() const;
    // Whether the field can be changed now: an open, writable dataset and a writable column.
    bool canModify() const;
    // Writes the value, putting the dataset into edit first. False, and nothing written, when the
    // dataset refused.
    bool write(const QVariant& value);
    bool isWriting() const { return m_writing; }
    // Follows the dataset now behind the data source (one set after the binding, too).
    void follow();

Q_SIGNALS:
    // The row or this field's value changed: the editor shows the value again.
    void valueChanged();

private:
    QPointer<QObject> m_source;
    QPointer<data::TgwxDataSet> m_followed;
    QString m_field;
    bool m_writing = false;
};

} // namespace qz::controls
