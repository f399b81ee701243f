/*
 * Writes one row for each rights change into the key-data log table. The connection and the
 * function object are fetched through the two callbacks on each record call, so logging uses
 * whatever connection the screen holds at that moment.
 */
#include "screens/rights/RightsAudit.h"

#include "platform/db/Connection.h"
#include "runtime/TgwxFuntionClass.h"

#include <QSysInfo>

namespace qz::screens::rights {

RightsAudit::RightsAudit(std::function<db::Connection*()> connection,
                         std::function<runtime::TgwxFuntionClass&()> functions)
    : m_connection(std::move(connection))
    , m_functions(std::move(functions)) {}

void RightsAudit::record(const KeyDataChange& change) const {
    db::Connection* connection = m_connection();
    // With no connection, the change is dropped without a log row.
    if (!connection)
        return;
    // A new GUID, the user ID and the server time come from the function object; the host name is
    // this machine's.
    runtime::TgwxFuntionClass& functions = m_functions();
    connection->execute(
        QStringLiteral("INSERT INTO smLogKeyDataUpdate (uGUID, sTableName, sFieldName, sOperate, "
                       "sOldValue, sNewValue, sHostName, sUserID, tOperateTime, sContent, "
                       "sKeyFieldName, sKeyFieldValue) VALUES (:uGUID, :sTableName, :sFieldName, "
                       ":sOperate, :sOldValue, :sNewValue, :sHostName, :sUserID, :tOperateTime, "
                       ":sContent, :sKeyFieldName, :sKeyFieldValue)"),
        {{"uGUID", functions.NewCombGUID()},
         {"sTableName", change.table},
         {"sFieldName", change.field},
         {"sOperate", change.operation},
         {"sOldValue", change.oldValue},
         {"sNewValue", change.newValue},
         {"sHostName", QSysInfo::machineHostName()},
         {"sUserID", functions.GetUserID()},
         {"tOperateTime", functions.GetServerDateTime()},
         {"sContent", change.content},
         {"sKeyFieldName", change.keyField},
         {"sKeyFieldValue", change.keyValue}});
}

} // namespace qz::screens::rights
