/*
 * Builds a dialog that compares two roles picked from a fixed list and lists each menu entry
 * granted by only one of them, with the name of the role that grants it. Both combo boxes hold the
 * same labels in the order of m_roles, so a combo index is also an index into the role list. Any
 * index change in either box calls refresh, which clears the tree, asks roleDifferences for the
 * rows and writes the summary. compare sets both boxes with signals blocked and then refreshes
 * once. A database error from the comparison is shown as text in the summary.
 */
#include "screens/rights/TfrmsmRoleCompare.h"

#include "platform/db/DbError.h"
#include "screens/rights/RightsOverview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qz::screens::rights {

TfrmsmRoleCompare::TfrmsmRoleCompare(db::Connection& connection, const QList<TRoleNode>& roles,
                                     QWidget* parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_roles(roles)
    , m_first(new QComboBox(this))
    , m_second(new QComboBox(this))
    , m_differences(new QTreeWidget(this))
    , m_summary(new QLabel(this)) {
    setObjectName(QStringLiteral("frmsmRoleCompare"));
    setWindowTitle(QStringLiteral("比较权限组"));
    for (const TRoleNode& role : m_roles) {
        // A role with an empty code shows only its name; otherwise name 财务 with code 01 becomes
        // 财务(01).
        const QString label = role.code.isEmpty() ? role.name : role.name + u'(' + role.code + u')';
        m_first->addItem(label);
        m_second->addItem(label);
    }
    m_differences->setColumnCount(2);
    m_differences->setHeaderLabels({QStringLiteral("菜单"), QStringLiteral("只由此权限组授予")});
    m_differences->setRootIsDecorated(false);
    m_differences->header()->resizeSection(0, 300);
    auto* choice = new QFormLayout;
    choice->addRow(QStringLiteral("权限组一"), m_first);
    choice->addRow(QStringLiteral("权限组二"), m_second);
    auto* close = new QPushButton(QStringLiteral("关闭(&X)"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_summary, 1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(m_differences);
    layout->addLayout(buttons);
    resize(560, 440);
    connect(m_first, &QComboBox::currentIndexChanged, this, &TfrmsmRoleCompare::refresh);
    connect(m_second, &QComboBox::currentIndexChanged, this, &TfrmsmRoleCompare::refresh);
    // Starts on the first two roles. With a single role both boxes take index 0, and refresh asks
    // for two different roles. With no roles both boxes stay at -1.
    compare(0, m_roles.size() > 1 ? 1 : 0);
}

void TfrmsmRoleCompare::compare(int first, int second) {
    // Blocking both boxes stops each setCurrentIndex from running refresh on a half-set pair; the
    // single refresh below sees the final pair.
    const QSignalBlocker blockFirst(m_first);
    const QSignalBlocker blockSecond(m_second);
    m_first->setCurrentIndex(first);
    m_second->setCurrentIndex(second);
    refresh();
}

QString TfrmsmRoleCompare::summary() const {
    return m_summary->text();
}

QString TfrmsmRoleCompare::nameAt(int index) const {
    // An index outside the role list gives an empty name instead of reading past the list.
    return index >= 0 && index < m_roles.size() ? m_roles[index].name : QString();
}

void TfrmsmRoleCompare::refresh() {
    m_differences->clear();
    const int first = m_first->currentIndex();
    const int second = m_second->currentIndex();
    // Index -1 means a box has no selection, for example when the role list is empty.
    if (first < 0 || second < 0)
        return m_summary->setText(QStringLiteral("请选择两个权限组"));
    if (first == second)
        return m_summary->setText(QStringLiteral("请选择两个不同的权限组"));
    QList<RoleDifference> found;
    try {
        // A DbError leaves the tree empty, because it was cleared above, and puts the error
        // message into the summary.
        found = roleDifferences(m_connection, m_roles[first].key, m_roles[second].key);
    } catch (const db::DbError& error) {
        return m_summary->setText(QStringLiteral("比较失败：") + error.message());
    }
    for (const RoleDifference& difference : found)
        new QTreeWidgetItem(m_differences,
                            {difference.path, nameAt(difference.grantedByFirst ? first : second)});
    m_summary->setText(found.isEmpty()
                           ? QStringLiteral("两个权限组授予的菜单相同")
                           : QStringLiteral("%1 项菜单只由其中一个权限组授予").arg(found.size()));
}

} // namespace qz::screens::rights
