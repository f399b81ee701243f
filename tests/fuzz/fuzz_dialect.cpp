/*
 * Fuzzes SQL tokenizing and dialect rewriting. Each input must tokenize and rejoin to exactly its
 * own text, and is then prepared and translated under the SQLite, PostgreSQL and SQL Server
 * dialects, each with smCheckUserRight defined. libFuzzer drives it through
 * LLVMFuzzerTestOneInput; without libFuzzer, main feeds it seed prefixes and then seeded
 * mutations.
 */
#include "Mutations.h"
#include "SeedCorpus.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/SqlTokenizer.h"

#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

using namespace qz::db;

namespace {

void rewriteEverywhere(const QString& text) {
    // Aborting turns a lossy tokenize-and-join round trip into a crash that the fuzzer reports.
    if (joinTokens(tokenizeSql(text)) != text)
        std::abort();
    for (const Backend backend : {Backend::SQLite, Backend::PostgreSQL, Backend::SqlServer}) {
        SqlDialect dialect(backend);
        dialect.defineProcedure(QStringLiteral("smCheckUserRight"),
                                QStringLiteral("SELECT :a, :b"));
        dialect.prepare(text);
        dialect.translate(text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rewriteEverywhere(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

#ifndef QZSM_LIBFUZZER
// Without libFuzzer: every prefix of the seed statements (the whole one last), then seeded random
// mutations of them (bytes flipped, inserted, deleted, statements spliced). Fixed seed, so a
// failure repeats.
int main() {
    const QStringList seeds = seedCorpusTexts(QZSM_FUZZ_CORPUS);
    const QList<QChar> alphabet{u'(',  u')', u'\'', u'"',  u'[',         u']', u'-',
                                u'+',  u':', u';',  u'$',  u'/',         u'*', u' ',
                                u'\n', u'1', u'T',  u'\0', QChar(0x4E2D)};
    qsizetype runs = 0;
    for (const QString& seed : seeds) {
        // length runs from 0 up to and including size, so a seed of 10 characters gives 11 runs,
        // the empty text first.
        for (qsizetype length = 0; length <= seed.size(); ++length, ++runs)
            rewriteEverywhere(seed.left(length));
    }
    QRandomGenerator random(20081205);
    // Each mutation applies between 1 and 8 edits (1 + bounded(8)).
    for (int round = 0; round < 60000; ++round, ++runs)
        rewriteEverywhere(mutated(seeds, alphabet, random, 8));
    std::printf("%lld rewrites without a fault\n", static_cast<long long>(runs));
    return 0;
}
#endif
