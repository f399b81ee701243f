#pragma once

#include <QMetaType>
#include <QVariant>

namespace qz::db {

class RowCache;

// One field of a row cache: the column's description and its value in the current row. A small
// handle, valid as long as the cache it came from stays where it is (moving the cache leaves the
// handle dangling).
class Field {
public:
    Field(RowCache& cache, int column);

    int index() const { return m_column; }
    const RowCache* cache() const { return m_cache; }
    const QString& name() const;
    char typeLetter() const;
    QMetaType type() const;
    int tag() const;
    void setTag(int tag);
    // Required for the editors and the required check: tag RequiredTag.
    bool isRequired() const;
    // False for computed columns and columns the table does not let a statement write.
    bool canModify() const;
    bool isNullable() const;

    // The value in the current row; null without a current row.
    const QVariant& value() const;
    // The value as read or last accepted; null in an inserted row.
    const QVariant& oldValue() const;
    bool isNull() const;
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

private:
    RowCache* m_cache;
    int m_column;
};

} // namespace qz::db
