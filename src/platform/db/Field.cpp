/*
 * Each accessor goes to the row cache by column index on every call. A Field therefore holds no
 * data of its own and always shows the cache's column description and its current row as they are
 * at that moment.
 */
#include "platform/db/Field.h"

#include "platform/db/RowCache.h"

namespace qz::db {

Field::Field(RowCache& cache, int column)
    : m_cache(&cache)
    , m_column(column) {}

const QString& Field::name() const {
    return m_cache->column(m_column).name;
}

char Field::typeLetter() const {
    return m_cache->column(m_column).typeLetter;
}

QMetaType Field::type() const {
    return m_cache->column(m_column).type;
}

int Field::tag() const {
    return m_cache->column(m_column).tag;
}

void Field::setTag(int tag) {
    m_cache->setTag(m_column, tag);
}

// Required is not a separate flag. It is the column's tag equalling RequiredTag, so a setTag call
// with any other value clears it.
bool Field::isRequired() const {
    return tag() == RequiredTag;
}

bool Field::canModify() const {
    return m_cache->column(m_column).canModify;
}

bool Field::isNullable() const {
    return m_cache->column(m_column).nullable;
}

const QVariant& Field::value() const {
    return m_cache->value(m_column);
}

const QVariant& Field::oldValue() const {
    return m_cache->oldValue(m_column);
}

bool Field::isNull() const {
    return value().isNull();
}

void Field::setValue(const QVariant& value) {
    m_cache->setValue(m_column, value);
}

} // namespace qz::db
