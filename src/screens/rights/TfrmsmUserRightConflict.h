#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QTableWidget;

namespace qz::screens::rights {

// "用户权限冲突": the roles of one user and the control properties that they set differently.
// "继续检测" (accepted) goes on with the next user, "取消检测" (rejected) ends the check.
class TfrmsmUserRightConflict : public QDialog {
    Q_OBJECT

public:
    explicit TfrmsmUserRightConflict(QWidget* parent = nullptr);

    // The user's code, role names and conflict rows (name, caption, property, count, type).
    void showUser(const QString& userCode, const QStringList& roleNames,
                  const QList<QStringList>& conflicts);
    QString header() const;
    QListWidget* roleList() const { return m_roles; }
    QTableWidget* conflictGrid() const { return m_conflicts; }

private:
    QLabel* m_header;
    QListWidget* m_roles;
    QTableWidget* m_conflicts;
};

} // namespace qz::screens::rights
