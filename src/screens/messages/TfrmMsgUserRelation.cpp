/*
 * Links users to message items. The screen shows a tree of groups and items from buildMessageTree,
 * a user grid, and a subscription list with a condition editor. Dragging a user onto an item node,
 * or the current item node onto a user row, calls subscribe. subscribe appends an unposted
 * subscription row unless the database already holds that pair. Double-clicking a user or an item
 * reloads the list filtered to it, and the refresh button reloads it unfiltered. InitForm builds
 * the tree and creates the condition menu once, bound to the subscription dataset.
 */
#include "screens/messages/TfrmMsgUserRelation.h"

#include "controls/editors/TgwxMemo.h"
#include "controls/editors/TgwxTreeView.h"
#include "controls/grid/TgwxGrid.h"
#include "data/dataset/TgwxDataSet.h"
#include "hostapi/HostMessageEvent.h"
#include "hostapi/HostMessages.h"
#include "hostapi/ModuleHostState.h"
#include "platform/db/Connection.h"
#include "platform/vcl/FormReader.h"
#include "runtime/TgwxFormControl.h"
#include "screens/common/DropArea.h"
#include "screens/common/ScreenSupport.h"
#include "screens/common/TreeDrop.h"
#include "screens/messages/MsgNodes.h"

#include <QAbstractItemView>
#include <QTreeWidget>

namespace qz::screens::messages {

using namespace Qt::StringLiterals;

namespace {

// The base statement. reloadSubscriptions appends a where clause to it, and that clause may use
// the aliases a, b and c.
const QString subscriptionSql = u"select a.*,b.sUserName,c.sTitle from smMsgUserRelation a \n"
                                "        Left Join smUser b On a.usmUserGuid=b.uGuid\n"
                                "        Left Join smMsgItems c On a.usmMsgItemsGuid=c.uGuid"_s;

} // namespace

TfrmMsgUserRelation::TfrmMsgUserRelation(QObject* owner)
    : forms::TMainBaseForm(owner) {
    // The children are created from the form file, so every lookup by object name below works only
    // after this call.
    vcl::FormReader(this).readFile(u":/screens/TfrmMsgUserRelation.xml"_s);
    QTreeWidget* tree = messageTree();
    tree->setHeaderHidden(true);
    // A user dragged onto an item node, or an item node onto a user row; nothing else drops.
    TreeDrop::allowDragFrom(tree);
    // Drag and drop is wired only when the grid has a row view; without one, neither direction is
    // set up.
    if (QAbstractItemView* view = gridRowView(this, "grdUser")) {
        DropArea::startDragFrom(view->viewport());
        // The grid viewport accepts drops from the tree. dropItemOnUserAt gets the drop point and
        // uses the tree's current node.
        new DropArea(
            view->viewport(), [this](const QPoint& at) { dropItemOnUserAt(at); }, tree);
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { showUserSubscriptions(); });
        // Tree nodes accept drops from the grid viewport; the node dropped on is subscribed for
        // the grid's current user.
        TreeDrop::acceptOnNodes(
            tree, [this](QTreeWidgetItem* node) { subscribe(node); }, view->viewport());
    }
    connect(tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { showItemSubscriptions(node); });
}

QTreeWidget* TfrmMsgUserRelation::messageTree() const {
    return child<controls::TgwxTreeView>(this, "tvGroup")->treeWidget();
}

data::TgwxDataSet* TfrmMsgUserRelation::users() const {
    return child<data::TgwxDataSet>(this, "cdsUser");
}

data::TgwxDataSet* TfrmMsgUserRelation::subscriptions() const {
    return child<data::TgwxDataSet>(this, "cdsMsgUserRelation");
}

controls::TgwxDBMemo* TfrmMsgUserRelation::conditionEditor() const {
    return child<controls::TgwxDBMemo>(this, "moSendCondition");
}

void TfrmMsgUserRelation::InitForm() {
    forms::TMainBaseForm::InitForm();
    reportingErrors(*this, [this] { buildTree(); });
    // The guard creates and attaches the menu only once, however often InitForm runs; the tree is
    // rebuilt on every call.
    if (!m_conditionMenu) {
        m_conditionMenu = new TFactorMenu(this, FactorMenuMode::Condition, nullptr, subscriptions(),
                                          *formControl()->connection());
        m_conditionMenu->attachTo(conditionEditor());
    }
}

void TfrmMsgUserRelation::buildTree() {
    buildMessageTree(*messageTree(), *formControl()->connection());
}

void TfrmMsgUserRelation::btnRefreshTreeClick(QObject*) {
    reportingErrors(*this, [this] { buildTree(); });
}

void TfrmMsgUserRelation::btnRefreshClick(QObject*) {
    reportingErrors(*this, [this] { reloadSubscriptions({}, {}); });
}

void TfrmMsgUserRelation::reloadSubscriptions(const QString& condition,
                                              const QVariantMap& parameters) {
    // An empty condition and empty parameters reload every subscription.
    reopenWith(*subscriptions(), subscriptionSql + condition, parameters);
}

