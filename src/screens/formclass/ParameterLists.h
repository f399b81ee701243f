#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qz::screens::formclass {

// The parameter list a form class gives for itself: comma text whose items are a bare name or a
// name, "=" and the comma-separated values allowed ("IsSystem=True,False").
struct ListedParameter {
    QString item;   // as listed
    QString name;   // before "=", or the whole item
    QString values; // after "=", empty without one
};
QList<ListedParameter> parseParameterList(const QString& list);

// The stored names that the list does not name (compared without regard to case), in order.
QStringList parametersMissingFrom(const QStringList& storedNames,
                                  const QList<ListedParameter>& listed);

// A chosen value as it is stored: of each comma-separated piece only the trimmed part before an
// "=" stays ("1=是,2=否" -> "1,2").
QString cleanedValue(const QString& value);

// One choice of the value editor: its value and its text, both the offered piece.
struct OfferedValue {
    QString value;
    QString text;
};

// Merges `pieces` into `items`: an item matches a piece when their cleaned, upper-cased texts
// agree, and then takes over the piece's exact text; a piece without a match is added. Items are
// never removed, so stored values that are no longer offered stay visible.
void mergeOfferedValues(QList<OfferedValue>& items, const QStringList& pieces);

// The pieces a stored value shows as ticked items: the text split at ",".
QList<OfferedValue> storedValueItems(const QString& stored);

} // namespace qz::screens::formclass
