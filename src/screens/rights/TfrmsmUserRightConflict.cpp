/*
 * Builds a dialog that shows one user's roles beside a grid of conflicting control properties, and
 * is reused for each user during a check. The constructor lays out the header, the role list and
 * the five-column grid side by side with widths in a 1 to 3 ratio, and two buttons wired to accept
 * and reject. showUser replaces the header, the list and the grid each time it is called. The
 * caller reads the result of exec to decide whether to go on with the next user.
 */
#include "screens/rights/TfrmsmUserRightConflict.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qz::screens::rights {

TfrmsmUserRightConflict::TfrmsmUserRightConflict(QWidget* parent)
    : QDialog(parent)
    , m_header(new QLabel(this))
    , m_roles(new QListWidget(this))
    , m_conflicts(new QTableWidget(0, 5, this)) {
    setObjectName(QStringLiteral("frmsmUserRightConflict"));
    setWindowTitle(QStringLiteral("用户权限冲突"));
    m_conflicts->setHorizontalHeaderLabels({QStringLiteral("组件名"), QStringLiteral("组件中文名"),
                                            QStringLiteral("组件属性"), QStringLiteral("冲突数目"),
                                            QStringLiteral("组件类型")});
    m_conflicts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_conflicts->horizontalHeader()->setStretchLastSection(true);
    m_conflicts->verticalHeader()->hide();
    auto* roleBox = new QVBoxLayout;
    roleBox->addWidget(new QLabel(QStringLiteral("所在权限组"), this));
    roleBox->addWidget(m_roles);
    auto* lists = new QHBoxLayout;
    lists->addLayout(roleBox, 1);
    lists->addWidget(m_conflicts, 3);
    auto* goOn = new QPushButton(QStringLiteral("继续检测"), this);
    auto* stop = new QPushButton(QStringLiteral("取消检测"), this);
    // As the default button, 继续检测 is triggered by Enter, so pressing Enter moves on to the next
    // user.
    goOn->setDefault(true);
    connect(goOn, &QPushButton::clicked, this, &QDialog::accept);
    connect(stop, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(goOn);
    buttons->addWidget(stop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(720, 360);
}

void TfrmsmUserRightConflict::showUser(const QString& userCode, const QStringList& roleNames,
                                       const QList<QStringList>& conflicts) {
    m_header->setText(userCode + QStringLiteral("【所在权限组】"));
    m_roles->clear();
    m_roles->addItems(roleNames);
    // The row count is set first so that setItem has cells to fill; rows left over from the
    // previous user beyond the new count are dropped.
    m_conflicts->setRowCount(int(conflicts.size()));
    for (int row = 0; row < conflicts.size(); ++row)
        for (int column = 0; column < 5; ++column)
            m_conflicts->setItem(row, column, new QTableWidgetItem(conflicts[row].value(column)));
}

QString TfrmsmUserRightConflict::header() const {
    return m_header->text();
}

} // namespace qz::screens::rights
