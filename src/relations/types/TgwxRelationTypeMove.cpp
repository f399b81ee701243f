/*
 * Copies field values between two distinct datasets in reaction to dataset messages. An append
 * reported by the destination's data source fills the new destination row from the source's
 * current row. With Back set, a delete there writes the destination row's values into the source.
 * Both directions pair each destination field with a source field through sourceFieldFor and skip
 * pairs whose source field the source dataset lacks.
 */
#include "relations/types/TgwxRelationTypeMove.h"

#include "data/dataset/TgwxDataSet.h"

namespace qz::relations {

using namespace qz::messages;

TgwxRelationTypeMove::TgwxRelationTypeMove(QObject* owner)
    : TgwxRelationType(owner) {}

// The match is case-insensitive on the text before the first "=". With FieldsMap {"sCode =
// sItemNo"}, "SCODE" gives "sItemNo", while a line "sCode=" or no line at all gives "sCode" back.
QString TgwxRelationTypeMove::sourceFieldFor(const QString& destField) const {
    for (const QString& line : FieldsMap) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed().compare(destField, Qt::CaseInsensitive) != 0)
            continue;
        const QString source = line.mid(equals + 1).trimmed();
        return source.isEmpty() ? destField : source;
    }
    return destField;
}

// Answers false for every command number.
bool TgwxRelationTypeMove::AcceptsCommand(quint32) const {
    return false;
}

bool TgwxRelationTypeMove::IsValid() const {
    return mainDataSet() && secondDataSet() && mainDataSet() != secondDataSet();
}

void TgwxRelationTypeMove::DoMessage(TgwxMessage& message) {
    // Only messages whose lParam identifies the destination data source are handled; anything
    // else, or an invalid relation, is ignored.
    if (!IsValid() || message.lParam != TgwxMessage::objectParam(secondSource()))
        return;
    data::TgwxDataSet& source = *mainDataSet();
    data::TgwxDataSet& dest = *secondDataSet();
    // Append copies only when the source has a row to copy; delete puts back only when Back is set
    // and the destination still has a row.
    if (message.number == DSM_APPEND && !source.isEmpty())
        copyToDestination(source, dest);
    else if (message.number == DSM_DELETE && Back && !dest.isEmpty())
        putBack(source, dest);
}

void TgwxRelationTypeMove::copyToDestination(data::TgwxDataSet& source,
                                             data::TgwxDataSet& dest) const {
    for (const QString& field : dest.fieldNames()) {
        const QString from = sourceFieldFor(field);
        if (source.hasField(from))
            dest.setFieldValue(field, source.fieldValue(from));
    }
}

void TgwxRelationTypeMove::putBack(data::TgwxDataSet& source, data::TgwxDataSet& dest) const {
    // When the source is not editing, a new row is appended first, so the values go into that row
    // instead of the current one.
    if (!source.isEditingRow())
        source.Append();
    for (const QString& field : dest.fieldNames()) {
        const QString from = sourceFieldFor(field);
        if (source.hasField(from))
            source.setFieldValue(from, dest.fieldValue(field));
    }
}

} // namespace qz::relations
