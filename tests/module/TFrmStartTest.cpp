#include "TFrmStartTest.h"

#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/FormReader.h"

namespace {

// Registered when the module is loaded, as the module's own screens are.
[[maybe_unused]] const bool registered = qz::rtti::registerClass<TFrmStartTest>();

} // namespace

TFrmStartTest::TFrmStartTest(QObject* owner)
    : qz::forms::TMainBaseForm(owner) {
    qz::vcl::FormReader(this).readFile(QStringLiteral(":/forms/TFrmStartTest.xml"));
}
