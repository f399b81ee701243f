/*
 * Records which rows were inserted, edited or deleted since the last save, in three lists, plus a
 * hash from each key to the lists that hold it, so that recording needs no linear search. Every
 * recording first rebuilds that hash if a list was handed out for change. A second hash gives each
 * modified key's position in the vector; removals shift positions, so it is only marked stale and
 * rebuilt when a lookup needs it. Copies duplicate the change records and rebuild both hashes on
 * first use.
 */
#include "data/sqlservice/PendingKeys.h"

#include <algorithm>

namespace qz::data {

PendingKeys::PendingKeys(const PendingKeys& other)
    : m_deleted(other.m_deleted)
    , m_inserted(other.m_inserted)
    , m_indexValid(false) {
    // Each change record is copied into a new one, since the entries own theirs; the key hashes
    // are not copied, and clearing m_indexValid rebuilds them on the next recording.
    m_modified.reserve(other.m_modified.size());
    for (const ModifiedKey& entry : other.m_modified) {
        auto fields = entry.fields ? std::make_unique<TModifyFields>(*entry.fields) : nullptr;
        m_modified.push_back({entry.key, std::move(fields)});
    }
}

PendingKeys& PendingKeys::operator=(const PendingKeys& other) {
    if (this != &other)
        *this = PendingKeys(other);
    return *this;
}

void PendingKeys::recordInsert(const QString& key) {
    // Rebuilds the key hash first, because a handler may have edited the lists since the last
    // recording.
    ensureIndex();
    if (key.isEmpty() || isIn(Inserted, key))
        return;
    // A key that was deleted or edited and is then inserted leaves those lists, keeping each key
    // in one list.
    removeFrom(Deleted, key);
    removeFrom(Modified, key);
    m_inserted.append(key);
    m_where[key] |= Inserted;
}

TModifyFields* PendingKeys::recordEdit(const QString& key) {
    ensureIndex();
    if (key.isEmpty() || isIn(Inserted, key))
        return nullptr;
    if (ModifiedKey* entry = findModified(key)) {
        if (!entry->fields)
            entry->fields = std::make_unique<TModifyFields>();
        return entry->fields.get();
    }
    removeFrom(Deleted, key);
    // The position is the vector's size before the push: with 3 entries the new key gets 3. A
    // stale position hash is left to be rebuilt.
    if (m_modifiedAtValid)
        m_modifiedAt.insert(key, m_modified.size());
    m_where[key] |= Modified;
    m_modified.push_back({key, std::make_unique<TModifyFields>()});
    return m_modified.back().fields.get();
}

void PendingKeys::recordDelete(const QString& key) {
    ensureIndex();
    if (key.isEmpty())
        return;
    if (isIn(Inserted, key)) {
        removeFrom(Inserted, key);
        return;
    }
    removeFrom(Modified, key);
    if (isIn(Deleted, key))
        return;
    m_deleted.append(key);
    m_where[key] |= Deleted;
}

ModifiedKey* PendingKeys::findModified(const QString& key) {
    ensureIndex();
    if (!isIn(Modified, key))
        return nullptr;
    if (!m_modifiedAtValid)
        indexModified();
    const auto found = m_modifiedAt.constFind(key);
    return found == m_modifiedAt.cend() ? nullptr : &m_modified[*found];
}

void PendingKeys::clear() {
    m_deleted.clear();
    m_inserted.clear();
    m_modified.clear();
    m_where.clear();
    m_modifiedAt.clear();
    // Empty lists and empty hashes agree, so nothing needs rebuilding.
    m_indexValid = true;
    m_modifiedAtValid = true;
}

bool PendingKeys::hasPending() const {
    return !m_deleted.isEmpty() || !m_inserted.isEmpty() || !m_modified.empty();
}

// Lists edited from outside may hold a key twice or in two lists; the first entry of the
// modified list wins for lookups, as a linear search would.
void PendingKeys::ensureIndex() {
    if (m_indexValid)
        return;
    m_where.clear();
    for (const QString& key : std::as_const(m_deleted))
        m_where[key] |= Deleted;
    for (const QString& key : std::as_const(m_inserted))
        m_where[key] |= Inserted;
    for (const ModifiedKey& entry : m_modified)
        m_where[entry.key] |= Modified;
    indexModified();
    m_indexValid = true;
}

void PendingKeys::indexModified() {
    m_modifiedAtValid = true;
    m_modifiedAt.clear();
    // The contains check keeps the first position of a key that appears twice.
    for (size_t i = 0; i < m_modified.size(); ++i)
        if (!m_modifiedAt.contains(m_modified[i].key))
            m_modifiedAt.insert(m_modified[i].key, i);
}

bool PendingKeys::isIn(List list, const QString& key) const {
    return (m_where.value(key) & list) != 0;
}

void PendingKeys::removeFrom(List list, const QString& key) {
    if (!isIn(list, key))
        return;
    switch (list) {
    case Deleted:
        // Removes every copy of the key, including duplicates left by outside edits.
        m_deleted.removeAll(key);
        break;
    case Inserted:
        m_inserted.removeAll(key);
        break;
    case Modified:
        std::erase_if(m_modified, [&](const ModifiedKey& entry) { return entry.key == key; });
        // Erasing shifts the later entries, so their stored positions are stale.
        m_modifiedAtValid = false;
        break;
    }
    // Clears only this list's bit (Modified is 4, so the mask is 0xFB), and drops the key once no
    // list holds it.
    if ((m_where[key] &= quint8(~list)) == 0)
        m_where.remove(key);
}

} // namespace qz::data
