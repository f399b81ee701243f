#include "platform/common/AssignmentList.h"

#include <QStringList>
#include <algorithm>

namespace qz::common {

namespace {

bool isSeparator(QChar c) {
    return c == u',' || c.unicode() <= u' ';
}

// A quoted item starting at `at` (on the opening quote); `at` ends after the closing quote.
QString readQuoted(const QString& text, qsizetype& at) {
    QString item;
    ++at;
    while (at < text.size()) {
        if (text[at] == u'"') {
            if (at + 1 < text.size() && text[at + 1] == u'"') {
                item += u'"';
                at += 2;
                continue;
            }
            ++at;
            break;
        }
        item += text[at++];
    }
    return item;
}

QString valueOf(const QString& item) {
    const qsizetype equals = item.indexOf(u'=');
    return equals < 0 ? QString() : item.mid(equals + 1);
}

QString nameOf(const QString& item) {
    const qsizetype equals = item.indexOf(u'=');
    return equals < 0 ? QString() : item.left(equals);
}

// An item that splitCommaText() would not read back as it is: one that is empty (a lone empty
// item would be written as nothing, and nothing holds no items), or that holds a separator or a
// double quote.
bool needsQuotes(const QString& line) {
    return line.isEmpty() || std::any_of(line.cbegin(), line.cend(),
                                         [](QChar c) { return isSeparator(c) || c == u'"'; });
}

} // namespace

QStringList splitCommaText(const QString& text) {
    QStringList items;
    qsizetype at = 0;
    while (at < text.size() && text[at].unicode() <= u' ')
        ++at;
    while (at < text.size()) {
        QString item;
        if (text[at] == u'"') {
            item = readQuoted(text, at);
        } else {
            const qsizetype start = at;
            while (at < text.size() && !isSeparator(text[at]))
                ++at;
            item = text.mid(start, at - start);
        }
        items.append(item);
        while (at < text.size() && text[at].unicode() <= u' ')
            ++at;
        if (at < text.size() && text[at] == u',') {
            // A comma at the very end still opens an (empty) item.
            if (++at == text.size())
                items.append(QString());
            while (at < text.size() && text[at].unicode() <= u' ')
                ++at;
        }
    }
    return items;
}

QList<Assignment> parseAssignmentList(const QString& text) {
    const QStringList items = splitCommaText(text);
    QList<Assignment> assignments;
    assignments.reserve(items.size());
    for (const QString& item : items) {
        const QString name = nameOf(item);
        QString value = valueOf(item);
        for (const QString& earlier : items) {
            if (item.contains(u'=') && earlier.contains(u'=') &&
                nameOf(earlier).compare(name, Qt::CaseInsensitive) == 0) {
                value = valueOf(earlier);
                break;
            }
        }
        value.replace(QStringLiteral("#13"), QStringLiteral("\r"));
        value.replace(QStringLiteral("#10"), QStringLiteral("\n"));
        assignments.append({name, value});
    }
    return assignments;
}

QString joinCommaText(const QStringList& lines) {
    QStringList quoted;
    for (QString line : lines) {
        if (needsQuotes(line)) {
            line.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            line = u'"' + line + u'"';
        }
        quoted.append(line);
    }
    return quoted.join(u',');
}

} // namespace qz::common
