#pragma once

#include "forms/TMainBaseForm.h"
#include "screens/messages/TFactorMenu.h"

#include <QPointer>

class QTreeWidgetItem;

namespace qz::controls {
class TgwxDBTreeView;
class TgwxDBMemo;
} // namespace qz::controls
namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::messages {

// "消息定义设置": message groups in a tree, the items of the selected group, and on the second
// page the factors of the current item. The content and factor-value editors carry the factor
// menu; items are dragged from their grid onto another group.
class TfrmsmMsgSet : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmsmMsgSet(QObject* owner = nullptr);

    data::TgwxDataSet* groups() const;
    data::TgwxDataSet* items() const;
    data::TgwxDataSet* factors() const;
    controls::TgwxDBTreeView* groupTree() const;
    controls::TgwxDBMemo* contentEditor() const;
    controls::TgwxDBMemo* valueEditor() const;
    TFactorMenu* contentMenu() const { return m_contentMenu; }
    TFactorMenu* valueMenu() const { return m_valueMenu; }

    // Once shown: the factor menus and the items of the selected group.
    void InitForm() override;
    // A drop of the current item on the group `node`.
    void dropItemOnGroup(QTreeWidgetItem* node);

public Q_SLOTS:
    void btnGroupAddClick(QObject* Sender);
    void btnGroupEditClick(QObject* Sender);
    void btnGroupDeleteClick(QObject* Sender);
    void btnGroupRefreshClick(QObject* Sender);
    void btnGroupUpClick(QObject* Sender);
    void btnGroupDownClick(QObject* Sender);
    void cdsMsgGroupAfterScroll(qz::data::TgwxDataSet* DataSet);
    void cdsMsgItemsAfterInsert(qz::data::TgwxDataSet* DataSet);
    void cdsMsgItemsBeforePost(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdsMsgItemsAfterSetControlState(qz::data::TgwxDataSet* DataSet);
    void btnItemUpClick(QObject* Sender);
    void btnItemDownClick(QObject* Sender);
    void btnItemOrderClick(QObject* Sender);
    void pcMainChange(QObject* Sender);
    void cdsMsgFactorBeforeAppend(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdsMsgFactorBeforeEdit(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdsMsgFactorBeforePost(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdsMsgFactorBeforeDelete(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdsMsgFactorAfterInsert(qz::data::TgwxDataSet* DataSet);
    void btnFactorUpClick(QObject* Sender);
    void btnFactorDownClick(QObject* Sender);
    void btnFactorOrderClick(QObject* Sender);

private:
    QString currentGroupKey() const;
    QTreeWidgetItem* selectedGroup() const;
    void reloadItems();
    void openGroupDialog(const QString& caption);
    void moveGroup(bool up);
    void numberGroups(const QList<QTreeWidgetItem*>& nodes);
    void setFactorCodeWritable(bool writable);

    QPointer<TFactorMenu> m_contentMenu;
    QPointer<TFactorMenu> m_valueMenu;
    bool m_itemDragging = false; // an item is being dragged onto a group
    bool m_groupOrdering = false;
};

} // namespace qz::screens::messages
