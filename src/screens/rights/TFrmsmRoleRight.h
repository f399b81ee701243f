#pragma once

#include "forms/TMainBaseForm.h"

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::rights {

class RightsAudit;
class RoleTreeOperations;
class UserListOperations;

// The rights screen "权限管理": roles and the menu entries granted to them on the first page,
// users and their memberships on the second. With IsSystem it also shows and maintains the
// system user and role "gwxsoft" and offers every menu entry; otherwise only the entries granted
// to the administrator's own roles can be granted.
class TFrmsmRoleRight : public forms::TMainBaseForm {
    Q_OBJECT
    Q_PROPERTY(bool IsSystem MEMBER IsSystem)

public:
    bool IsSystem = false;

    Q_INVOKABLE explicit TFrmsmRoleRight(QObject* owner = nullptr);
    ~TFrmsmRoleRight() override;

    // Reloads the users matching `condition` (a condition of the screen's own; blank: none).
    void LoadUserList(const QString& condition);
    // Reloads the roles matching `condition`, with the values of its :parameters
    // ("name=value").
    void LoadRoleList(const QString& condition, const QStringList& parameters = {});
    // Fills a role's subtree with its granted menu entries (only once).
    void LoadRoleRights(QTreeWidgetItem* node);
    // Grants the current menu entry with its path and subtree to the role of `target`.
    bool GrantMenuEntry(QTreeWidgetItem* target);

    QTreeWidget* roleTree() const;
    QTreeWidget* menuTree() const;
    QTreeWidget* membershipTree() const;
    UserListOperations& users() { return *m_users; }
    data::TgwxDataSet* dataSet(const QString& name) const;

public Q_SLOTS:
    void btnFreshRoleClick(QObject* Sender);
    void btnFreshMenuClick(QObject* Sender);
    void btnAddRoleClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void btnQueryClick(QObject* Sender);
    void btnDelRoleRightClick(QObject* Sender);
    void btnDelRightClick(QObject* Sender);
    void btnPasswordClick(QObject* Sender);
    void btnFreshUserRoleClick(QObject* Sender);
    void btnDelRightUserClick(QObject* Sender);
    void btnCheckRightClick(QObject* Sender);
    void btnPropertyClick(QObject* Sender);
    // "复制权限组": a new role with the selected role's rights.
    void copyRoleClick();
    // "比较权限组": the entries that only one of two roles grants, starting from the selected role.
    void compareRolesClick();
    // "实际权限(&V)": the menu the current user sees, with the roles that grant each entry.
    void btnUserRightsClick(QObject* Sender);
    void cdssmUserBeforeEdit(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdssmUserBeforeDelete(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdssmUserBeforePost(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdssmUserAfterInsert(qz::data::TgwxDataSet* DataSet);
    void cdssmUserAfterScroll(qz::data::TgwxDataSet* DataSet);
    void cdssmUserAfterSetControlState(qz::data::TgwxDataSet* DataSet);
    void cdssmUserAfterPost(qz::data::TgwxDataSet* DataSet);
    void cdssmUserAfterCancel(qz::data::TgwxDataSet* DataSet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Refused while the trees are being rebuilt (the base panel is off meanwhile).
    void closeEvent(QCloseEvent* event) override;

private:
    void beforeActive();
    void afterActive();
    void wireTrees();
    void wireUserPage();
    void showRolePopup(const QPoint& position);
    void addRole(const QString& caption);
    void editRole(const QString& caption);

    std::unique_ptr<RightsAudit> m_audit;
    std::unique_ptr<RoleTreeOperations> m_roleTree;
    std::unique_ptr<UserListOperations> m_users;
};

// Makes the first row holding `values` in `fields` ("a;b") current, as a user's pick does; false
// when there is none.
bool locateRow(data::TgwxDataSet& dataSet, const QString& fields, const QVariantList& values);

// The client filter of the quick search: the user code, name or mobile number contains `text`
// literally (a typed %, _, [ or ' finds itself).
QString quickSearchFilter(const QString& text);

} // namespace qz::screens::rights
