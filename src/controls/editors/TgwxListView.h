#pragma once

#include "platform/vcl/TControl.h"

class QListWidget;

namespace qz::controls {

// A list view of the framework: the Qt list with the EnableStyleController flag that form
// files set.
class TgwxListView : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)

public:
    bool EnableStyleController = true;

    Q_INVOKABLE explicit TgwxListView(QObject* owner = nullptr);

    QListWidget* listWidget() const { return m_list; }

private:
    QListWidget* m_list;
};

} // namespace qz::controls
