/*
 * Shows the control gallery with its search dialog open and filled. On the first show, a 20 ms
 * poll starts and the Links search is queued. While the dialog is the active modal widget, the
 * poll finds it, fills its three condition rows and removes itself.
 */
#include "TFrmSearchPanelGallery.h"

#include "controls/search/SearchConditionModel.h"
#include "controls/search/TfrmgwxSearchPanel.h"
#include "platform/rtti/ClassRegistry.h"

#include <QApplication>
#include <QDate>
#include <QTimer>

namespace {

[[maybe_unused]] const bool registered = qz::rtti::registerClass<TFrmSearchPanelGallery>();

using qz::controls::SearchConditionModel;
using qz::controls::TfrmgwxSearchPanel;

// Rows are addressed as 0, 1 and 2 in the order addCondition creates them, and are edited through
// the model in EditRole, as a user's edits would be.
void fillRows(TfrmgwxSearchPanel& dialog) {
    SearchConditionModel& rows = dialog.conditions();
    const auto set = [&rows](int row, int column, const QVariant& value) {
        rows.setData(rows.index(row, column), value, Qt::EditRole);
    };
    dialog.addCondition(QStringLiteral("sLinkName"));
    set(0, SearchConditionModel::RelationColumn, QStringLiteral("Like"));
    set(0, SearchConditionModel::ValueColumn, QStringLiteral("链接"));
    dialog.addCondition(QStringLiteral("iOrderNo"));
    set(1, SearchConditionModel::RelationColumn, QStringLiteral("IN"));
    set(1, SearchConditionModel::ValueColumn, QStringLiteral("1,2,3"));
    dialog.addCondition(QStringLiteral("tCreateTime"));
    set(2, SearchConditionModel::LinkColumn, QStringLiteral("OR"));
    set(2, SearchConditionModel::ValueColumn, QDate(2008, 1, 5));
}

} // namespace

TFrmSearchPanelGallery::TFrmSearchPanelGallery(QObject* owner)
    : TFrmControlGallery(owner) {}

// Once shown, the search runs; its dialog gets its rows as soon as it is up.
void TFrmSearchPanelGallery::showEvent(QShowEvent* event) {
    TFrmControlGallery::showEvent(event);
    // std::exchange returns the old flag and sets it, so only the first show starts anything.
    if (std::exchange(m_searched, true))
        return;
    auto* waiting = new QTimer(this);
    waiting->setInterval(20);
    connect(waiting, &QTimer::timeout, this, [waiting] {
        auto* dialog = qobject_cast<TfrmgwxSearchPanel*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The timer is removed with deleteLater rather than delete, because this lambda is running
        // from the timer's own signal.
        waiting->deleteLater();
        waiting->stop();
        fillRows(*dialog);
    });
    waiting->start();
    QTimer::singleShot(0, this, [this] {
        if (qz::runtime::TgwxSearchPanelItem* panel =
                formControl()->SearchPanels().FindItem(QStringLiteral("Links")))
            panel->ExecuteSearch();
    });
}
