#include "Mutations.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/SqlTokenizer.h"

#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

using namespace qz::db;

namespace {

void rewriteEverywhere(const QString& text) {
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
// Without libFuzzer: every prefix of a set of seed statements, then seeded random mutations of
// them (bytes flipped, inserted, deleted, statements spliced). Fixed seed, so a failure repeats.
int main() {
    const QStringList seeds{
        QStringLiteral(
            "SELECT TOP 5000 A.* FROM smLogLogin A WITH (NOLOCK) WHERE tLogintime-1 >= :d "
            "ORDER BY A.tLogintime DESC"),
        QStringLiteral(
            "if not exists(select * from t where a ='{A}')\r\ninsert into t(a,b) values('{A}',:b)"),
        QStringLiteral("SELECT CAST(CAST(NEWID() AS BINARY(10))+CAST(GETDATE() AS BINARY(6)) AS "
                       "UNIQUEIDENTIFIER) AS uCombGUID "),
        QStringLiteral("UPDATE t SET a = GETDATE()-30 FROM t WHERE EXISTS(SELECT TOP (1) 1 FROM "
                       "dbo.u(NOLOCK)); DELETE t WHERE x = 'it''s'; truncate table v"),
        QStringLiteral(
            "select a.x 'name', b.y as 'other' from t a -- c\n/* d */ union all select $$ $x$"),
        QStringLiteral("EXEC smCheckUserRight 'a', :b"),
    };
    const QList<QChar> alphabet{u'(',  u')', u'\'', u'"',  u'[',         u']', u'-',
                                u'+',  u':', u';',  u'$',  u'/',         u'*', u' ',
                                u'\n', u'1', u'T',  u'\0', QChar(0x4E2D)};
    qsizetype runs = 0;
    for (const QString& seed : seeds) {
        for (qsizetype length = 0; length <= seed.size(); ++length, ++runs)
            rewriteEverywhere(seed.left(length));
    }
    QRandomGenerator random(20081205);
    for (int round = 0; round < 60000; ++round, ++runs)
        rewriteEverywhere(mutated(QList<QString>(seeds), alphabet, random, 8));
    std::printf("%lld rewrites without a fault\n", static_cast<long long>(runs));
    return 0;
}
#endif