void TfrmMsgUserRelation::showUserSubscriptions() {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = users();
        // There is nothing to filter by without a current user.
        if (!set->active() || set->isEmpty())
            return;
        reloadSubscriptions(u"\n  where b.sUserID= :user"_s,
                            {{u"user"_s, set->fieldValue(u"sUserID"_s).toString()}});
    });
}

void TfrmMsgUserRelation::showItemSubscriptions(QTreeWidgetItem* node) {
    const TMsgNode record = messageNodeOf(node);
    // Group nodes are ignored, and so is a null node, which gives an empty record.
    if (!record.isItem)
        return;
    reportingErrors(*this, [this, record] {
        reloadSubscriptions(u"\n  where a.usmMsgItemsGuid= :item"_s, {{u"item"_s, record.key}});
    });
}

// Whether the user has the item already, in the database (the list may show only a part).
bool TfrmMsgUserRelation::subscribed(const QString& userKey, const QString& itemKey) const {
    // Both sides are upper-cased, so keys that differ only in case count as the same pair. Any
    // count above zero means true.
    return formControl()
               ->connection()
               ->scalar(u"select count(*) from smMsgUserRelation where "
                        "UPPER(usmUserGUID) = UPPER(:user) and "
                        "UPPER(usmMsgItemsGUID) = UPPER(:item)"_s,
                        {{u"user"_s, userKey}, {u"item"_s, itemKey}})
               .toInt() > 0;
}

void TfrmMsgUserRelation::subscribe(QTreeWidgetItem* node) {
    reportingErrors(*this, [this, node] {
        const TMsgNode record = messageNodeOf(node);
        data::TgwxDataSet* set = subscriptions();
        data::TgwxDataSet* userSet = users();
        // Skips group nodes, an unsaved subscription row, and an empty or closed user list.
        if (!record.isItem || set->isEditingRow() || !userSet->active() || userSet->isEmpty())
            return;
        const QString userKey = userSet->fieldValue(u"uGUID"_s).toString().trimmed();
        if (subscribed(userKey, record.key))
            return;
        // Append leaves the new row in insert state. The two keys are set here, and saving is left
        // to the user.
        set->Append();
        set->setFieldValue(u"usmUserGUID"_s, userKey);
        set->setFieldValue(u"usmMsgItemsGUID"_s, record.key);
    });
}

void TfrmMsgUserRelation::dropItemOnUserAt(const QPoint& at) {
    QTreeWidgetItem* node = messageTree()->currentItem();
    QAbstractItemView* view = gridRowView(this, "grdUser");
    // The tree's current node is the dragged one. A drop is refused while a subscription row is
    // being edited.
    if (!node || !view || subscriptions()->isEditingRow())
        return;
    const QModelIndex row = view->indexAt(at);
    if (!row.isValid())
        return;
    // The row under the cursor becomes current first, so the intended user is current before
    // subscribe reads it.
    view->setCurrentIndex(row);
    subscribe(node);
}

void TfrmMsgUserRelation::cdsMsgUserRelationAfterInsert(data::TgwxDataSet* DataSet) {
    DataSet->setFieldValue(u"sSendType"_s, u"SYS"_s);
    DataSet->setFieldValue(u"sShowType"_s, u"Work"_s);
}

void TfrmMsgUserRelation::cbShowTypeCloseUp(QObject*) {
    data::TgwxDataSet* set = subscriptions();
    // Closing the dropdown with nothing chosen restores the default Work that
    // cdsMsgUserRelationAfterInsert sets.
    if (set->isEditingRow() && set->fieldValue(u"sShowType"_s).toString().trimmed().isEmpty())
        set->setFieldValue(u"sShowType"_s, u"Work"_s);
}

// After the button's save: the list again, on the saved row.
void TfrmMsgUserRelation::btnSaveClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = subscriptions();
        // Acts only after a completed save: nothing happens while the row is still in edit, or
        // while the list is closed or empty.
        if (!set->active() || set->isEditingRow() || set->isEmpty())
            return;
        const QString key = set->fieldValue(u"uGUID"_s).toString();
        // Refresh reloads the list, so the saved row is found again by its uGUID.
        set->Refresh();
        set->Locate(u"uGUID"_s, {key});
    });
}

// Asks the host to update the message service's server-side configuration.
void TfrmMsgUserRelation::btnUpdateServerClick(QObject*) {
    QWidget* mainForm = host::ModuleHostState::instance().mainForm();
    if (!mainForm)
        return;
    // The block carries MessageServiceUpdate in its first two fields and a null pointer in the
    // third.
    const host::CopyDataBlock block{host::MessageServiceUpdate, quint32(host::MessageServiceUpdate),
                                    nullptr};
    // The form's address is passed as the first message argument and the block's address as the
    // second.
    host::sendHostMessage(mainForm, host::WM_COPYDATA_MESSAGE, reinterpret_cast<qintptr>(this),
                          reinterpret_cast<qintptr>(&block));
}

} // namespace qz::screens::messages
