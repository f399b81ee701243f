#include "data/fields/IFieldCaptionSource.h"

#include <QObject>

namespace qz::data {

namespace {

// Depth first in creation order, so the first control created for a field wins.
const IFieldCaptionSource* firstShowing(const QObject* parent, const QString& fieldName) {
    for (const QObject* child : parent->children()) {
        const auto* source = dynamic_cast<const IFieldCaptionSource*>(child);
        if (source && source->showsField(fieldName))
            return source;
        if (const IFieldCaptionSource* found = firstShowing(child, fieldName))
            return found;
    }
    return nullptr;
}

} // namespace

QString captionOfBoundControl(const QObject* owner, const QString& fieldName) {
    if (!owner)
        return {};
    const IFieldCaptionSource* source = firstShowing(owner, fieldName);
    return source ? source->fieldCaption(fieldName) : QString();
}

} // namespace qz::data
