/*
 * Registers TFrmControlGallery by class name when the module loads, and builds every instance from
 * its form file in the resources.
 */
#include "TFrmControlGallery.h"

#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/FormReader.h"

namespace {

[[maybe_unused]] const bool registered = qz::rtti::registerClass<TFrmControlGallery>();

} // namespace

TFrmControlGallery::TFrmControlGallery(QObject* owner)
    : qz::forms::TMainBaseForm(owner) {
    qz::vcl::FormReader(this).readFile(QStringLiteral(":/forms/TFrmControlGallery.xml"));
}
