/*
 * Reads "name=value" lines: valueOfName scans linearly without regard to case, while
 * lookupDictionaryText binary-searches the host's dictionary.
 */
#include "runtime/DictionaryLookup.h"

#include "hostapi/IMainFormControl.h"

#include <algorithm>

namespace qz::runtime {

namespace {

QStringView nameOf(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QStringView(line) : QStringView(line).left(equals);
}

QString valueOf(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.mid(equals + 1);
}

} // namespace

std::optional<QString> valueOfName(const QStringList& lines, const QString& key) {
    for (const QString& line : lines)
        if (line.contains(u'=') && nameOf(line).compare(key, Qt::CaseInsensitive) == 0)
            return valueOf(line);
    return std::nullopt;
}

QString lookupDictionaryText(host::IMainFormControl& host, const QString& key) {
    QString text;
    host.OnLookupText(key, text);
    const QString upperKey = key.toUpper();
    const QStringList dictionary = host.Dictionary();
    // std::lower_bound needs the dictionary ordered by its name parts under QString's
    // case-sensitive ordering, with upper-case names, because both the comparison and the equality
    // check below match case.
    const auto found = std::lower_bound(
        dictionary.cbegin(), dictionary.cend(), upperKey,
        [](const QString& line, const QString& wanted) { return nameOf(line) < wanted; });
    text = found != dictionary.cend() && nameOf(*found) == upperKey ? valueOf(*found) : QString();
    return text;
}

} // namespace qz::runtime
