/*
 * Builds the modal dialog used to add, edit or copy a role, with one line edit each for code, name
 * and remark, plus OK and Cancel buttons. Callers read the edits after exec, and showRole fills
 * them in beforehand.
 */
#include "screens/rights/TFrmsmRoleAdd.h"

#include "controls/common/DialogButtons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qz::screens::rights {

TFrmsmRoleAdd::TFrmsmRoleAdd(const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_code(new QLineEdit(this))
    , m_name(new QLineEdit(this))
    , m_remark(new QLineEdit(this)) {
    setObjectName(QStringLiteral("FrmsmRoleAdd"));
    // The regex removes a button accelerator marker, one character in "(&…)", so "修改权限组(&E)" shows
    // as "修改权限组".
    setWindowTitle(QString(caption).remove(QRegularExpression(QStringLiteral("\\(&.\\)"))));
    m_code->setObjectName(QStringLiteral("edRoleID"));
    m_name->setObjectName(QStringLiteral("edRoleName"));
    m_remark->setObjectName(QStringLiteral("edRemark"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("权限组代码"), m_code);
    form->addRow(QStringLiteral("权限组名称"), m_name);
    form->addRow(QStringLiteral("备注"), m_remark);
    QDialogButtonBox* buttons = controls::okCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void TFrmsmRoleAdd::showRole(const QString& code, const QString& name, const QString& remark) {
    m_code->setText(code);
    m_name->setText(name);
    m_remark->setText(remark);
    // The code is read-only only for 'gwxsoft', in any letter case such as "GWXSOFT". Any other
    // code makes the field writable again.
    m_code->setReadOnly(code.compare(QLatin1String("gwxsoft"), Qt::CaseInsensitive) == 0);
}

} // namespace qz::screens::rights
