/*
 * Builds a password dialog with two masked line edits in a form, an OK button wired to confirm and
 * a cancel button wired to reject. confirm checks the trimmed entries and reports problems through
 * the warning callback given to the constructor, leaving the dialog open. Only equal, non-empty
 * entries accept the dialog, after which password() returns the trimmed text.
 */
#include "screens/rights/TfrmSetUserPassword.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::screens::rights {

TfrmSetUserPassword::TfrmSetUserPassword(Warning warn, QWidget* parent)
    : QDialog(parent)
    , m_warn(std::move(warn))
    , m_password(new QLineEdit(this))
    , m_confirm(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmSetUserPassword"));
    setWindowTitle(QStringLiteral("设置用户密码"));
    for (QLineEdit* edit : {m_password, m_confirm})
        edit->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("新密码"), m_password);
    form->addRow(QStringLiteral("确认新密码"), m_confirm);
    auto* ok = new QPushButton(QStringLiteral("确认(&S)"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消(&Q)"), this);
    // Being the default button, Enter in either field runs confirm.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmSetUserPassword::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(300);
}

QString TfrmSetUserPassword::password() const {
    // Only the first field is read; after an accepted confirm both fields match.
    return m_password->text().trimmed();
}

void TfrmSetUserPassword::confirm() {
    const QString first = m_password->text().trimmed();
    const QString second = m_confirm->text().trimmed();
    // Emptiness is tested before equality, so two blank entries warn about an empty password
    // rather than a mismatch.
    if (first.isEmpty()) {
        m_warn(QStringLiteral("输入的密码不能为空！"));
        return;
    }
    if (first != second) {
        m_warn(QStringLiteral("两次输入的密码不一致！"));
        return;
    }
    accept();
}

} // namespace qz::screens::rights
