#pragma once

#include "platform/db/CacheColumn.h"

#include <QDateTime>
#include <QVariant>
#include <optional>
#include <span>
#include <vector>

namespace qz::db {

// The search of a locate: values for one or more fields ("usmRoleGUID;usmControlGuid", names
// separated by ';' or ','), prepared once and tested against rows. Text compares exactly or
// without regard to case, or by its beginning (partial key); GUIDs compare in any spelling;
// numbers and dates compare as such; a null value finds a null field.
class RowLocator {
public:
    // Throws DbError for an unknown field or when the number of values differs from the fields.
    RowLocator(const std::vector<CacheColumn>& columns, const QString& fieldNames,
               const QVariantList& values, bool caseInsensitive, bool partialKey);

    bool matches(std::span<const QVariant> row) const;

private:
    struct Key {
        int column = -1;
        bool isNull = false;
        bool isGuid = false;
        QString text;
        std::optional<double> number;
        QDateTime dateTime;
    };

    static Key keyFor(int column, char typeLetter, const QVariant& value);
    bool keyMatches(const Key& key, const QVariant& value) const;
    bool textMatches(const Key& key, const QString& value) const;

    std::vector<Key> m_keys;
    Qt::CaseSensitivity m_case;
    bool m_partialKey;
};

} // namespace qz::db
