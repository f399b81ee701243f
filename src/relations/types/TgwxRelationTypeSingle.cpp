/*
 * Relation for a lone dataset: it is valid once a main dataset is set, asks its delete
 * confirmation under the fixed key "DeleteSingle", and turns other datasets' state messages into
 * states for its own controls.
 */
#include "relations/types/TgwxRelationTypeSingle.h"

#include "data/dataset/TgwxDataSet.h"

namespace qz::relations {

using namespace qz::messages;

TgwxRelationTypeSingle::TgwxRelationTypeSingle(QObject* owner)
    : TgwxRelationType(owner) {}

bool TgwxRelationTypeSingle::IsValid() const {
    return mainDataSet() != nullptr;
}

QString TgwxRelationTypeSingle::GetDeleteQuestion(const data::TgwxDataSet*) const {
    return QStringLiteral("DeleteSingle");
}

TgwxMessage TgwxRelationTypeSingle::GetStateMessage(const QObject*, const QObject* target,
                                                    quint32 number) const {
    TgwxMessage message = stateRecord(target, number);
    // Edit-like states become DSM_RELATEDEDIT; browse-like states become DSM_NORECORD or
    // DSM_BROWSE depending on the target's dataset; other numbers keep stateRecord's.
    if (number == DSM_APPEND || number == DSM_EDIT || number == DSM_GRIDEDIT) {
        message.number = DSM_RELATEDEDIT;
    } else if (number == DSM_CANCEL || number == DSM_SAVE || number == DSM_NORECORD ||
               number == DSM_BROWSE || number == DSM_GRIDBROWSE) {
        // A null target counts as not empty, so it gets DSM_BROWSE.
        const bool empty = target && isEmpty(data::dataSetOf(target));
        message.number = empty ? DSM_NORECORD : DSM_BROWSE;
    }
    return message;
}

} // namespace qz::relations
