#pragma once

#include "forms/TMainBaseForm.h"

class QTreeWidgetItem;

namespace qz::controls {
class TgwxDBTreeView;
}
namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::links {

// "链接地址发布": the tree of published link addresses, kept in order like the menu tree. A
// link needs a code of its own.
class TfrmsmLinkAddress : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmsmLinkAddress(QObject* owner = nullptr);

    controls::TgwxDBTreeView* linkTree() const;
    data::TgwxDataSet* links() const;

public Q_SLOTS:
    void btnRefreshClick(QObject* Sender);
    void btnAddClick(QObject* Sender);
    void btnCopyClick(QObject* Sender);
    void btnDeleteClick(QObject* Sender);
    void btnUpClick(QObject* Sender);
    void btnDownClick(QObject* Sender);
    void btnOutClick(QObject* Sender);
    void btnInClick(QObject* Sender);
    void btnOrderClick(QObject* Sender);
    void cdsMainBeforePost(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdsMainAfterSetControlState(qz::data::TgwxDataSet* DataSet);
    void tvMenuDropped(QTreeWidgetItem* node, QTreeWidgetItem* target,
                       Qt::KeyboardModifiers modifiers);

private:
    QTreeWidgetItem* selectedNode() const;
    void focusCode();

    bool m_renumbering = false;
};

} // namespace qz::screens::links
