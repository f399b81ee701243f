#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace qz::controls {

// A lookup query completed with the edited record: the statement and the values it binds.
struct LookupQuery {
    QString sql;
    db::Params params;

    bool operator==(const LookupQuery& other) const = default;
};

// Completes `text` with the values of the edited record: each placeholder "</name/>" (ignoring
// case) whose name `valueOf` answers stands for that value. Inside a quoted literal the value's
// text is written with its apostrophes doubled; elsewhere the placeholder becomes a parameter
// bound to the value, so that no value can change what the statement does. Placeholders that
// `valueOf` does not answer stay as written.
LookupQuery
completeLookupQuery(const QString& text,
                    const std::function<std::optional<QVariant>(const QString&)>& valueOf);

} // namespace qz::controls
