/*
 * Hands out creation indices from one process-wide atomic counter, starting at 1, and finds an
 * object's index by walking up its parents to the nearest control or form.
 */
#include "platform/vcl/ComponentOrder.h"

#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"

#include <atomic>

namespace qz::vcl {

quint64 nextComponentIndex() {
    static std::atomic<quint64> last{0};
    return ++last;
}

quint64 componentIndexOf(const QObject* object) {
    for (; object; object = object->parent()) {
        if (const auto* control = qobject_cast<const TControl*>(object))
            return control->componentIndex();
        if (const auto* form = qobject_cast<const TForm*>(object))
            return form->componentIndex();
    }
    // No control or form was found; since the counter starts at 1, 0 never clashes with a real
    // index.
    return 0;
}

} // namespace qz::vcl
