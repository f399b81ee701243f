/*
 * Registers TFrmEntryGallery by class name when the module loads; each instance reads its layout
 * from its resource form file.
 */
#include "TFrmEntryGallery.h"

#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/FormReader.h"

namespace {

[[maybe_unused]] const bool registered = qz::rtti::registerClass<TFrmEntryGallery>();

} // namespace

TFrmEntryGallery::TFrmEntryGallery(QObject* owner)
    : qz::forms::TMainBaseForm(owner) {
    qz::vcl::FormReader(this).readFile(QStringLiteral(":/forms/TFrmEntryGallery.xml"));
}
