/*
 * Parses and reconciles form-class parameter lists and the values chosen for them.
 * parseParameterList splits a class's declared list, and parametersMissingFrom compares stored
 * names against it. cleanedValue, mergeOfferedValues and storedValueItems turn value text into
 * editor items and back.
 */
#include "screens/formclass/ParameterLists.h"

#include "platform/common/AssignmentList.h"

namespace qz::screens::formclass {

QList<ListedParameter> parseParameterList(const QString& list) {
    QList<ListedParameter> parameters;
    for (const QString& item : common::splitCommaText(list)) {
        // Blank items are skipped. item keeps the untrimmed text, name is trimmed, and values is
        // kept as written.
        if (item.trimmed().isEmpty())
            continue;
        // Only the first "=" splits, so "Mode=a=b" gives name "Mode" and values "a=b".
        const qsizetype equals = item.indexOf(u'=');
        parameters.append(
            equals < 0 ? ListedParameter{item, item.trimmed(), {}}
                       : ListedParameter{item, item.left(equals).trimmed(), item.mid(equals + 1)});
    }
    return parameters;
}

QStringList parametersMissingFrom(const QStringList& storedNames,
                                  const QList<ListedParameter>& listed) {
    QStringList missing;
    for (const QString& stored : storedNames) {
        const bool found =
            std::any_of(listed.cbegin(), listed.cend(), [&stored](const ListedParameter& item) {
                // stored is trimmed for the comparison but is returned as it was.
                return item.name.compare(stored.trimmed(), Qt::CaseInsensitive) == 0;
            });
        if (!found)
            missing << stored;
    }
    return missing;
}

QString cleanedValue(const QString& value) {
    QStringList pieces = value.split(u',');
    // Each piece keeps only its trimmed key before "=", and pieces without "=" stay untrimmed: "
    // 1=是, 2" gives "1, 2".
    for (QString& piece : pieces)
        if (const qsizetype equals = piece.indexOf(u'='); equals >= 0)
            piece = piece.left(equals).trimmed();
    return pieces.join(u',');
}

void mergeOfferedValues(QList<OfferedValue>& items, const QStringList& pieces) {
    const auto matchKey = [](const QString& text) { return cleanedValue(text).toUpper(); };
    for (const QString& piece : pieces) {
        const auto match = std::find_if(items.begin(), items.end(), [&](const OfferedValue& item) {
            // Comparing cleaned keys lets a piece "1=是" match an item "1". That item is then
            // replaced by the piece itself, as both its value and its text.
            return matchKey(item.text) == matchKey(piece);
        });
        if (match == items.end())
            items.append({piece, piece});
        else if (match->text != piece)
            *match = {piece, piece};
    }
}

QList<OfferedValue> storedValueItems(const QString& stored) {
    QList<OfferedValue> items;
    if (stored.trimmed().isEmpty())
        return items;
    // Pieces are not trimmed, so a stored " 2" shows as " 2".
    for (const QString& piece : stored.split(u','))
        items.append({piece, piece});
    return items;
}

} // namespace qz::screens::formclass
