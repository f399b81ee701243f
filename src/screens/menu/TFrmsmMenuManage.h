#pragma once

#include "forms/TMainBaseForm.h"

#include <memory>

class QTreeWidgetItem;

namespace qz::controls {
class TgwxDBTreeView;
}
namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::menu {

class MenuEntryOperations;

// The menu screen "菜单管理": the host's menu tree (the MainMenu rows of smControl) with the
// editors of the current entry. Entries are added, copied (alone or with their subtree), moved
// by the arrow buttons or by dragging, renumbered, deleted with what depends on them, and
// exported as an update script for another database.
class TFrmsmMenuManage : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFrmsmMenuManage(QObject* owner = nullptr);
    ~TFrmsmMenuManage() override;

    controls::TgwxDBTreeView* menuTree() const;
    data::TgwxDataSet* entries() const;
    MenuEntryOperations& operations() { return *m_operations; }

    // The statement the refresh button gives the menu dataset.
    static QStringList menuSql();

public Q_SLOTS:
    void btnRefreshClick(QObject* Sender);
    void btnAddClick(QObject* Sender);
    void btnCopyClick(QObject* Sender);
    void copyAllClick();
    void btnDeleteClick(QObject* Sender);
    void btnUpClick(QObject* Sender);
    void btnDownClick(QObject* Sender);
    void btnOutClick(QObject* Sender);
    void btnInClick(QObject* Sender);
    void btnOrderClick(QObject* Sender);
    void btnScriptClick(QObject* Sender);
    void btnParamsClick(QObject* Sender);
    void cdsTVMenuAfterPost(qz::data::TgwxDataSet* DataSet);
    void cdsTVMenuAfterSetControlState(qz::data::TgwxDataSet* DataSet);
    // A node dropped on another: with Shift just before it, otherwise its last child.
    void tvMenuDropped(QTreeWidgetItem* node, QTreeWidgetItem* target,
                       Qt::KeyboardModifiers modifiers);

private:
    QTreeWidgetItem* selectedNode() const;
    void exportScript();

    std::unique_ptr<MenuEntryOperations> m_operations;
};

} // namespace qz::screens::menu
