/*
 * Runs the keyed-item query of a SqlItemSource once the form control has loaded, and passes the
 * rows to a fill callback.
 */
#include "controls/multivalue/SqlItemSource.h"

#include "runtime/TgwxFormControl.h"

#include <QPointer>

namespace qz::controls {

void loadItemsAtBinding(runtime::TgwxFormControl* formControl, QObject* context,
                        SqlItemSource& source, std::function<bool()> isEmpty,
                        std::function<void(const KeyedItems&)> fill) {
    if (!formControl)
        return;
    // The source lives in `context`, which the form control checks before it runs the load.
    QPointer<runtime::TgwxFormControl> control(formControl);
    formControl->whenLoaded(
        context, [control, &source, isEmpty = std::move(isEmpty), fill = std::move(fill)] {
            // The QPointer reads null if the form control was destroyed before the load ran.
            db::Connection* connection = control ? control->connection() : nullptr;
            // isEmpty is asked at load time, so items set before then are kept.
            if (!connection || !isEmpty() || !source.hasQuery())
                return;
            fill(queryKeyedItems(*connection, source.queryText(), source.columns));
        });
}

} // namespace qz::controls
