/*
 * Implements the user page of the rights screen on top of the users, memberships and roles
 * datasets and a membership tree, all supplied through Parts. The screen forwards the users
 * dataset's events here. These events refuse edits and deletes of the system user, block a post
 * without a password, set defaults on a new row and switch controls with the edit state.
 * m_passwordSet links setPassword to afterPost, so a password change is audited only once its row
 * is saved and is forgotten on cancel. Permanent deletion and membership changes write their audit
 * record inside the same database transaction as the change.
 */
#include "screens/rights/UserListOperations.h"

#include "data/dataset/TgwxDataSet.h"
#include "platform/common/QzCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/db/RowCache.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFuntionClass.h"
#include "screens/rights/RightsStatements.h"
#include "screens/rights/TFrmsmRoleRight.h"
#include "screens/rights/TfrmSetUserPassword.h"
#include "screens/rights/TfrmsmUserRightConflict.h"

#include <QTreeWidget>

namespace qz::screens::rights {

using namespace Qt::StringLiterals;

bool isSystemCode(const QString& code) {
    // Surrounding spaces and letter case are ignored, so a padded or upper-case form also matches.
    return code.trimmed().compare(u"gwxsoft"_s, Qt::CaseInsensitive) == 0;
}

UserListOperations::UserListOperations(Parts parts)
    : m_parts(std::move(parts)) {}

QString UserListOperations::currentUserCode() const {
    data::TgwxDataSet& users = *m_parts.users;
    // An empty code stands for no current user: isSystemCode rejects it, and addMembership treats
    // it as nothing to do.
    if (!users.active() || users.isEmpty())
        return {};
    return users.fieldValue(u"sUserID"_s).toString().trimmed();
}

bool UserListOperations::isSystemUser() const {
    return isSystemCode(currentUserCode());
}

void UserListOperations::beforeEdit(bool& accept) {
    // System mode lets even the system user be edited; beforeDelete has no such exception.
    if (m_parts.systemMode() || !isSystemUser())
        return;
    m_parts.functions().ShowMessage(u"当前用户为系统用户,不能修改!"_s);
    accept = false;
}

void UserListOperations::beforeDelete(bool& accept) {
    if (!isSystemUser())
        return;
    m_parts.functions().ShowMessage(u"当前用户为系统用户,不能删除!"_s);
    accept = false;
}

void UserListOperations::beforePost(bool& accept) {
    // Any non-empty stored value passes, the scrambled form included; only an empty one blocks the
    // post.
    if (!m_parts.users->fieldValue(u"sPassWord"_s).toString().isEmpty())
        return;
    m_parts.functions().ShowMessage(u"密码不能为空，请设置密码！"_s);
    accept = false;
}

void UserListOperations::afterInsert() {
    m_parts.users->setFieldValue(u"bDesignReport"_s, false);
    m_parts.users->setFieldValue(u"bAllowExport"_s, true);
}

void UserListOperations::afterScroll() {
    if (m_parts.followCurrentUser())
        refreshMemberships();
}

void UserListOperations::afterSetControlState() {
    const data::TgwxDataSet& users = *m_parts.users;
    const bool editing = users.active() && users.isEditingRow();
    // The system user keeps the systemLocked controls disabled even while edited, so those
    // controls open only when an ordinary user is being edited.
    const bool unlocked = editing && !isSystemUser();
    for (const QPointer<QWidget>& control : m_parts.systemLocked)
        if (control)
            control->setEnabled(unlocked);
    for (const QPointer<QWidget>& control : m_parts.searchControls)
        if (control)
            control->setEnabled(!editing);
}

void UserListOperations::afterPost() {
    // exchange reads and clears the flag in one step, so a password change is logged once even if
    // the row is posted again.
    if (!std::exchange(m_passwordSet, false))
        return;
    const QString code = currentUserCode();
    // Both the old and the new value are recorded as hiddenPassword, not the field's content.
    m_parts.audit({u"smUser"_s, u"sPassWord"_s, u"修改"_s, hiddenPassword, hiddenPassword,
                   u"sUserID"_s, code, u"重设用户[%1]的登录密码"_s.arg(code)});
}

void UserListOperations::deleteUser() {
    data::TgwxDataSet& users = *m_parts.users;
    if (!users.active() || users.isEmpty())
        return;
    const QString code = currentUserCode();
    if (users.fieldValue(u"bUsable"_s).toBool()) {
        // The record count is compared before and after so the audit is written only when Delete
        // really took the row out of the cache, and not when it was refused, for example by
        // beforeDelete.
        const int before = users.rowCache().recordCount();
        users.Delete(); // smUser keeps its rows: the delete marks the user unusable
        if (users.rowCache().recordCount() < before)
            m_parts.audit({u"smUser"_s, u"bUsable"_s, u"修改"_s, u"1"_s, u"0"_s, u"sUserID"_s, code,
                           u"停用用户[%1]"_s.arg(code)});
        return;
    }
    const QString question = u"当前用户已标识为不可用,确认执行永久删除吗?"_s;
    // Any answer except OK leaves the user untouched.
    if (m_parts.functions().ShowQuestion(question, u"Confirmed"_s, runtime::mbOKCancel) !=
        runtime::idOK)
        return;
    db::Connection* connection = m_parts.connection();
    if (!connection)
        return;
    {
        // The row delete and its audit record share one transaction, and commit is reached only
        // after both have run.
        db::Transaction transaction(*connection);
        connection->execute(u"DELETE dbo.smUser WHERE uGUID = :uGUID"_s,
                            {{"uGUID", users.fieldValue(u"uGUID"_s)}});
        m_parts.audit({u"smUser"_s,
                       u"sUserID"_s,
                       u"删除"_s,
                       code,
                       {},
                       u"sUserID"_s,
                       code,
                       u"删除用户[%1]"_s.arg(code)});
        transaction.commit();
    }
    // The row was removed directly in the database rather than through the dataset, so the list is
    // reloaded.
    users.Refresh();
}

void UserListOperations::setPassword() {
    data::TgwxDataSet& users = *m_parts.users;
    if (!users.active() || !users.isEditingRow())
        return;
    // This is the same rule as beforeEdit: outside system mode the system user's password cannot
    // be set.
    if (!m_parts.systemMode() && isSystemUser())
        return;
    TfrmSetUserPassword dialog(
        [this](const QString& text) { m_parts.functions().ShowWarning(text, u"提示"_s); },
        m_parts.dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    users.setFieldValue(u"sPassWord"_s,
                        common::ScrambleText(dialog.password(), common::passwordKey(), true));
    // The flag waits for afterPost, which logs the change, or for afterCancel, which drops it.
    m_passwordSet = true;
}

void UserListOperations::checkConflicts(data::TgwxDataSet& results) {
    data::TgwxDataSet& users = *m_parts.users;
    db::Connection* connection = m_parts.connection();
    if (!users.active() || users.isEmpty() || users.isEditingRow() || !connection)
        return;
    TfrmsmUserRightConflict dialog(m_parts.dialogParent());
    const auto texts = [](db::RowCache& cache, int row) {
        QStringList values;
        for (int column = 0; column < cache.columnCount(); ++column)
            values << cache.valueAt(cache.visibleRow(row), column).toString();
        return values;
    };
    db::RowCache& userRows = users.rowCache();
    // The check starts at the current user. This finds the visible position whose row matches the
    // bookmark; if none matches, first ends at recordCount and no user is checked.
    int first = 0;
    while (first < userRows.recordCount() && userRows.visibleRow(first) != userRows.bookmark())
        ++first;
    for (int row = first; row < userRows.recordCount(); ++row) {
        // Moving to each user makes currentUserCode read that user, which is why the list stays on
        // the last user checked.
        users.GotoBookmark(userRows.visibleRow(row));
        const QString userCode = currentUserCode();
        // results is closed and reopened for each user, with the procedure run on that user's
        // code.
        results.Close();
        results.oSQLOptions.setSql({u"EXEC smCheckUserRight :sUserID"_s});
        results.Parameters = {u"sUserID="_s + userCode};
        results.Open();
        // Users without conflict rows are passed over without showing the dialog.
        if (!results.isEmpty()) {
            QStringList roleNames;
            db::Result names = connection->query(
                u"select sRoleName from smUserRoleRelation A left join smRole B on "
                "A.usmRoleGUID=B.uGUID where sUserid= :sUserID"_s,
                {{"sUserID", userCode}});
            while (names.next())
                roleNames << names.value(0).toString();
            QList<QStringList> conflicts;
            db::RowCache& cache = results.rowCache();
            for (int row = 0; row < cache.recordCount(); ++row)
                conflicts << texts(cache, row);
            dialog.showUser(userCode, roleNames, conflicts);
            // Any result except 继续检测 ends the whole check at this user.
            if (dialog.exec() != QDialog::Accepted)
                return;
        }
    }
}

void UserListOperations::refreshMemberships() {
    QTreeWidget& tree = *m_parts.membershipTree;
    tree.clear();
    // Filters are cleared so the tree is built from every loaded row. With followCurrentUser on,
    // only the current user's roles are loaded; otherwise every role is.
    m_parts.roles->setFiltered(false);
    if (m_parts.followCurrentUser())
        m_parts.loadRoleList(rolesOfUserCondition(), {u"sUserID="_s + currentUserCode()});
    else
        m_parts.loadRoleList(u"1=1"_s, {});
    data::TgwxDataSet& memberships = *m_parts.memberships;
    memberships.setFiltered(false);
    // Refreshing an open dataset, or opening a closed one, makes the memberships match the
    // database before the tree is built.
    if (memberships.active())
        memberships.Refresh();
    else
        memberships.Open();
    data::TgwxDataSet& roles = *m_parts.roles;
    if (!roles.active() || roles.isEmpty())
        return;
    db::RowCache& roleRows = roles.rowCache();
    db::RowCache& memberRows = memberships.rowCache();
    const auto text = [](db::RowCache& cache, int row, const QString& field) {
        return cache.valueAt(cache.visibleRow(row), cache.indexOf(field)).toString().trimmed();
    };
    for (int role = 0; role < roleRows.recordCount(); ++role) {
        const TRoleNode node{text(roleRows, role, u"uGUID"_s), text(roleRows, role, u"sRoleID"_s),
                             text(roleRows, role, u"sRoleName"_s),
                             text(roleRows, role, u"sRemark"_s)};
        auto* roleItem = new QTreeWidgetItem(&tree, {node.name});
        setNode(roleItem, node);
        for (int member = 0; member < memberRows.recordCount(); ++member) {
            // compare returns non-zero on a mismatch, so members of other roles are skipped; role
            // keys match case-insensitively.
            if (text(memberRows, member, u"usmRoleGUID"_s).compare(node.key, Qt::CaseInsensitive))
                continue;
            const TUserRole membership{text(memberRows, member, u"uGUID"_s),
                                       text(memberRows, member, u"sUserID"_s),
                                       text(memberRows, member, u"sUserName"_s), node.key};
            auto* item = new QTreeWidgetItem(roleItem, {membership.userName});
            setNode(item, membership);
        }
    }
}

bool UserListOperations::addMembership(QTreeWidgetItem* target) {
    QTreeWidgetItem* roleItem = target;
    // Walking up to the top-level node means a drop on a role or on any of its members adds to
    // that role.
    while (roleItem && roleItem->parent())
        roleItem = roleItem->parent();
    const QString roleKey = roleKeyOf(nodeOf(roleItem));
    const QString userCode = currentUserCode();
    // When there is no role under the drop, or no current user, nothing is added.
    if (roleKey.isEmpty() || userCode.isEmpty())
        return false;
    // A user already listed under the role is not added again; codes are compared
    // case-insensitively.
    for (int child = 0; child < roleItem->childCount(); ++child) {
        const RightsNode node = nodeOf(roleItem->child(child));
        if (const auto* member = std::get_if<TUserRole>(&node);
            member && member->userCode.compare(userCode, Qt::CaseInsensitive) == 0)
            return false;
    }
    data::TgwxDataSet& memberships = *m_parts.memberships;
    if (!memberships.active())
        memberships.Open();
    const QString userName = m_parts.users->fieldValue(u"sUserName"_s).toString().trimmed();
    const TUserRole membership{m_parts.functions().NewCombGUID(), userCode, userName, roleKey};
    const RightsNode roleNode = nodeOf(roleItem);
    const QString roleName = std::get<TRoleNode>(roleNode).name;
    db::Connection* connection = m_parts.connection();
    if (!connection)
        return false;
    db::Transaction transaction(*connection);
    memberships.Append();
    memberships.setFieldValue(u"uGUID"_s, membership.key);
    memberships.setFieldValue(u"sUserID"_s, userCode);
    memberships.setFieldValue(u"usmRoleGUID"_s, roleKey);
    memberships.setFieldValue(u"sUserName"_s, userName);
    memberships.Post();
    // If the post fails, a row still being edited is cancelled and the transaction is never
    // committed.
    if (!memberships.postedOk()) {
        if (memberships.isEditingRow())
            memberships.Cancel();
        return false;
    }
    m_parts.audit({u"smUserRoleRelation"_s,
                   u"usmRoleGUID"_s,
                   u"新增"_s,
                   {},
                   roleName,
                   u"sUserID"_s,
                   userCode,
                   u"用户[%1]加入权限组[%2]"_s.arg(userCode, roleName)});
    transaction.commit();
    // Cache changes are accepted only after the commit, and the tree gets the new member without a
    // reload.
    memberships.AcceptCacheChanges();
    auto* item = new QTreeWidgetItem(roleItem, {userName});
    setNode(item, membership);
    return true;
}

bool UserListOperations::removeMembership() {
    // Only a selected member node can be removed; a selected role node, or no selection at all,
    // returns false.
    QTreeWidgetItem* item = m_parts.membershipTree->currentItem();
    const RightsNode node = nodeOf(item);
    const auto* member = std::get_if<TUserRole>(&node);
    if (!member)
        return false;
    data::TgwxDataSet& memberships = *m_parts.memberships;
    memberships.setFiltered(false);
    // The filter is cleared so that locateRow searches every membership for the node's key.
    if (!memberships.active() || !locateRow(memberships, u"uGUID"_s, {member->key}))
        return false;
    const RightsNode roleNode = nodeOf(item->parent());
    const auto* role = std::get_if<TRoleNode>(&roleNode);
    const QString roleName = role ? role->name : QString();
    db::Connection* connection = m_parts.connection();
    if (!connection)
        return false;
    db::Transaction transaction(*connection);
    const int before = memberships.rowCache().recordCount();
    memberships.Delete();
    // An unchanged count means the delete did not happen, so nothing is audited or committed.
    if (memberships.rowCache().recordCount() >= before)
        return false;
    m_parts.audit({u"smUserRoleRelation"_s,
                   u"usmRoleGUID"_s,
                   u"删除"_s,
                   roleName,
                   {},
                   u"sUserID"_s,
                   member->userCode,
                   u"用户[%1]退出权限组[%2]"_s.arg(member->userCode, roleName)});
    transaction.commit();
    memberships.AcceptCacheChanges();
    // Deleting the item also takes it out of its role node in the tree.
    delete item;
    return true;
}

} // namespace qz::screens::rights
