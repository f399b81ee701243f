#pragma once

#include "forms/TMainBaseForm.h"

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::rights {

class RoleTreeOperations;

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
    // Reloads the roles matching `condition`.
    void LoadRoleList(const QString& condition);
    // Fills a role's subtree with its granted menu entries (only once).
    void LoadRoleRights(QTreeWidgetItem* node);
    // Grants the current menu entry with its path and subtree to the role of `target`.
    bool GrantMenuEntry(QTreeWidgetItem* target);

    QTreeWidget* roleTree() const;
    QTreeWidget* menuTree() const;
    data::TgwxDataSet* dataSet(const QString& name) const;

public Q_SLOTS:
    void btnFreshRoleClick(QObject* Sender);
    void btnFreshMenuClick(QObject* Sender);
    void btnAddRoleClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void btnQueryClick(QObject* Sender);

private:
    void beforeActive();
    void afterActive();
    void wireTrees();
    void addRole(const QString& caption);
    void editRole(const QString& caption);

    std::unique_ptr<RoleTreeOperations> m_roleTree;
};

// Makes the first row holding `values` in `fields` ("a;b") current, as a user's pick does; false
// when there is none.
bool locateRow(data::TgwxDataSet& dataSet, const QString& fields, const QVariantList& values);

// The client filter of the quick search: the user code, name or mobile number contains `text`
// literally (a typed %, _, [ or ' finds itself).
QString quickSearchFilter(const QString& text);

} // namespace qz::screens::rights
