#include "Mutations.h"
#include "SeedCorpus.h"
#include "platform/common/AssignmentList.h"

#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

using namespace qz::common;

namespace {

// Any text parses, and whatever items it gave survive a round trip through comma text.
void check(const QString& text) {
    parseAssignmentList(text);
    const QStringList items = splitCommaText(text);
    if (splitCommaText(joinCommaText(items)) != items)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

#ifndef QZSM_LIBFUZZER
// Without libFuzzer: every seed file once, then seeded random mutations of them. Fixed seed, so a
// failure repeats.
int main() {
    const QStringList seeds = seedCorpusTexts(QZSM_FUZZ_CORPUS);
    qsizetype runs = 0;
    for (const QString& seed : seeds) {
        check(seed);
        ++runs;
    }
    const QList<QChar> alphabet{u'"',  u',',  u' ', u'=',        u'#',       u'\t',
                                u'\n', u'\0', u'[', QChar(0x14), QChar(0x4), QChar(0x4E2D)};
    QRandomGenerator random(20081205);
    for (int round = 0; round < 50000; ++round, ++runs)
        check(mutated(seeds, alphabet, random, 6));
    std::printf("%lld assignment lists without a fault\n", static_cast<long long>(runs));
    return 0;
}
#endif
