#pragma once

#include "screens/rights/RightsAudit.h"
#include "screens/rights/RightsNodes.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qz::data {
class TgwxDataSet;
}
namespace qz::db {
class Connection;
}
namespace qz::runtime {
class TgwxFuntionClass;
}

namespace qz::screens::rights {

// The user page of the rights screen: the rules of the user list (the system user, passwords,
// defaults of a new user, which controls an edit opens), deleting a user (mark, then remove),
// passwords, and the tree of roles with their member users.
class UserListOperations {
public:
    struct Parts {
        data::TgwxDataSet* users = nullptr;
        data::TgwxDataSet* memberships = nullptr;
        data::TgwxDataSet* roles = nullptr;
        QTreeWidget* membershipTree = nullptr;
        // Enabled only while a user other than the system user is edited.
        QList<QPointer<QWidget>> systemLocked;
        // Enabled only while the list is not edited.
        QList<QPointer<QWidget>> searchControls;
        std::function<bool()> systemMode;
        std::function<bool()> followCurrentUser; // "查看用户权限"
        std::function<void(const QString& condition, const QStringList& parameters)> loadRoleList;
        std::function<runtime::TgwxFuntionClass&()> functions;
        std::function<db::Connection*()> connection;
        std::function<QWidget*()> dialogParent;
        std::function<void(const KeyDataChange&)> audit;
    };

    explicit UserListOperations(Parts parts);

    // The dataset events of the user list.
    void beforeEdit(bool& accept);
    void beforeDelete(bool& accept);
    void beforePost(bool& accept);
    void afterInsert();
    void afterScroll();
    void afterSetControlState();
    // A password set in the dialog is logged once its row is saved.
    void afterPost();
    void afterCancel() { m_passwordSet = false; }

    // "删除(&D)": a usable user is marked unusable; an unusable one is removed after a question.
    void deleteUser();
    // "设置登陆密码": asks for the password and writes it, scrambled, into the edited row.
    void setPassword();

    // Runs the conflict check from the current user to the last one, showing each user that has
    // conflicts until the user stops; the list stays on the last user checked.
    void checkConflicts(data::TgwxDataSet& results);

    // The roles (all, or the current user's) with their members below them.
    void refreshMemberships();
    // Makes the current user a member of the role of `target`; false when nothing was added.
    bool addMembership(QTreeWidgetItem* target);
    // Ends the membership of the selected member node.
    bool removeMembership();

private:
    QString currentUserCode() const;
    bool isSystemUser() const;

    Parts m_parts;
    bool m_passwordSet = false;
};

// Whether `code` names the system user or role "gwxsoft".
bool isSystemCode(const QString& code);

} // namespace qz::screens::rights
