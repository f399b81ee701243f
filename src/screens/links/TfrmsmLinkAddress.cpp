/*
 * Edits the tree of link addresses held in the cdsMain data set and shown by the tvMenu tree view,
 * both found by object name among the children the form file creates. Buttons refresh, add, copy,
 * delete and renumber rows. Buttons also move the selected node up, down, out or in through
 * TreeMoves, and a drag and drop moves nodes the same way. Before a row is posted, its code must
 * be non-empty and unused by any other row; while a row is being edited, the tree and the move
 * buttons are disabled.
 */
#include "screens/links/TfrmsmLinkAddress.h"

#include "controls/trees/TgwxDBTreeView.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqlhelpers/QzSqlHelpers.h"
#include "platform/db/Connection.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"
#include "screens/common/ScreenSupport.h"
#include "screens/common/TreeMoves.h"

#include <QScopeGuard>
#include <QTreeWidget>

namespace qz::screens::links {

using namespace Qt::StringLiterals;

namespace {

const QString emptyKey = u"{00000000-0000-0000-0000-000000000000}"_s;

// Shows the text in an OK message box titled 提示; icon is added to mbOK, so the default 0 adds no
// icon flag.
void tell(const QString& text, int icon = 0) {
    runtime::applicationMessageBox(text, u"提示"_s, runtime::mbOK + icon);
}

} // namespace

TfrmsmLinkAddress::TfrmsmLinkAddress(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TfrmsmLinkAddress.xml"_s);
    // The tree is looked up by name, so this connection can only be made after the form file has
    // been read.
    connect(linkTree(), &controls::TgwxDBTreeView::nodeDropped, this,
            &TfrmsmLinkAddress::tvMenuDropped);
}

controls::TgwxDBTreeView* TfrmsmLinkAddress::linkTree() const {
    return child<controls::TgwxDBTreeView>(this, "tvMenu");
}

data::TgwxDataSet* TfrmsmLinkAddress::links() const {
    return child<data::TgwxDataSet>(this, "cdsMain");
}

QTreeWidgetItem* TfrmsmLinkAddress::selectedNode() const {
    return linkTree()->treeWidget()->currentItem();
}

void TfrmsmLinkAddress::btnRefreshClick(QObject*) {
    reportingErrors(*this, [this] {
        // Rows come back in iOrderNo order, and collapsing afterwards leaves every node closed.
        reopenWith(*links(), u"SELECT * FROM dbo.smLinkAddress WITH(NOLOCK) ORDER BY iOrderNo "_s);
        linkTree()->treeWidget()->collapseAll();
    });
}

// Under the selected link, after its children; at the top level first without a selection.
void TfrmsmLinkAddress::btnAddClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = links();
        if (!set->active())
            return;
        QTreeWidgetItem* selected = selectedNode();
        // The parent key is the trimmed uGUID of the data set's current row, not a value read from
        // the node. For example, under a selected node with three children, the new row gets that
        // uGUID as its parent and iOrderNo 4.
        const QString parent =
            selected ? set->fieldValue(u"uGUID"_s).toString().trimmed() : emptyKey;
        const int order = selected ? selected->childCount() + 1 : 1;
        set->Append();
        set->setFieldValue(u"usmLinkAddressGUID"_s, parent);
        set->setFieldValue(u"iOrderNo"_s, order);
    });
}

void TfrmsmLinkAddress::btnCopyClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = links();
        if (!set->active() || set->isEmpty())
            return;
        QWidget* tree = linkTree()->treeWidget();
        tree->setUpdatesEnabled(false);
        // The guard turns painting back on even when Copy throws, so the tree is not left frozen.
        const auto repaint = qScopeGuard([tree] { tree->setUpdatesEnabled(true); });
        set->Copy();
    });
}

