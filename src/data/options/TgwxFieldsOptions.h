#pragma once

#include "data/options/TgwxFieldNames.h"
#include "data/options/TgwxOptions.h"

#include <QStringList>
#include <optional>

namespace qz::data {

class TgwxSQLOptions;

// The field configuration of a dataset; every list holds one field name a line. Reading
// NotNullFields outside a designer and outside loading adds, once per open, the NOT NULL columns
// of the SQL options' table (names not yet listed, compared without case, at the end) and then
// tags every field of the owner listed there with `requiredTag`. The owner calls
// resetNotNullMerge() when it opens.
class TgwxFieldsOptions : public TgwxOptions {
    Q_OBJECT
    Q_PROPERTY(QStringList UpdateFields READ updateFields WRITE setUpdateFields)
    Q_PROPERTY(QStringList NotNullFields READ notNullFields WRITE setNotNullFields)
    Q_PROPERTY(QStringList CanNullFields READ canNullFields WRITE setCanNullFields)
    Q_PROPERTY(QStringList NotCopyFields READ notCopyFields WRITE setNotCopyFields)
    Q_PROPERTY(qz::data::TgwxFieldNames* FieldNames READ fieldNames CONSTANT)

public:
    // The field tag that marks a field as required.
    static constexpr int requiredTag = 2;

    // `sqlOptions` (a sibling under the same owner) names the table whose schema is merged.
    TgwxFieldsOptions(IOptionsOwner& owner, TgwxSQLOptions& sqlOptions, QObject* parent);

    // The columns statements write; empty means every writable column of the table.
    QStringList updateFields() const { return m_updateFields; }
    void setUpdateFields(const QStringList& names) { m_updateFields = names; }
    QStringList notNullFields();
    void setNotNullFields(const QStringList& names) { m_notNullFields = names; }
    // Exempt from the required check even when listed as not null.
    QStringList canNullFields() const { return m_canNullFields; }
    void setCanNullFields(const QStringList& names) { m_canNullFields = names; }
    // Not carried over when a record is copied; "uGUID" by default.
    QStringList notCopyFields() const { return m_notCopyFields; }
    void setNotCopyFields(const QStringList& names) { m_notCopyFields = names; }
    TgwxFieldNames* fieldNames() const { return m_fieldNames; }

    void resetNotNullMerge() { m_notNullMerged = false; }
    // The key field's name when the owner has a field of that name.
    std::optional<QString> findKeyField() const;

private:
    void mergeNotNullColumns();

    TgwxSQLOptions* m_sqlOptions;
    TgwxFieldNames* m_fieldNames; // child of this
    QStringList m_updateFields;
    QStringList m_notNullFields;
    QStringList m_canNullFields;
    QStringList m_notCopyFields;
    bool m_notNullMerged = false;
};

} // namespace qz::data
