#pragma once

#include "platform/vcl/TControl.h"

class QTreeWidget;

namespace qz::controls {

// A tree view of the framework: the Qt tree with the EnableStyleController flag that form
// files set.
class TgwxTreeView : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)

public:
    bool EnableStyleController = true;

    Q_INVOKABLE explicit TgwxTreeView(QObject* owner = nullptr);

    QTreeWidget* treeWidget() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};

} // namespace qz::controls
