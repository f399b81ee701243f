/*
 * Shows the given texts as a list, each with a tick box that starts unticked, above OK and Cancel
 * buttons; once the dialog closes, ticked() reads back the texts whose boxes are checked.
 */
#include "screens/formclass/TfrmsmSelectParams.h"

#include "controls/common/DialogButtons.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace qz::screens::formclass {

TfrmsmSelectParams::TfrmsmSelectParams(const QStringList& items, QWidget* parent)
    : QDialog(parent)
    , m_items(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmsmSelectParams"));
    setWindowTitle(QStringLiteral("选择增加参数"));
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, m_items);
        // Adding the user-checkable flag is what lets the user toggle the check state as a tick
        // box.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_items);
    layout->addWidget(
        controls::okCancelButtons(*this, QStringLiteral("确定"), QStringLiteral("取消")));
    resize(320, 360);
}

QStringList TfrmsmSelectParams::ticked() const {
    QStringList ticked;
    for (int row = 0; row < m_items->count(); ++row)
        if (m_items->item(row)->checkState() == Qt::Checked)
            ticked << m_items->item(row)->text();
    return ticked;
}

} // namespace qz::screens::formclass
