#include "sqlservice/PendingKeys.h"

#include <algorithm>

namespace qz::data {

void PendingKeys::recordInsert(const QString& key) {
    if (key.isEmpty() || m_inserted.contains(key))
        return;
    m_deleted.removeAll(key);
    std::erase_if(m_modified, [&](const ModifiedKey& entry) { return entry.key == key; });
    m_inserted.append(key);
}

TModifyFields* PendingKeys::recordEdit(const QString& key) {
    if (key.isEmpty() || m_inserted.contains(key))
        return nullptr;
    if (ModifiedKey* entry = findModified(key)) {
        if (!entry->fields)
            entry->fields = std::make_unique<TModifyFields>();
        return entry->fields.get();
    }
    m_deleted.removeAll(key);
    m_modified.push_back({key, std::make_unique<TModifyFields>()});
    return m_modified.back().fields.get();
}

void PendingKeys::recordDelete(const QString& key) {
    if (key.isEmpty())
        return;
    if (m_inserted.removeAll(key) > 0)
        return;
    std::erase_if(m_modified, [&](const ModifiedKey& entry) { return entry.key == key; });
    if (!m_deleted.contains(key))
        m_deleted.append(key);
}

ModifiedKey* PendingKeys::findModified(const QString& key) {
    const auto found = std::ranges::find(m_modified, key, &ModifiedKey::key);
    return found == m_modified.end() ? nullptr : &*found;
}

void PendingKeys::clear() {
    m_deleted.clear();
    m_inserted.clear();
    m_modified.clear();
}

bool PendingKeys::hasPending() const {
    return !m_deleted.isEmpty() || !m_inserted.isEmpty() || !m_modified.empty();
}

} // namespace qz::data
