#include "FormFileFuzzing.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/FormFileError.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TComponent.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"

#include <QApplication>
#include <cctype>
#include <cstdlib>

using namespace qz;

namespace {

// A component with the property kinds that a form file addresses by reference and by items,
// and an event.
class TFuzzLink : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(QObject* Link MEMBER link)
    Q_PROPERTY(QStringList Lines MEMBER lines)

public:
    Q_INVOKABLE explicit TFuzzLink(QObject* owner = nullptr)
        : vcl::TComponent(owner) {}
    QObject* link = nullptr;
    QStringList lines;

Q_SIGNALS:
    void OnChange(QObject* Sender);
};

class TFuzzForm : public vcl::TForm {
    Q_OBJECT

public:
    using vcl::TForm::TForm;

public Q_SLOTS:
    void linkChange(QObject*) {}
};

// Registers the classes that the seed files create.
void registerClasses() {
    rtti::registerClass<vcl::TControl>();
    rtti::registerClass<vcl::TComponent>();
    rtti::registerClass<TFuzzLink>();
}

// A file is either read completely or refused with nothing left behind. True when it was read.
bool readEverywhere(const QByteArray& contents) {
    TFuzzForm form;
    const qsizetype childrenBefore = form.children().size();
    try {
        vcl::FormReader(&form).read(contents, QStringLiteral("fuzz.xml"));
        return true;
    } catch (const vcl::FormFileError&) {
        if (form.children().size() != childrenBefore || !form.objectName().isEmpty() ||
            form.isLoading())
            std::abort();
        return false;
    }
}

} // namespace

// Under libFuzzer no main() of ours runs: the application is made before the first input and
// never deleted (destroying it at exit, after Qt's own global data, would crash).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    useOffscreenPlatform();
    new QApplication(*argc, *argv);
    registerClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readEverywhere(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

#ifndef QZSM_LIBFUZZER
namespace {

const QList<QByteArray> seeds{
    R"(<?xml version="1.0" encoding="UTF-8"?>
<form class="TFuzzForm" name="FrmFuzz">
  <property name="Caption">示例</property>
  <property name="Width">640</property>
  <object class="TControl" name="pnlTop">
    <property name="Align">alTop</property>
    <property name="Anchors">[akLeft,akRight]</property>
    <property name="TabOrder">1</property>
    <property name="Font"><property name="Name">宋体</property><property name="Height">-12</property><property name="Style">[fsBold]</property></property>
    <object class="TControl" name="pnlInner"><property name="Align">alClient</property></object>
  </object>
  <object class="TFuzzLink" name="lnkA">
    <property name="Link" ref="lnkB"/>
    <property name="Lines"><item>a</item><item>b</item></property>
    <event name="OnChange">linkChange</event>
  </object>
  <object class="TFuzzLink" name="lnkB"><property name="Tag">$1F</property></object>
</form>
)",
    R"(<form class="TForm"><property name="Color">clBtnFace</property><object class="TControl" name="a"><property name="Visible">False</property><property name="Left">-5</property><object class="TFuzzLink" name="b"><property name="Link" ref="a"/></object></object></form>)",
    R"(<?xml version="1.0" encoding="GBK"?><form class="QWidget" name="x"><!-- c --><object class="TControl" name="c"><property name="Hint">&lt;&amp;&#x4E2D;<![CDATA[]]></property><property name="Align">alRight</property><property name="Width">50</property></object></form>)",
};

} // namespace

// Without libFuzzer: every third prefix of a set of seed files, then seeded random mutations of
// them (characters inserted, deleted, words exchanged, files spliced). Fixed seed, so a failure
// repeats.
int main(int argc, char** argv) {
    useOffscreenPlatform();
    QApplication application(argc, argv);
    registerClasses();
    return runSeededPass(seeds, "<>/=\"' \n&;[],x", 40000, 20081205, "form files", readEverywhere);
}
#endif

#include "fuzz_formreader.moc"
