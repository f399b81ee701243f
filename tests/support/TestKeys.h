#pragma once

#include <QString>

namespace qz::test {

// A readable GUID key for fixture rows: key('C', 3) is "{C0000003-0000-0000-0000-000000000000}".
inline QString key(char kind, int n) {
    return QStringLiteral("{%1%2-0000-0000-0000-000000000000}")
        .arg(QChar::fromLatin1(kind))
        .arg(n, 7, 10, QLatin1Char('0'));
}

} // namespace qz::test
