#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace qz::screens::formclass {

// "选择增加参数": the items of a form class's parameter list as they are, each with a tick box;
// "确定" accepts the ticked ones, "取消" none.
class TfrmsmSelectParams : public QDialog {
    Q_OBJECT

public:
    explicit TfrmsmSelectParams(const QStringList& items, QWidget* parent = nullptr);

    QListWidget* itemList() const { return m_items; }
    // The ticked items, in list order.
    QStringList ticked() const;

private:
    QListWidget* m_items;
};

} // namespace qz::screens::formclass
