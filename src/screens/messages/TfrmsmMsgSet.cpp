/*
 * Defines message groups, the items of the selected group and the factors of the current item,
 * with controls and datasets built from a form description and driven by dataset and button
 * events. The group dataset drives the item list: each group scroll reloads items for the current
 * group key, except while an item drag or a group renumbering moves the cursor, which
 * m_itemDragging and m_groupOrdering suppress. Items keep their display order in iShowOrder and
 * factors in iOrder; both are set on insert and changed by the move and renumber helpers. System
 * factors cannot be edited, posted or deleted, and the content factor cannot be deleted or have
 * its code changed. User actions run inside reportingErrors.
 */
#include "screens/messages/TfrmsmMsgSet.h"

#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxMemo.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/panels/TgwxPanel.h"
#include "controls/tabs/TgwxPageControl.h"
#include "controls/tabs/TgwxTabSheet.h"
#include "controls/trees/TgwxDBTreeView.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"
#include "screens/common/DropArea.h"
#include "screens/common/ScreenSupport.h"
#include "screens/common/TreeDrop.h"
#include "screens/messages/RowOrder.h"
#include "screens/messages/TFactorMenu.h"
#include "screens/messages/TfrmMsgGroupAdd.h"

#include <QAbstractItemView>
#include <QScopeGuard>
#include <QTreeWidget>

