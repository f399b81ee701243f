#include "Mutations.h"
#include "SeedCorpus.h"
#include "platform/db/CacheColumn.h"
#include "platform/db/FilterError.h"
#include "platform/db/FilterExpression.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace qz::db;

namespace {

// A column of every kind of type letter, and one without a letter whose values are untyped text.
const std::vector<CacheColumn>& testColumns() {
    static const std::vector<CacheColumn> columns{
        CacheColumn::named(QStringLiteral("sName")),  CacheColumn::named(QStringLiteral("iCount")),
        CacheColumn::named(QStringLiteral("fPrice")), CacheColumn::named(QStringLiteral("tWhen")),
        CacheColumn::named(QStringLiteral("uGUID")),  CacheColumn::named(QStringLiteral("bUsable")),
        CacheColumn::named(QStringLiteral("Remark"))};
    return columns;
}

// Rows of ordinary values, of extreme ones, of text that reads as numbers and dates, and of nulls.
const std::vector<std::vector<QVariant>>& testRows() {
    static const std::vector<std::vector<QVariant>> rows{
        {QStringLiteral("Alpha"), 5, 2.5, QDateTime(QDate(2008, 1, 5), QTime(10, 0)),
         QStringLiteral("{00000000-0000-0000-0000-000000000001}"), 1, QStringLiteral("12")},
        {QStringLiteral("O'Brien 管理"), -2147483647 - 1, -1e308,
         QDateTime(QDate(1, 1, 1), QTime(0, 0)), QStringLiteral("not a guid"), 0,
         QStringLiteral("2008-01-06")},
        {QStringLiteral(""), 0, 0.0, QDateTime(), QString(), 0, QStringLiteral("%_*")},
        std::vector<QVariant>(7),
    };
    return rows;
}

// A filter error points into the text it names, or just after its end, and its message quotes the
// text as written and names that position.
void requireWellFormed(const FilterError& error, const QString& text) {
    if (error.position() < 1 || error.position() > text.size() + 1)
        std::abort();
    const QString head = QStringLiteral("Invalid filter \"") + text +
                         QStringLiteral("\" at position ") + QString::number(error.position()) +
                         u':';
    if (!error.message().startsWith(head))
        std::abort();
}

// Any text is read or refused with a well-formed FilterError; what is read binds to the columns or
// is refused alike, and once bound tests every row. The text under "NOT (...)" must be read
// too, refuse the columns at the same place (five characters on), and test every row the other
// way (unless the wrapping nests it too deep). True when the text was read and bound.
bool check(const QString& text) {
    std::optional<FilterExpression> filter;
    try {
        filter.emplace(text);
    } catch (const FilterError& error) {
        requireWellFormed(error, text);
        return false;
    }
    std::optional<FilterExpression> negated;
    try {
        negated.emplace(QStringLiteral("NOT (") + text + u')');
    } catch (const FilterError& error) {
        // Only the two levels of nesting that the wrapping adds may be too many.
        if (!error.message().contains(QStringLiteral("nested more than")))
            std::abort();
        return false;
    }
    try {
        filter->bind(testColumns());
    } catch (const FilterError& error) {
        requireWellFormed(error, text);
        try {
            negated->bind(testColumns());
        } catch (const FilterError& negatedError) {
            if (negatedError.position() != error.position() + 5)
                std::abort();
            return false;
        }
        std::abort();
    }
    negated->bind(testColumns());
    filter->textEquality();
    for (const std::vector<QVariant>& row : testRows()) {
        if (filter->matches(row) == negated->matches(row))
            std::abort();
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

#ifndef QZSM_LIBFUZZER
// Without libFuzzer: every prefix of the seed filters (the whole one last), then seeded random
// mutations of them. Fixed seed, so a failure repeats. Fails when no seed reads and binds.
int main() {
    const QStringList seeds = seedCorpusTexts(QZSM_FUZZ_CORPUS);
    qsizetype runs = 0;
    qsizetype bound = 0;
    for (const QString& seed : seeds) {
        for (qsizetype length = 0; length <= seed.size(); ++length, ++runs)
            bound += check(seed.left(length));
    }
    const QList<QChar> alphabet{u'(', u')', u'\'', u'#',  u'[',         u']', u'=',
                                u'<', u'>', u'%',  u'-',  u'.',         u' ', u'1',
                                u'N', u'O', u'T',  u'\0', QChar(0x4E2D)};
    QRandomGenerator random(20081205);
    for (int round = 0; round < 60000; ++round, ++runs)
        bound += check(mutated(seeds, alphabet, random, 6));
    std::printf("%lld filters (%lld bound) without a fault\n", static_cast<long long>(runs),
                static_cast<long long>(bound));
    return bound > 0 ? 0 : 1;
}
#endif
