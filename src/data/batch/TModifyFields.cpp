/*
 * Keeps a per-field change record for a dataset row. SnapshotNames sets up one entry per column,
 * SnapshotValues copies the current row's values as originals, and MarkChanges compares a
 * snapshot's originals with the current values in text form. Flags are only ever set, so a record
 * gathers changes over several posts until Clear or SnapshotNames empties it.
 */
#include "data/batch/TModifyFields.h"

#include "platform/db/RowCache.h"
#include "platform/db/ValueConversion.h"

#include <algorithm>

namespace qz::data {

namespace {

// A value as text, the way change detection compares values.
QString textOf(const QVariant& value) {
    // A null value and an empty string both give empty text, so changing one into the other is not
    // a change.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return db::canonicalDateTimeText(value.toDateTime());
    // Byte arrays compare as lower-case hex, so the single byte 0x0A becomes "0a".
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex());
    return value.toString();
}

} // namespace

void TModifyFields::SnapshotNames(const db::RowCache& fields) {
    m_entries.clear();
    m_entries.reserve(fields.columnCount());
    for (int column = 0; column < fields.columnCount(); ++column)
        m_entries.append(TModifyField{fields.column(column).name, false, {}});
}

void TModifyFields::SnapshotValues(const db::RowCache& fields) {
    if (!fields.hasCurrent())
        return;
    // Using the smaller count skips fields beyond the record and entries beyond the fields instead
    // of indexing out of range.
    const int count = std::min(int(m_entries.size()), fields.columnCount());
    for (int column = 0; column < count; ++column)
        m_entries[column].original = fields.value(column);
}

void TModifyFields::MarkChanges(const TModifyFields& snapshot, const db::RowCache& fields) {
    if (!fields.hasCurrent())
        return;
    const int count = std::min(int(m_entries.size()), fields.columnCount());
    for (int column = 0; column < count; ++column) {
        TModifyField& entry = m_entries[column];
        // Once marked, an entry stays marked.
        if (entry.changed)
            continue;
        const QVariant original =
            column < snapshot.m_entries.size() ? snapshot.m_entries[column].original : QVariant();
        entry.changed = textOf(original) != textOf(fields.value(column));
    }
}

bool TModifyFields::HasChanges() const {
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const TModifyField& entry) { return entry.changed; });
}

QStringList TModifyFields::unchangedNames() const {
    QStringList names;
    for (const TModifyField& entry : m_entries) {
        if (!entry.changed)
            names.append(entry.name);
    }
    return names;
}

} // namespace qz::data
