/*
 * Links a master and a detail through one key field on each side. The field names are parsed
 * lazily from the first LinkFields line and cached in mutable optionals until setLinkFields clears
 * them. The key is copied into new detail rows and turned into the detail's filter. State messages
 * come from whether master and detail are empty: editing puts the target into related editing,
 * while cancel, save and browse pick browse, no-record or related edit.
 */
#include "relations/types/TgwxRelationTypeMasterDetail.h"

#include "data/dataset/TgwxDataSet.h"
#include "data/sqlservice/SqlText.h"

namespace qz::relations {

using namespace qz::messages;

namespace {

const QString impossibleKey = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

} // namespace

TgwxRelationTypeMasterDetail::TgwxRelationTypeMasterDetail(QObject* owner)
    : TgwxRelationType(owner) {}

void TgwxRelationTypeMasterDetail::setLinkFields(const QStringList& lines) {
    m_linkFields = lines;
    // Clearing both caches makes the next getter reparse with the new lines.
    m_masterField.reset();
    m_detailField.reset();
}

void TgwxRelationTypeMasterDetail::computeLinkFields() const {
    const QString line = m_linkFields.isEmpty() ? QString() : m_linkFields.first().trimmed();
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    QString master = (equals < 0 ? line : line.left(equals)).trimmed();
    // For " ID = uOrderID " the parts are "ID" and "uOrderID"; a line without '=' names only the
    // master field.
    QString detail = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
    if (master.isEmpty())
        master = QStringLiteral("uGUID");
    if (detail.isEmpty()) {
        // Master table "Orders" gives "uOrdersGUID"; with no master dataset the detail field stays
        // empty and is cached so until setLinkFields runs.
        if (data::TgwxDataSet* masterSet = mainDataSet())
            detail = QLatin1Char('u') + masterSet->oSQLOptions.tableName() + QStringLiteral("GUID");
    }
    m_masterField = master;
    m_detailField = detail;
}

QString TgwxRelationTypeMasterDetail::masterField() const {
    if (!m_masterField)
        computeLinkFields();
    return *m_masterField;
}

QString TgwxRelationTypeMasterDetail::detailField() const {
    if (!m_detailField)
        computeLinkFields();
    return *m_detailField;
}

bool TgwxRelationTypeMasterDetail::IsValid() const {
    // Both datasets must exist and differ; one dataset on both sides is refused.
    return mainDataSet() && secondDataSet() && mainDataSet() != secondDataSet();
}

// A new detail row takes its master's key before the default values are written.
void TgwxRelationTypeMasterDetail::DoMessage(TgwxMessage& message) {
    if (message.number != DSM_APPEND && message.number != DSM_COPY)
        return;
    // Only messages naming the detail's data source count; notifyMasterRelations sets lParam that
    // way.
    if (message.lParam != TgwxMessage::objectParam(secondSource()))
        return;
    data::TgwxDataSet* master = mainDataSet();
    data::TgwxDataSet* detail = secondDataSet();
    // If either side lacks its link field, the new row is left untouched.
    if (!master || !detail || !master->hasField(masterField()) || !detail->hasField(detailField()))
        return;
    const QVariant key = master->isEmpty() ? QVariant() : master->fieldValue(masterField());
    // An empty master gives a null key; otherwise the value is stored as its string form, and a
    // null value stays null.
    detail->setFieldValue(detailField(), key.isNull() ? QVariant() : QVariant(key.toString()));
}

QString TgwxRelationTypeMasterDetail::GetDetailFilter(const data::TgwxDataSet* dataSet) const {
    // Only this relation's detail gets a filter; any other dataset gets an empty string.
    if (!dataSet || dataSet != secondDataSet())
        return {};
    data::TgwxDataSet* master = mainDataSet();
    // With no master row the detail is filtered to the fixed impossibleKey rather than left
    // unfiltered.
    if (!master || master->isEmpty())
        return detailField() + QStringLiteral(" = '") + impossibleKey + QLatin1Char('\'');
    // A master without the key field gives no filter.
    if (!master->hasField(masterField()))
        return {};
    // The master's current value is quoted by sqltext, so field uOrdersGUID with value abc gives
    // "uOrdersGUID = " and the quoted abc.
    return detailField() + QStringLiteral(" = ") +
           data::sqltext::quotedLiteral(master->fieldValue(masterField()).toString());
}

QString TgwxRelationTypeMasterDetail::GetDeleteQuestion(const data::TgwxDataSet*) const {
    return QStringLiteral("DeleteMasterDetail");
}

quint32 TgwxRelationTypeMasterDetail::detailState() const {
    // An empty master means related editing; a filled master with an empty detail means no-record;
    // 0 means no special state, and GetStateMessage then keeps DSM_BROWSE.
    if (isEmpty(mainDataSet()))
        return DSM_RELATEDEDIT;
    return isEmpty(secondDataSet()) ? DSM_NORECORD : 0;
}

TgwxMessage TgwxRelationTypeMasterDetail::GetStateMessage(const QObject*, const QObject* target,
                                                          quint32 number) const {
    TgwxMessage message = stateRecord(target, number);
    if (number == DSM_APPEND || number == DSM_EDIT || number == DSM_GRIDEDIT) {
        message.number = DSM_RELATEDEDIT;
        return message;
    }
    // Other commands return the record with the incoming number unchanged.
    if (number != DSM_CANCEL && number != DSM_SAVE && number != DSM_NORECORD &&
        number != DSM_BROWSE && number != DSM_GRIDBROWSE)
        return message;
    message.number = DSM_BROWSE;
    if (target && target == secondSource()) {
        if (const quint32 state = detailState())
            message.number = state;
    } else if (target && target == mainSource() && isEmpty(mainDataSet())) {
        message.number = DSM_NORECORD;
    }
    return message;
}

} // namespace qz::relations
