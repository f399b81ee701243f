#include "FormFileFuzzing.h"
#include "SeedCorpus.h"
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
// Without libFuzzer: every seed file whole and every third prefix of it, then seeded random
// mutations of them (characters inserted and deleted, words exchanged, files spliced). Fixed
// seed, so a failure repeats.
int main(int argc, char** argv) {
    useOffscreenPlatform();
    QApplication application(argc, argv);
    registerClasses();
    return runSeededPass(seedCorpus(QZSM_FUZZ_CORPUS), "<>/=\"' \n&;[],x", 40000, 20081205,
                         "form files", readEverywhere);
}
#endif

#include "fuzz_formreader.moc"
