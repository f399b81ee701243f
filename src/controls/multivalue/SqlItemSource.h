#pragma once

#include "controls/common/KeyedItemQuery.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {

// Where a list of keyed items comes from: the designer's query (SQL) and the columns it reads
// (EditReturnField, DisplayReturnField, DisplayFormat; see queryKeyedItems()).
struct SqlItemSource {
    QStringList sql;
    KeyedItemColumns columns;

    QString queryText() const { return sql.join(u'\n'); }
    bool hasQuery() const { return !queryText().trimmed().isEmpty(); }
};

// Fills a list from `source` on the host's connection that `formControl` reaches, once the form
// control has loaded (a form's components load before it). `isEmpty` is asked then: only a list
// without items is filled, and only when there is a query and a connection; `fill` takes the
// items read. Nothing happens without a form control. An error of the query reaches the caller of
// the loading, and `fill` is not called. `context` is the list's owner: when it is gone by then,
// nothing is loaded.
void loadItemsAtBinding(runtime::TgwxFormControl* formControl, QObject* context,
                        SqlItemSource& source, std::function<bool()> isEmpty,
                        std::function<void(const KeyedItems&)> fill);

} // namespace qz::controls
