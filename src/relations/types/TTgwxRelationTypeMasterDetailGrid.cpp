/*
 * Chooses the state message for the grid form of master-detail, starting from a record numbered 0,
 * which is not sent. Editing by the master sets the target to DSM_GRIDEDIT. Browse or no-record
 * gives the detail the inherited detailState, and cancel, save or grid browse gives the detail
 * DSM_GRIDBROWSE. Other combinations keep 0.
 */
#include "relations/types/TTgwxRelationTypeMasterDetailGrid.h"

namespace qz::relations {

using namespace qz::messages;

TTgwxRelationTypeMasterDetailGrid::TTgwxRelationTypeMasterDetailGrid(QObject* owner)
    : TgwxRelationTypeMasterDetail(owner) {}

TgwxMessage TTgwxRelationTypeMasterDetailGrid::GetStateMessage(const QObject* sender,
                                                               const QObject* target,
                                                               quint32 number) const {
    TgwxMessage message = stateRecord(target, 0);
    const bool toDetail = target && target == secondSource();
    if (number == DSM_APPEND || number == DSM_EDIT || number == DSM_GRIDEDIT) {
        if (sender && sender == mainSource())
            message.number = DSM_GRIDEDIT;
    } else if (number == DSM_NORECORD || number == DSM_BROWSE) {
        if (toDetail)
            message.number = detailState();
    } else if (number == DSM_CANCEL || number == DSM_SAVE || number == DSM_GRIDBROWSE) {
        if (toDetail)
            message.number = DSM_GRIDBROWSE;
    }
    return message;
}

bool TTgwxRelationTypeMasterDetailGrid::IsRelayExempt(const QObject* dataSource) const {
    // Only the detail's own state changes are exempt from relaying.
    return dataSource && dataSource == secondSource();
}

} // namespace qz::relations
