#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace qz::db {
class RowCache;
}

namespace qz::data {

// One field of a change record: its name, whether it changed, its value when editing began.
struct TModifyField {
    QString name;
    bool changed = false;
    QVariant original;
};

// The change record of a row: one entry per field of the dataset, in field order. The snapshot
// taken when editing begins holds the original values; the record of a modified row collects
// the changed flags of all its posts since the last save, which then decide the SET list of its
// UPDATE. Positions pair entries with fields, as the fields keep their order while a dataset is
// open.
class TModifyFields {
public:
    // Empties the record, then adds one unchanged entry per field of `fields`, named after it.
    void SnapshotNames(const db::RowCache& fields);
    // Every entry takes the current value of the field at its position as its original value;
    // nothing happens without a current row.
    void SnapshotValues(const db::RowCache& fields);
    // Marks every entry not yet marked whose original value in `snapshot` at the same position,
    // as text, differs (with case) from the current value of the field, as text.
    void MarkChanges(const TModifyFields& snapshot, const db::RowCache& fields);
    bool HasChanges() const;
    void Clear() { m_entries.clear(); }

    const QList<TModifyField>& entries() const { return m_entries; }
    // The names of the entries not marked changed.
    QStringList unchangedNames() const;

private:
    QList<TModifyField> m_entries;
};

// Whether a row's record asks for an UPDATE: a missing record counts as changed.
inline bool hasChanges(const TModifyFields* record) {
    return !record || record->HasChanges();
}

} // namespace qz::data
