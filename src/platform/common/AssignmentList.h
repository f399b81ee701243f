#pragma once

#include <QList>
#include <QString>

namespace qz::common {

struct Assignment {
    QString name;
    QString value;
};

// Reads a host's assignment list: items separated by commas and by blanks (any character up to
// the space), an item in double quotes may hold both (a doubled quote stands for one). Each item
// is name=value; an item without "=" has an empty name and value. Every item keeps its place,
// but its value is that of the first item with the same name (names compare without case), with
// "#13" and "#10" turned into carriage return and line feed.
QList<Assignment> parseAssignmentList(const QString& text);

// The items of a comma text, as above, before names and values are split.
QStringList splitCommaText(const QString& text);

// Joins lines as comma text that splitCommaText() reads back as the same lines: a line that is
// empty or holds a blank, a comma or a double quote is quoted, with inner double quotes doubled.
QString joinCommaText(const QStringList& lines);

} // namespace qz::common
