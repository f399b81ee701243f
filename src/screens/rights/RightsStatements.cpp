/*
 * Builds the SQL text that the rights screen's datasets run, returned as string lists. System mode
 * widens every query: it returns all main-menu entries and all users, and it lists the 'gwxsoft'
 * role first. Outside system mode, the menu is limited to entries granted to the roles of
 * :sUserID, and both the 'gwxsoft' role and its members are left out. The caller's conditions are
 * pasted into the text, while keys and user codes travel only as named parameters.
 */
#include "screens/rights/RightsStatements.h"

namespace qz::screens::rights {

namespace {

// A blank or whitespace-only condition becomes "1=2", which matches no rows; for example "  "
// gives "WHERE (1=2)" rather than an empty "WHERE ()".
QString conditionOrNone(const QString& condition) {
    return condition.trimmed().isEmpty() ? QStringLiteral("1=2") : condition;
}

} // namespace

// The pieces stay in the order select, optional grant filter, ORDER BY, so that the filter's "and"
// always lands inside the WHERE clause.
QStringList menuEntriesSql(bool systemMode) {
    QStringList lines{QStringLiteral("SELECT A.uGuid,A.sControlName,A.usmFormClassGUID,"
                                     "A.usmControlGuid FROM smControl A WITH(NOLOCK) "
                                     "Where sControlType='MainMenu'")};
    if (!systemMode)
        lines << QStringLiteral(
            " and A.uGUID IN (SELECT DISTINCT usmControlGUID FROM smRoleRight A "
            "LEFT JOIN smUserRoleRelation B ON A.usmRoleGUID=B.usmRoleGUID "
            "WHERE B.sUserID= :sUserID) ");
    lines << QStringLiteral("ORDER BY A.iMenuOrder ASC ");
    return lines;
}

QStringList userListSql(const QString& condition, bool systemMode) {
    QString sql =
        QStringLiteral("SELECT A.*,H.sEmployeeNo,H.sEmployeeNameCN,P.sDeptName FROM dbo.smUser A "
                       "WITH(NOLOCK) LEFT JOIN hrEmployee H WITH(NOLOCK) ON H.uGUID = "
                       "A.uhrEmployeeGUID LEFT JOIN hrDept P WITH(NOLOCK) ON P.uGUID = "
                       "H.uhrDeptGUID WHERE (") +
        conditionOrNone(condition);
    // The caller's condition is closed in parentheses before "AND NOT EXISTS", so an OR inside it
    // cannot slip past the exclusion of 'gwxsoft' members.
    if (systemMode)
        sql += QStringLiteral(") ORDER BY A.sUserId ");
    else
        sql += QStringLiteral(
            ") AND NOT EXISTS(SELECT TOP 1 1 FROM dbo.smRole B WITH(NOLOCK) "
            "JOIN dbo.smUserRoleRelation C WITH(NOLOCK) ON B.uGUID = C.usmRoleGUID "
            "WHERE A.sUserId = C.sUserId AND B.sRoleId = 'gwxsoft' ) ORDER BY sUserId ");
    return {sql};
}

QStringList roleListSql(const QString& condition, bool systemMode) {
    QString sql = QStringLiteral("SELECT * FROM dbo.smRole WITH(NOLOCK) WHERE (") +
                  conditionOrNone(condition);
    // In system mode the CASE sorts 'gwxsoft' by '0' in place of its code, which puts it ahead of
    // every code that sorts after '0'.
    if (systemMode)
        sql += QStringLiteral(") Order by CASE sRoleId WHEN 'gwxsoft' then '0' else sRoleId end ");
    else
        sql += QStringLiteral(") AND sRoleId<>'gwxsoft' Order by sRoleId");
    return {sql};
}

// The left join keeps only main-menu controls. The "b.usmControlGuid is not NULL" test then drops
// grants whose control found no main-menu row, and also any whose parent key is null. Rows come
// out by role, then by menu order.
QStringList roleRightsSql(bool oneRole) {
    return {QStringLiteral("select a.uGuid,a.usmRoleGUID,a.usmControlGuid,b.usmFormClassGUID,"
                           "b.sControlName,b.usmControlGuid usmControlParentGUID from smRoleRight "
                           "a left join smControl b on (a.usmControlGuid=b.uGuid and "
                           "sControlType='MainMenu') where ") +
            (oneRole ? QStringLiteral("usmRoleGUID= :usmRoleGUID and ") : QString()) +
            QStringLiteral("b.usmControlGuid is not NULL ORDER BY a.usmRoleGUID,b.iMenuOrder ASC")};
}

// Passed to LoadRoleList together with a "sUserID=" parameter, so that only the user's own roles
// are loaded.
QString rolesOfUserCondition() {
    return QStringLiteral("uGUID IN (SELECT usmRoleGUID FROM dbo.smUserRoleRelation(NOLOCK) "
                          "WHERE sUserID= :sUserID)");
}

} // namespace qz::screens::rights
