#pragma once

#include "batch/TModifyFields.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace qz::data {

// A modified row's key and its change record, which the entry owns; the record may be missing,
// which counts as every field changed.
struct ModifiedKey {
    QString key;
    std::unique_ptr<TModifyFields> fields;
};
using ModifiedKeyList = std::vector<ModifiedKey>;

// The keys of the rows inserted, modified and deleted since the last save. No list holds a key
// twice and a key is in at most one list. Empty keys are never recorded.
class PendingKeys {
public:
    QStringList& deleted() { return m_deleted; }
    QStringList& inserted() { return m_inserted; }
    ModifiedKeyList& modified() { return m_modified; }
    const QStringList& deleted() const { return m_deleted; }
    const QStringList& inserted() const { return m_inserted; }
    const ModifiedKeyList& modified() const { return m_modified; }

    // An inserted row: its key goes to the inserted list.
    void recordInsert(const QString& key);
    // The change record of an edited row, created empty when missing; none for an inserted row
    // (its INSERT carries the edit) or an empty key.
    TModifyFields* recordEdit(const QString& key);
    // A deleted row: an inserted one only leaves the inserted list (it never reached the
    // database); any other leaves the modified list and joins the deleted list.
    void recordDelete(const QString& key);

    // The entry of a key, or null.
    ModifiedKey* findModified(const QString& key);

    void clear();
    bool hasPending() const;

private:
    QStringList m_deleted;
    QStringList m_inserted;
    ModifiedKeyList m_modified;
};

} // namespace qz::data
