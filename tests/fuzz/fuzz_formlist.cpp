#include "FormFileFuzzing.h"
#include "SeedCorpus.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/FormFileError.h"
#include "platform/vcl/TComponent.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"
#include "runtime/FormListApplier.h"
#include "runtime/XmlFile.h"

#include <QApplication>
#include <cctype>

using namespace qz;

namespace {

class TFuzzSource : public vcl::TComponent {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFuzzSource(QObject* owner = nullptr)
        : vcl::TComponent(owner) {}
};

// An editor with the property kinds that a FormList section addresses.
class TFuzzEdit : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Items MEMBER items)
    Q_PROPERTY(TFuzzSource* DataSource MEMBER dataSource)
    Q_PROPERTY(QVariant DefaultValue MEMBER defaultValue)
    Q_PROPERTY(double Ratio MEMBER ratio)
    Q_PROPERTY(qint64 Big MEMBER big)
    Q_PROPERTY(QObject* Inner MEMBER inner)

public:
    Q_INVOKABLE explicit TFuzzEdit(QObject* owner = nullptr)
        : vcl::TControl(owner) {}
    QStringList items;
    TFuzzSource* dataSource = nullptr;
    QVariant defaultValue;
    double ratio = 0;
    qint64 big = 0;
    QObject* inner = this;
};

class TFuzzForm : public vcl::TForm {
    Q_OBJECT

public:
    using vcl::TForm::TForm;
    Q_INVOKABLE QString GetControlCode() const { return QStringLiteral("CODE"); }
};

void registerClasses() {
    rtti::registerClass<vcl::TControl>();
    rtti::registerClass<TFuzzEdit>();
    rtti::registerClass<TFuzzSource>();
}

// Any file is applied or refused with a FormFileError; nothing else may escape or crash.
bool applyEverywhere(const QByteArray& contents) {
    TFuzzForm form;
    form.setObjectName(QStringLiteral("FrmFuzz"));
    auto* source = new TFuzzSource(&form);
    source->setObjectName(QStringLiteral("dsMain"));
    auto* panel = new vcl::TControl(&form);
    panel->setObjectName(QStringLiteral("pnlTop"));
    try {
        const QDomDocument document = runtime::XmlFile::parse(contents, QStringLiteral("fuzz.xml"));
        runtime::FormListApplier(&form, QStringLiteral("fuzz.xml"))
            .apply(document.documentElement());
        return true;
    } catch (const vcl::FormFileError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    useOffscreenPlatform();
    new QApplication(*argc, *argv);
    registerClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    applyEverywhere(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

#ifndef QZSM_LIBFUZZER
// Without libFuzzer: every seed file whole and every third prefix of it, then seeded random
// mutations of them (characters inserted and deleted, words exchanged, files spliced). Fixed
// seed, so a failure repeats.
int main(int argc, char** argv) {
    useOffscreenPlatform();
    QApplication application(argc, argv);
    registerClasses();
    return runSeededPass(seedCorpus(QZSM_FUZZ_CORPUS), "<>/=\"' \n&;[],x\xb2\xe2", 20000, 20041,
                         "FormList files", applyEverywhere);
}
#endif

#include "fuzz_formlist.moc"
