#pragma once

#include "screens/rights/RightsNodes.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QTreeWidget;

namespace qz::db {
class Connection;
}

namespace qz::screens::rights {

// "比较权限组": two roles side by side, listing the menu entries that only one of them grants.
// The list follows every change of either role.
class TfrmsmRoleCompare : public QDialog {
    Q_OBJECT

public:
    TfrmsmRoleCompare(db::Connection& connection, const QList<TRoleNode>& roles,
                      QWidget* parent = nullptr);

    // Chooses the two roles by their position in the role list.
    void compare(int first, int second);
    QComboBox* firstRole() const { return m_first; }
    QComboBox* secondRole() const { return m_second; }
    QTreeWidget* differences() const { return m_differences; }
    QString summary() const;

private:
    void refresh();
    QString nameAt(int index) const;

    db::Connection& m_connection;
    QList<TRoleNode> m_roles;
    QComboBox* m_first;
    QComboBox* m_second;
    QTreeWidget* m_differences;
    QLabel* m_summary;
};

} // namespace qz::screens::rights