void TfrmsmLinkAddress::btnDeleteClick(QObject*) {
    reportingErrors(*this, [this] {
        QTreeWidgetItem* node = selectedNode();
        if (!node)
            return;
        // Only a leaf can be deleted; a node with children gets a notice and nothing changes.
        if (node->childCount() > 0)
            return tell(u"有子节点，不能删除！"_s, runtime::mbIconInformation);
        const QString question = u"将删除["_s + node->text(0) + u"]的链接地址信息，是否继续？"_s;
        if (runtime::applicationMessageBox(question, u"提示"_s, runtime::mbOKCancel) ==
            runtime::idCancel)
            return;
        linkTree()->deleteNode(node);
    });
}

void TfrmsmLinkAddress::btnUpClick(QObject*) {
    reportingErrors(*this, [this] { TreeMoves::up(*linkTree(), selectedNode()); });
}

void TfrmsmLinkAddress::btnDownClick(QObject*) {
    reportingErrors(*this, [this] { TreeMoves::down(*linkTree(), selectedNode()); });
}

void TfrmsmLinkAddress::btnOutClick(QObject*) {
    reportingErrors(*this, [this] { TreeMoves::out(*linkTree(), selectedNode()); });
}

void TfrmsmLinkAddress::btnInClick(QObject*) {
    reportingErrors(*this, [this] { TreeMoves::in(*linkTree(), selectedNode()); });
}

void TfrmsmLinkAddress::tvMenuDropped(QTreeWidgetItem* node, QTreeWidgetItem* target,
                                      Qt::KeyboardModifiers modifiers) {
    reportingErrors(*this, [&] { TreeMoves::drop(*linkTree(), node, target, modifiers); });
}

void TfrmsmLinkAddress::btnOrderClick(QObject*) {
    reportingErrors(*this, [this] {
        // m_renumbering turns away a second call while a renumbering is still running. The scope
        // guard clears the flag even when renumber throws, so the button cannot stay dead.
        if (m_renumbering || !selectedNode() || !links()->active())
            return;
        m_renumbering = true;
        const auto done = qScopeGuard([this] { m_renumbering = false; });
        TreeMoves::renumber(*linkTree(), *links(), u"iOrderNo"_s);
        tell(u"顺序重排执行完毕！"_s);
    });
}

void TfrmsmLinkAddress::focusCode() {
    if (auto* code = child<QWidget>(this, "edLinkCode");
        code && code->isEnabled() && code->isVisible())
        code->setFocus();
}

// A link has a code, and no other link has it.
void TfrmsmLinkAddress::cdsMainBeforePost(data::TgwxDataSet* DataSet, bool& Accept) {
    const runtime::TgwxFuntionClass& functions = formControl()->functions();
    const QString code = DataSet->fieldValue(u"sLinkCode"_s).toString().trimmed();
    if (code.isEmpty()) {
        // Setting Accept to false refuses the post; the message is looked up under the key
        // LinkCodeIsNull.
        Accept = false;
        functions.ShowInformation(u"LinkCodeIsNull"_s, u"Information"_s);
        focusCode();
        return;
    }
    // The row's own uGUID is passed with the code to the duplicate check on
    // smLinkAddress.sLinkCode; a hit refuses the post and names the code in the message.
    if (common::IsDuplicateValue(*formControl()->connection(), u"smLinkAddress"_s,
                                 DataSet->fieldValue(u"uGUID"_s).toString(), u"sLinkCode"_s,
                                 code)) {
        Accept = false;
        functions.ShowInformationFmt(u"ExistSameLinkCode"_s, {code}, u"Information"_s);
        focusCode();
    }
}

// While a link is edited the tree and its moves rest.
void TfrmsmLinkAddress::cdsMainAfterSetControlState(data::TgwxDataSet* DataSet) {
    const bool editing = DataSet->isEditingRow();
    linkTree()->setEnabled(!editing);
    for (const char* name :
         {"btnRefresh", "btnUp", "btnDown", "btnOut", "btnIn", "btnAdd", "btnCopy", "btnDelete"})
        if (auto* button = child<QWidget>(this, name))
            button->setEnabled(!editing);
}

} // namespace qz::screens::links
