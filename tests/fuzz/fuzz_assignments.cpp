#include "platform/common/AssignmentList.h"
#include "Mutations.h"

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
int main() {
    const QStringList seeds{
        QStringLiteral("IsSystem=True,Tag=12,\"Caption=Hello World\""),
        QStringLiteral("\"Hint=say \"\"hi\"\", twice\",Caption=one#13#10two,,"),
        QStringLiteral("\"Buttons=[biMinimize,biHelp]\" Filter=a=b\t\"unterminated"),
    };
    const QList<QChar> alphabet{u'"',  u',',  u' ',  u'=', u'#',
                                u'\t', u'\n', u'\0', u'[', QChar(0x4E2D)};
    QRandomGenerator random(20081205);
    qsizetype runs = 0;
    for (int round = 0; round < 50000; ++round, ++runs)
        check(mutated(QList<QString>(seeds), alphabet, random, 6));
    std::printf("%lld assignment lists without a fault\n", static_cast<long long>(runs));
    return 0;
}
#endif
