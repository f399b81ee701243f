#include "controls/grid/GridLayoutKey.h"

#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridView.h"
#include "platform/codec/GbkCodec.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"

#include <QCryptographicHash>
#include <algorithm>

namespace qz::controls::GridLayoutKey {

namespace {

// Punctuation and blanks, digits, letters, then everything beyond ASCII.
int characterRank(QChar c) {
    if (c.unicode() >= 0x80)
        return 3;
    if (c.isDigit())
        return 1;
    return c.isLetter() ? 2 : 0;
}

bool textLess(const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const QChar x = a[i].toCaseFolded();
        const QChar y = b[i].toCaseFolded();
        if (x == y)
            continue;
        const int rankX = characterRank(x);
        const int rankY = characterRank(y);
        return rankX != rankY ? rankX < rankY : x.unicode() < y.unicode();
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Keys that differ only in case still sort the same way whatever order the columns have.
    return a < b;
}

bool needsQuotes(const QString& item) {
    return std::any_of(item.cbegin(), item.cend(),
                       [](QChar c) { return c.unicode() <= u' ' || c == u'"' || c == u','; });
}

// The names of the controls the grid sits in, outermost first, down to the grid itself; the
// form's class name heads them. Widgets that are no control (a container's inner widgets) are
// not part of the path.
QString placeOf(const TgwxGrid& grid) {
    QString place;
    for (const QWidget* widget = &grid; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const vcl::TForm*>(widget))
            return rtti::className(widget->metaObject()) + u',' + place;
        if (qobject_cast<const vcl::TControl*>(widget))
            place.prepend(widget->objectName() + u',');
    }
    return place;
}

} // namespace

QString of(const TgwxGridView& view) {
    QString key = view.objectName() + u',';
    if (const TgwxGrid* grid = view.grid())
        key.prepend(placeOf(*grid) + u','); // the display area between grid and view: no name
    QStringList columnKeys;
    for (const TgwxGridColumn* column : view.columns())
        columnKeys << column->key();
    return key + commaText(sorted(columnKeys));
}

QString elementName(const TgwxGridView& view) {
    return elementNameOf(of(view));
}

QString elementNameOf(const QString& key) {
    const QByteArray digest =
        QCryptographicHash::hash(codec::toGbkLossy(key), QCryptographicHash::Md5);
    return u'N' + QString::fromLatin1(digest.toHex());
}

QStringList sorted(QStringList items) {
    std::sort(items.begin(), items.end(), textLess);
    return items;
}

QString commaText(const QStringList& items) {
    if (items.size() == 1 && items.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList written;
    for (QString item : items) {
        if (needsQuotes(item))
            item = u'"' + item.replace(u'"', QStringLiteral("\"\"")) + u'"';
        written << item;
    }
    return written.join(u',');
}

} // namespace qz::controls::GridLayoutKey
