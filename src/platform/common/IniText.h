#pragma once

#include <QList>
#include <QString>

class QByteArray;

namespace qz::common {

// One line of a section: "key=value", or a line without "=" (then only `text` is set).
struct IniLine {
    QString text; // the line as written, without blanks around it
    QString key;
    QString value;
    bool hasValue = false;
};

// An INI text as Windows reads it: "[section]" headers, then lines; names of sections and keys
// match case aside, blanks around keys and values do not count, a value in matching quotes loses
// them, lines starting with ";" are comments. Keys keep their order within their section.
class IniText {
public:
    IniText() = default;
    explicit IniText(const QString& text);
    // The bytes of a file in the system's ANSI code page (GBK); a file that starts with a UTF-8
    // or UTF-16 byte order mark is read in that encoding.
    static IniText fromFileBytes(const QByteArray& bytes);

    // The first value of `key` in `section`, or `fallback` when there is none.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    // The lines of `section` in their order (blank lines and comments left out); all sections of
    // that name together.
    QList<IniLine> lines(const QString& section) const;

private:
    struct Section {
        QString name;
        QList<IniLine> lines;
    };
    QList<Section> m_sections;
};

} // namespace qz::common
