/*
 * Holds a dataset's field lists and merges the schema's NOT NULL columns into the required list on
 * the first read after each open, then tags the owner's matching fields. It reads the table name
 * from the sibling SQL options and the key field name from its own child TgwxFieldNames.
 */
#include "data/options/TgwxFieldsOptions.h"

#include "data/options/TgwxSQLOptions.h"

namespace qz::data {

TgwxFieldsOptions::TgwxFieldsOptions(IOptionsOwner& owner, TgwxSQLOptions& sqlOptions,
                                     QObject* parent)
    : TgwxOptions(owner, parent)
    , m_sqlOptions(&sqlOptions)
    , m_fieldNames(new TgwxFieldNames(owner, this))
    , m_notCopyFields{QStringLiteral("uGUID")} {}

QStringList TgwxFieldsOptions::notNullFields() {
    // While designing or loading, the stored list comes back unmerged and the merge waits for a
    // later read.
    if (!owner().isDesigning() && !owner().isLoading() && !m_notNullMerged)
        mergeNotNullColumns();
    return m_notNullFields;
}

void TgwxFieldsOptions::mergeNotNullColumns() {
    const QString table = m_sqlOptions->tableName();
    if (!table.trimmed().isEmpty()) {
        for (const QString& column : owner().notNullColumns(table)) {
            if (!m_notNullFields.contains(column, Qt::CaseInsensitive))
                m_notNullFields.append(column);
        }
    }
    // Tags every owner field the list names, including names set by hand; for example a listed
    // "ID" tags field "id".
    for (const QString& field : owner().fieldNames()) {
        if (m_notNullFields.contains(field, Qt::CaseInsensitive))
            owner().setFieldTag(field, requiredTag);
    }
    // Set even when the table name is blank, so the merge is not tried again until
    // resetNotNullMerge().
    m_notNullMerged = true;
}

std::optional<QString> TgwxFieldsOptions::findKeyField() const {
    // Reading the name may store the default uGUID in the child, although this method is const.
    const QString key = m_fieldNames->guidFieldName();
    if (owner().hasField(key))
        return key;
    return std::nullopt;
}

} // namespace qz::data
