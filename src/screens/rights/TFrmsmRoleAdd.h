#pragma once

#include <QDialog>

class QLineEdit;

namespace qz::screens::rights {

// The role dialog ("新增权限组" or the editing button's caption): code, name and remark.
class TFrmsmRoleAdd : public QDialog {
    Q_OBJECT

public:
    explicit TFrmsmRoleAdd(const QString& caption, QWidget* parent = nullptr);

    QLineEdit* codeEdit() const { return m_code; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* remarkEdit() const { return m_remark; }
    // Shows a role for editing; the system role's code cannot be changed.
    void showRole(const QString& code, const QString& name, const QString& remark);

private:
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_remark;
};

} // namespace qz::screens::rights