namespace qz::screens::messages {

using namespace Qt::StringLiterals;

namespace {

// True when the factor row's sFactorType equals "SYSTEM" once trimmed, ignoring case, so " system
// " also matches.
bool isSystemFactor(const data::TgwxDataSet& factors) {
    return factors.fieldValue(u"sFactorType"_s)
               .toString()
               .trimmed()
               .compare(u"SYSTEM"_s, Qt::CaseInsensitive) == 0;
}

// True for the row whose sFactorID is "FContent", ignoring case and surrounding spaces; edits and
// deletes treat that row specially.
bool isContentFactor(const data::TgwxDataSet& factors) {
    return factors.fieldValue(u"sFactorID"_s)
               .toString()
               .trimmed()
               .compare(u"FContent"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

TfrmsmMsgSet::TfrmsmMsgSet(QObject* owner)
    : forms::TMainBaseForm(owner) {
    // Every child lookup below, including tvGroup and grdItems, finds its object only after this
    // read has created it.
    vcl::FormReader(this).readFile(u":/screens/TfrmsmMsgSet.xml"_s);
    // An item is dragged from its grid onto a group node; nothing else drops there.
    QTreeWidget* tree = groupTree()->treeWidget();
    // If the grid has no row view, no drag source or drop target is wired and items cannot be
    // moved between groups.
    if (QAbstractItemView* items = gridRowView(this, "grdItems")) {
        // The flag follows the drag so that cdsMsgGroupAfterScroll does not reload items while the
        // group cursor moves during it.
        DropArea::startDragFrom(items->viewport(),
                                [this](bool dragging) { m_itemDragging = dragging; });
        // The last argument ties accepted drops to drags that start in the item grid's viewport.
        TreeDrop::acceptOnNodes(
            tree, [this](QTreeWidgetItem* node) { dropItemOnGroup(node); }, items->viewport());
    }
}

// Each accessor looks its object up by name on every call; the names must match the form
// description.
data::TgwxDataSet* TfrmsmMsgSet::groups() const {
    return child<data::TgwxDataSet>(this, "cdsMsgGroup");
}

data::TgwxDataSet* TfrmsmMsgSet::items() const {
    return child<data::TgwxDataSet>(this, "cdsMsgItems");
}

data::TgwxDataSet* TfrmsmMsgSet::factors() const {
    return child<data::TgwxDataSet>(this, "cdsMsgFactor");
}

controls::TgwxDBTreeView* TfrmsmMsgSet::groupTree() const {
    return child<controls::TgwxDBTreeView>(this, "tvGroup");
}

controls::TgwxDBMemo* TfrmsmMsgSet::contentEditor() const {
    return child<controls::TgwxDBMemo>(this, "moSendContent");
}

controls::TgwxDBMemo* TfrmsmMsgSet::valueEditor() const {
    return child<controls::TgwxDBMemo>(this, "moValue");
}

void TfrmsmMsgSet::InitForm() {
    forms::TMainBaseForm::InitForm();
    // Both menus are created together, so testing one is enough to build them only once when
    // InitForm runs again.
    if (!m_contentMenu) {
        db::Connection& connection = *formControl()->connection();
        // The content menu serves the item's send text and the value menu serves a factor's value;
        // both use the form's connection.
        m_contentMenu =
            new TFactorMenu(this, FactorMenuMode::Content, factors(), items(), connection);
        m_contentMenu->attachTo(contentEditor());
        m_valueMenu =
            new TFactorMenu(this, FactorMenuMode::FactorValue, factors(), factors(), connection);
        m_valueMenu->attachTo(valueEditor());
    }
    // Loading happens after the base initialisation; if no group is current, nothing is loaded.
    reportingErrors(*this, [this] { reloadItems(); });
}

QString TfrmsmMsgSet::currentGroupKey() const {
    const data::TgwxDataSet* set = groups();
    // Empty when the group dataset is closed or has no rows; callers take an empty key to mean no
    // group.
    return set->active() && !set->isEmpty() ? set->fieldValue(u"uGUID"_s).toString().trimmed()
                                            : QString();
}

QTreeWidgetItem* TfrmsmMsgSet::selectedGroup() const {
    // The tree's own current node, which is null when nothing is selected.
    return groupTree()->treeWidget()->currentItem();
}

// The items of the selected group only.
void TfrmsmMsgSet::reloadItems() {
    const QString group = currentGroupKey();
    // With no group the item dataset stays as it was.
    if (group.isEmpty())
        return;
    // Rows come back ordered by ishoworder, the field the item up, down and order buttons
    // maintain.
    reopenWith(*items(),
               u"select * from smMsgItems where usmMsgGroupGUID= :group order by ishoworder"_s,
               {{u"group"_s, group}});
}

void TfrmsmMsgSet::cdsMsgGroupAfterScroll(data::TgwxDataSet*) {
    // dropItemOnGroup reloads on its own afterwards, and numberGroups ends on the group that was
    // selected before, so skipping here keeps the right items shown.
    if (m_itemDragging || m_groupOrdering)
        return;
    reportingErrors(*this, [this] { reloadItems(); });
}

void TfrmsmMsgSet::btnGroupAddClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = groups();
        // The count is taken before Append: with 3 groups the new one gets iShowOrder 4, and with
        // the dataset closed it gets 1.
        const int count = set->active() ? set->rowCache().recordCount() : 0;
        set->Append();
        set->setFieldValue(u"iShowOrder"_s, count + 1);
        // The dialog works on the row that Append left in insert state.
        openGroupDialog(u"增加消息组"_s);
    });
}

void TfrmsmMsgSet::btnGroupEditClick(QObject*) {
    reportingErrors(*this, [this] {
        // With no current group, nothing is put into edit.
        if (currentGroupKey().isEmpty())
            return;
        groups()->Edit();
        openGroupDialog(u"修改消息组"_s);
    });
}

void TfrmsmMsgSet::openGroupDialog(const QString& caption) {
    // A modal dialog on the stack that is given the group dataset by reference.
    TfrmMsgGroupAdd dialog(caption, *groups(), this);
    dialog.exec();
}

// The group goes with its items, both or neither.
void TfrmsmMsgSet::btnGroupDeleteClick(QObject*) {
    reportingErrors(*this, [this] {
        const QString group = currentGroupKey();
        if (group.isEmpty())
            return;
        // Only Cancel stops the delete; any other answer goes on.
        const int answer = formControl()->functions().ShowQuestion(
            u"此删除将清除其下的所有消息项目,是否继续?"_s, u"提示"_s, runtime::mbOKCancel);
        if (answer == runtime::idCancel)
            return;
        db::Connection& connection = *formControl()->connection();
        // The item delete and the group delete share one connection and one transaction; if either
        // throws, commit is never reached.
        db::Transaction transaction(connection);
        connection.execute(u"delete from smMsgItems where usmMsgGroupGuid= :group"_s,
                           {{u"group"_s, group}});
        groups()->Delete();
        transaction.commit();
        // After Delete another group is current, so the items are reloaded for it.
        reloadItems();
    });
}

void TfrmsmMsgSet::btnGroupRefreshClick(QObject*) {
    reportingErrors(*this, [this] { groups()->Refresh(); });
}

void TfrmsmMsgSet::btnGroupUpClick(QObject*) {
    reportingErrors(*this, [this] { moveGroup(true); });
}

void TfrmsmMsgSet::btnGroupDownClick(QObject*) {
    reportingErrors(*this, [this] { moveGroup(false); });
}

// Up puts the selected group before the one above it; Down puts the one below before it.
void TfrmsmMsgSet::moveGroup(bool up) {
    QTreeWidgetItem* node = selectedGroup();
    // Does nothing without a selection or while a renumbering is already running.
    if (!node || m_groupOrdering)
        return;
    QTreeWidget* tree = groupTree()->treeWidget();
    // The order comes from the tree's top-level nodes, not from the dataset, so only top-level
    // groups are reordered.
    QList<QTreeWidgetItem*> nodes;
    for (int index = 0; index < tree->topLevelItemCount(); ++index)
        nodes << tree->topLevelItem(index);
    const int position = int(nodes.indexOf(node));
    const int other = up ? position - 1 : position + 1;
    // Up on the first group or Down on the last is out of range: with 3 groups, Down at position 2
    // gives 3, and nothing moves.
    if (position < 0 || other < 0 || other >= nodes.size())
        return;
    // Groups A, B, C with B moved up become B, A, C, so B is saved as 1, A as 2, and C keeps 3.
    nodes.swapItemsAt(position, other);
    numberGroups(nodes);
}

// Gives every group its position, from 1, saving only those whose number changes.
void TfrmsmMsgSet::numberGroups(const QList<QTreeWidgetItem*>& nodes) {
    data::TgwxDataSet* set = groups();
    QStringList keys;
    // The keys are read before the loop, because each Locate inside it moves the group cursor.
    for (const QTreeWidgetItem* node : nodes)
        keys << controls::TgwxDBTreeView::keyOf(node);
    const QString selected = currentGroupKey();
    // While the flag is set, the scrolls caused by Locate and Refresh neither reload items nor
    // allow another move; the scope guard clears it on every exit, including a throw.
    m_groupOrdering = true;
    const auto done = qScopeGuard([this] { m_groupOrdering = false; });
    for (int index = 0; index < keys.size(); ++index) {
        // A key no longer found in the dataset is skipped and keeps its number.
        if (!set->Locate(u"uGUID"_s, {keys[index]}))
            continue;
        if (set->fieldValue(u"iShowOrder"_s).toInt() == index + 1)
            continue;
        set->Edit();
        set->setFieldValue(u"iShowOrder"_s, index + 1);
        set->Post();
    }
    // Refresh rereads the groups in their new order, then the cursor returns to the group selected
    // before.
    set->Refresh();
    set->Locate(u"uGUID"_s, {selected});
}

// With four items, the inserted row makes recordCount 5, so the new item gets iShowOrder 5.
void TfrmsmMsgSet::cdsMsgItemsAfterInsert(data::TgwxDataSet* DataSet) {
    // The new row is counted already: it goes last.
    DataSet->setFieldValue(u"iShowOrder"_s, DataSet->rowCache().recordCount());
}

// An item belongs to the selected group; without one it is not saved.
void TfrmsmMsgSet::cdsMsgItemsBeforePost(data::TgwxDataSet* DataSet, bool& Accept) {
    if (!selectedGroup() || currentGroupKey().isEmpty()) {
        // Setting Accept to false refuses the post: both a tree selection and a current group row
        // are required.
        Accept = false;
        return;
    }
    // The group is rewritten at every post, which is why dropItemOnGroup selects the target node
    // before it posts.
    DataSet->setFieldValue(u"usmMsgGroupGUID"_s, currentGroupKey());
}

// While an item is edited the group stays where it is.
void TfrmsmMsgSet::cdsMsgItemsAfterSetControlState(data::TgwxDataSet* DataSet) {
    // Edit and insert states both disable the group panel and the order buttons, so neither the
    // group nor the order can change under an unsaved item.
    const bool editing = DataSet->isEditingRow();
    if (auto* panel = child<QWidget>(this, "pnlGroup"))
        panel->setEnabled(!editing);
    for (const char* name : {"btnItemUp", "btnItemDown", "btnItemOrder"})
        if (auto* button = child<QWidget>(this, name))
            button->setEnabled(!editing);
}

// The dragged item moves to the group dropped on; the list goes on showing its old group.
void TfrmsmMsgSet::dropItemOnGroup(QTreeWidgetItem* node) {
    reportingErrors(*this, [this, node] {
        data::TgwxDataSet* set = items();
        const QString previousGroup = currentGroupKey();
        // There is nothing to move without a drop node or an open, non-empty item list, or while
        // the item row is being edited.
        if (!node || !set->active() || set->isEmpty() || set->isEditingRow())
            return;
        const QString target = controls::TgwxDBTreeView::keyOf(node);
        // Setting the flag stops the group scroll caused below from reloading items, which would
        // take the cursor off the dragged row before Post; the old value is restored afterwards.
        const bool wasDragging = m_itemDragging;
        m_itemDragging = true;
        // Back on the old group whatever happens; a failure there is told, never thrown.
        const auto back = qScopeGuard([this, previousGroup, wasDragging] {
            m_itemDragging = wasDragging;
            reportingErrors(*this, [this, previousGroup] {
                groups()->Locate(u"uGUID"_s, {previousGroup});
                reloadItems();
            });
        });
        // Making the node current makes the target the current group, so cdsMsgItemsBeforePost
        // writes the target's key.
        groupTree()->treeWidget()->setCurrentItem(node);
        set->Edit();
        set->setFieldValue(u"usmMsgGroupGUID"_s, target);
        set->Post();
    });
}

void TfrmsmMsgSet::btnItemUpClick(QObject*) {
    reportingErrors(*this, [this] { moveRow(*items(), u"iShowOrder"_s, RowMove::Up); });
}

void TfrmsmMsgSet::btnItemDownClick(QObject*) {
    reportingErrors(*this, [this] { moveRow(*items(), u"iShowOrder"_s, RowMove::Down); });
}

void TfrmsmMsgSet::btnItemOrderClick(QObject*) {
    reportingErrors(*this, [this] { renumberRows(*items(), u"iShowOrder"_s); });
}

// The factor page shows the current item's own factors; without an item it cannot open.
void TfrmsmMsgSet::pcMainChange(QObject*) {
    auto* pages = child<controls::TgwxPageControl>(this, "pcMain");
    // Every page change arrives here, but only a switch to tsFactors does anything.
    if (!pages || pages->activePage() != child<controls::TgwxTabSheet>(this, "tsFactors"))
        return;
    data::TgwxDataSet* set = items();
    if (!set->active() || set->isEmpty()) {
        // With no item the page switches back to tsItems first, so the factor page is never left
        // showing without an item.
        pages->setActivePage(child<controls::TgwxTabSheet>(this, "tsItems"));
        formControl()->functions().ShowMessage(u"没有记录，不能定义计算因子"_s);
        return;
    }
    reportingErrors(*this, [this, set] {
        if (auto* label = child<QObject>(this, "lblFactorType"))
            label->setProperty("Caption", u"SQL为SQL语句取值,TEXT为实际值"_s);
        // Factors are filtered by the current item's trimmed uGUID and ordered by iorder, the
        // field the factor buttons maintain.
        reopenWith(*factors(),
                   u"select * from smMsgFactor Where  usmMsgItemsGuid= :item order by iorder"_s,
                   {{u"item"_s, set->fieldValue(u"uGUID"_s).toString().trimmed()}});
    });
}

void TfrmsmMsgSet::setFactorCodeWritable(bool writable) {
    if (auto* code = child<controls::TgwxDBTextEdit>(this, "edFactorID"))
        code->setReadOnly(!writable);
}

void TfrmsmMsgSet::cdsMsgFactorBeforeAppend(data::TgwxDataSet*, bool&) {
    // Appending always unlocks the code, because a previous edit of the content factor may have
    // locked it.
    setFactorCodeWritable(true);
}

// System factors are not edited; the content factor keeps its code.
void TfrmsmMsgSet::cdsMsgFactorBeforeEdit(data::TgwxDataSet* DataSet, bool& Accept) {
    // The lock is reset first so that it does not carry over from the content factor to other
    // rows.
    setFactorCodeWritable(true);
    if (isSystemFactor(*DataSet)) {
        // A refused edit leaves the system row as it was.
        Accept = false;
        return;
    }
    if (isContentFactor(*DataSet))
        setFactorCodeWritable(false);
}

void TfrmsmMsgSet::cdsMsgFactorBeforePost(data::TgwxDataSet* DataSet, bool& Accept) {
    // A system factor is refused; any other factor is tied again at each post to the current
    // item's uGUID.
    if (DataSet->fieldValue(u"sFactorType"_s).toString() == u"SYSTEM"_s) {
        Accept = false;
        return;
    }
    DataSet->setFieldValue(u"usmMsgItemsGUID"_s, items()->fieldValue(u"uGUID"_s));
}

void TfrmsmMsgSet::cdsMsgFactorBeforeDelete(data::TgwxDataSet* DataSet, bool& Accept) {
    // Accept is left untouched for any other row, so ordinary factors can still be deleted.
    if (isSystemFactor(*DataSet) || isContentFactor(*DataSet))
        Accept = false;
}

// The new factor goes last and names its item at once, so that its value's menu offers the
// item's factors before it is saved.
void TfrmsmMsgSet::cdsMsgFactorAfterInsert(data::TgwxDataSet* DataSet) {
    // A row appended after three factors has record number 4, and so iOrder 4.
    DataSet->setFieldValue(u"iOrder"_s, DataSet->rowCache().recNo());
    DataSet->setFieldValue(u"usmMsgItemsGUID"_s, items()->fieldValue(u"uGUID"_s));
}

void TfrmsmMsgSet::btnFactorUpClick(QObject*) {
    reportingErrors(*this, [this] { moveRow(*factors(), u"iOrder"_s, RowMove::Up); });
}

void TfrmsmMsgSet::btnFactorDownClick(QObject*) {
    reportingErrors(*this, [this] { moveRow(*factors(), u"iOrder"_s, RowMove::Down); });
}

void TfrmsmMsgSet::btnFactorOrderClick(QObject*) {
    reportingErrors(*this, [this] { renumberRows(*factors(), u"iOrder"_s); });
}

} // namespace qz::screens::messages
