#pragma once

#include "forms/TMainBaseForm.h"
#include "screens/messages/TFactorMenu.h"

#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;

namespace qz::controls {
class TgwxDBMemo;
}
namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::messages {

// "消息订阅": who receives which message item, by which channel, shown how and under which
// condition. Message items are subscribed by dragging a user onto an item or an item onto a
// user; the condition editor carries the factor menu.
class TfrmMsgUserRelation : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmMsgUserRelation(QObject* owner = nullptr);

    QTreeWidget* messageTree() const;
    data::TgwxDataSet* users() const;
    data::TgwxDataSet* subscriptions() const;
    controls::TgwxDBMemo* conditionEditor() const;
    TFactorMenu* conditionMenu() const { return m_conditionMenu; }

    // Once shown: the tree, then, once, the condition's factor menu.
    void InitForm() override;

    // Subscribes the current user to the item of `node`, unless that pair exists already.
    void subscribe(QTreeWidgetItem* node);
    // A drop of an item node on the user grid at `at` (viewport coordinates).
    void dropItemOnUserAt(const QPoint& at);
    // The list of one user's subscriptions, or of one item's.
    void showUserSubscriptions();
    void showItemSubscriptions(QTreeWidgetItem* node);

public Q_SLOTS:
    void btnRefreshTreeClick(QObject* Sender);
    void btnRefreshClick(QObject* Sender);
    void btnSaveClick(QObject* Sender);
    void btnUpdateServerClick(QObject* Sender);
    void cdsMsgUserRelationAfterInsert(qz::data::TgwxDataSet* DataSet);
    void cbShowTypeCloseUp(QObject* Sender);

private:
    void buildTree();
    void reloadSubscriptions(const QString& condition, const QVariantMap& parameters);
    bool subscribed(const QString& userKey, const QString& itemKey) const;

    QPointer<TFactorMenu> m_conditionMenu;
};

} // namespace qz::screens::messages
