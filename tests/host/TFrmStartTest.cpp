#include "TFrmStartTest.h"

#include "rtti/ClassRegistry.h"
#include "vcl/FormReader.h"

namespace {

// Registered when the module is loaded, as the module's own screens are.
[[maybe_unused]] const bool registered = qz::rtti::registerClass<TFrmStartTest>();

} // namespace

TFrmStartTest::TFrmStartTest(QObject* owner)
    : qz::host::TMainBaseForm(owner) {
    qz::vcl::FormReader(this).readFile(QStringLiteral(":/forms/TFrmStartTest.xml"));
}
