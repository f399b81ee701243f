/*
 * Shows the menu tree a user actually sees, built from an EffectiveRights value, and produces the
 * header sentence for it. effectiveRightsHeader picks its sentence from the rights scope and the
 * entry count. The constructor builds the header label from it, lays out a three-column tree and
 * fills that tree once. fill rebuilds the hierarchy from a flat list that is ordered parents first
 * and carries depths, and notesOf writes the third column from each entry's flags.
 */
#include "screens/rights/TfrmsmUserRights.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qz::screens::rights {

namespace {

// Joins the notes that apply with a full-width semicolon; an enabled entry whose parent is granted
// gets an empty note.
QString notesOf(const EffectiveEntry& entry) {
    QStringList notes;
    if (!entry.enabled)
        notes << QStringLiteral("不可用");
    if (entry.parentHidden)
        notes << QStringLiteral("上级菜单未授权，显示在顶层");
    return notes.join(QStringLiteral("；"));
}

} // namespace

QString effectiveRightsHeader(const QString& userCode, const EffectiveRights& rights) {
    const qsizetype count = rights.entries.size();
    switch (rights.scope) {
    case EffectiveRights::Scope::NoSuchUser:
        return QStringLiteral("用户 %1 尚未保存").arg(userCode);
    case EffectiveRights::Scope::SuperUser:
        return QStringLiteral("%1 是超级用户，能看到所有菜单（共 %2 项）").arg(userCode).arg(count);
    case EffectiveRights::Scope::SystemRole:
        return QStringLiteral("%1 属于系统权限组，能看到所有菜单（共 %2 项）")
            .arg(userCode)
            .arg(count);
    case EffectiveRights::Scope::Granted:
        break;
    }
    // Only the Granted scope reaches this line. For example, user u01 with 3 entries gets "u01
    // 能看到的菜单共 3 项", and zero entries gives the 没有被授予 sentence instead.
    return count == 0 ? QStringLiteral("%1 没有被授予任何菜单").arg(userCode)
                      : QStringLiteral("%1 能看到的菜单共 %2 项").arg(userCode).arg(count);
}

TfrmsmUserRights::TfrmsmUserRights(const QString& userCode, const EffectiveRights& rights,
                                   QWidget* parent)
    : QDialog(parent)
    , m_header(new QLabel(effectiveRightsHeader(userCode, rights), this))
    , m_tree(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("frmsmUserRights"));
    setWindowTitle(QStringLiteral("用户实际权限"));
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels(
        {QStringLiteral("菜单"), QStringLiteral("授予的权限组"), QStringLiteral("说明")});
    m_tree->header()->resizeSection(0, 260);
    m_tree->header()->resizeSection(1, 200);
    auto* close = new QPushButton(QStringLiteral("关闭(&X)"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    resize(680, 480);
    fill(rights);
}

QString TfrmsmUserRights::header() const {
    return m_header->text();
}

void TfrmsmUserRights::fill(const EffectiveRights& rights) {
    // The entries come parents first with their depth: the last item at each depth is the
    // parent of the next entry one level deeper.
    QList<QTreeWidgetItem*> lastAtDepth;
    for (const EffectiveEntry& entry : rights.entries) {
        const QStringList texts{entry.caption, entry.roles.join(QStringLiteral("、")),
                                notesOf(entry)};
        // A depth deeper than any open parent is clamped. With parents recorded only at depths 0
        // and 1, an entry at depth 5 becomes depth 2 and hangs under the last depth-1 item.
        const int depth = int(std::min<qsizetype>(entry.depth, lastAtDepth.size()));
        auto* item = depth == 0 ? new QTreeWidgetItem(m_tree, texts)
                                : new QTreeWidgetItem(lastAtDepth[depth - 1], texts);
        // Disabled entries are greyed only in the menu column, using the palette's disabled text
        // colour.
        if (!entry.enabled)
            item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
        // Cutting the list to this depth and then appending makes this item the parent for
        // depth+1. After a depth-0 entry, the list holds just that one item.
        lastAtDepth.resize(depth);
        lastAtDepth.append(item);
    }
    m_tree->expandAll();
}

} // namespace qz::screens::rights
