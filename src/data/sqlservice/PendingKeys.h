#pragma once

#include "data/batch/TModifyFields.h"

#include <QHash>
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
//
// The lists are handed out for change (to event handlers, which may edit them freely), so the
// index that makes recording constant-time is rebuilt after any such hand-out, on the next
// recording.
class PendingKeys {
public:
    PendingKeys() = default;
    PendingKeys(const PendingKeys& other);
    PendingKeys& operator=(const PendingKeys& other);
    PendingKeys(PendingKeys&&) noexcept = default;
    PendingKeys& operator=(PendingKeys&&) noexcept = default;

    QStringList& deleted() { return touched(m_deleted); }
    QStringList& inserted() { return touched(m_inserted); }
    ModifiedKeyList& modified() { return touched(m_modified); }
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
    // Bits of the lists that hold a key: one normally, several only after outside edits.
    enum List : quint8 { Deleted = 1, Inserted = 2, Modified = 4 };

    template <typename T> T& touched(T& list) {
        m_indexValid = false;
        return list;
    }
    void ensureIndex();
    void indexModified();
    bool isIn(List list, const QString& key) const;
    void removeFrom(List list, const QString& key);

    QStringList m_deleted;
    QStringList m_inserted;
    ModifiedKeyList m_modified;
    // The lists that hold each key; the modified list's entries by position.
    QHash<QString, quint8> m_where;
    QHash<QString, size_t> m_modifiedAt;
    bool m_indexValid = true;
    bool m_modifiedAtValid = true;
};

} // namespace qz::data
