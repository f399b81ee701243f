#pragma once

#include <QString>
#include <functional>

namespace qz::db {
class Connection;
}

namespace qz::demo {

// How many rows one benchmark seeding adds.
struct SeedCounts {
    int users;
    int menuEntries;
    int rights;
    qint64 loginLogRows;
    qint64 menuUseLogRows;
    // 0: as many roles as it takes for each to hold every menu entry (rights / menuEntries).
    // Otherwise the rights are shared out evenly, each role holding a run of distinct entries.
    int roles = 0;
    qint64 keyDataLogRows = 0;
};

// Scale 1: 1000 users, 2000 menu entries, 20000 rights, 1,000,000 login rows, 1,000,000
// menu-use rows and 200,000 key-data rows; every count grows linearly with the scale. The menu entries form branches of
// 500 entries under one new top-level entry: a branch's first entry heads it, every 50th entry
// heads a section below it, and the others hang under their section's head.
SeedCounts seedCountsForScale(int scale);

// Adds generated rows for benchmarks on top of whatever is there (users "user00001"... with the
// password "bench123", roles "benchrole01"..., menu entries under one new top-level entry, role
// rights, memberships and the three logs, spread over the last year); reports progress lines through `progress`. Each
// table is filled by one set-based statement on the server, all in one transaction, so millions
// of log rows take seconds. Throws std::invalid_argument for a scale below 1, and for counts
// that would give a role more rights than there are menu entries.
SeedCounts seedBenchmarkData(qz::db::Connection& connection, int scale,
                             const std::function<void(const QString&)>& progress);

// The same with counts of one's own (small ones for tests).
SeedCounts seedBenchmarkData(qz::db::Connection& connection, const SeedCounts& counts,
                             const std::function<void(const QString&)>& progress);

} // namespace qz::demo
