#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace qz::controls {

// The text a lookup or item list shows for a column value: nothing for null, the canonical
// text for a date-time, the value's own text otherwise.
QString columnValueText(const QVariant& value);

// The names of the "<name>" placeholders of `format`, left to right: while a "<" stands before
// the next ">", the text between them is a name and the search goes on behind that ">".
QStringList placeholderNames(const QString& format);

// A caption template such as "<sCode> - <sName>", read once and filled for many rows. A
// placeholder whose name is a column (ignoring case) stands for that column's text, in every
// occurrence; one that names no column stays as written.
class PlaceholderTemplate {
public:
    // `columnOf` answers the column of a name, or -1.
    PlaceholderTemplate(const QString& format, const std::function<int(const QString&)>& columnOf);

    bool isEmpty() const { return m_pieces.empty(); }
    // The template with each column placeholder replaced by `textOf(column)`.
    QString fill(const std::function<QString(int column)>& textOf) const;

private:
    struct Piece {
        QString literal; // used when column < 0
        int column = -1;
    };
    std::vector<Piece> m_pieces;
};

} // namespace qz::controls
