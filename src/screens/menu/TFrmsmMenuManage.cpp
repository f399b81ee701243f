/*
 * Runs the menu maintenance screen: a data-aware tree over the MainMenu rows of smControl, an edit
 * panel and a row of buttons, laid out from a form description. Button slots wrap their work in
 * reportingErrors and pass it on. MenuEntryOperations adds, copies, deletes and renumbers,
 * TreeMoves moves and drops nodes, and the script functions export. Dataset events add the Enabled
 * property after a save and lock the tree and buttons while a row is edited.
 */
#include "screens/menu/TFrmsmMenuManage.h"

#include "controls/buttons/TgwxButton.h"
#include "controls/common/SaveFileChooser.h"
#include "controls/trees/TgwxDBTreeView.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"
#include "screens/common/ScreenSupport.h"
#include "screens/common/TreeMoves.h"
#include "screens/formclass/TFrmsmParamEdit.h"
#include "screens/menu/MenuEntryOperations.h"
#include "screens/menu/MenuScript.h"

#include <QDate>
#include <QMenu>
#include <QScopeGuard>
#include <QTreeWidget>

namespace qz::screens::menu {

using namespace Qt::StringLiterals;

namespace {

void tell(const QString& text, int icon = 0) {
    // The icon flag is added to mbOK, and with the default 0 no icon flag is added.
    runtime::applicationMessageBox(text, u"提示"_s, runtime::mbOK + icon);
}

} // namespace

TFrmsmMenuManage::TFrmsmMenuManage(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TFrmsmMenuManage.xml"_s);
    // The three panels read from the description are moved under the base panel, and a missing one
    // is skipped.
    for (const char* name : {"pnlTree", "pnlEdit", "pnlButtons"})
        if (auto* panel = child<QWidget>(this, name))
            panel->setParent(basePanel());
    MenuEntryOperations::Parts parts;
    parts.entries = entries();
    parts.tree = menuTree();
    // The lambdas call formControl each time they run, so the operations get the connection and
    // user at the moment of use.
    parts.connection = [this] { return formControl()->connection(); };
    parts.userId = [this] { return formControl()->functions().GetUserID(); };
    m_operations = std::make_unique<MenuEntryOperations>(std::move(parts));
    connect(menuTree(), &controls::TgwxDBTreeView::nodeDropped, this,
            &TFrmsmMenuManage::tvMenuDropped);
    // A plain click on the copy button copies one entry, and its drop-down menu adds the copy of
    // the whole subtree.
    if (auto* copy = child<controls::TgwxButton>(this, "btnCopy")) {
        auto* menu = new QMenu(this);
        menu->addAction(u"全部复制"_s, this, &TFrmsmMenuManage::copyAllClick);
        copy->setDropDownMenu(menu);
    }
}

TFrmsmMenuManage::~TFrmsmMenuManage() = default;

QStringList TFrmsmMenuManage::menuSql() {
    // Only MainMenu rows are read, in iMenuOrder, with the form class and file names joined in.
    // The LEFT JOINs keep entries that have no form class.
    return {u"SELECT B.sFormClassName,C.sFileName,A.* FROM smControl A WITH(NOLOCK) LEFT JOIN "
            "smFormClass B WITH(NOLOCK) ON B.uGUID = A.usmFormClassGUID LEFT JOIN smFileManage C "
            "WITH(NOLOCK) ON C.uGUID = B.usmFileManageGUID where A.sControlType='MainMenu' ORDER "
            "BY A.iMenuOrder ASC"_s};
}

controls::TgwxDBTreeView* TFrmsmMenuManage::menuTree() const {
    return child<controls::TgwxDBTreeView>(this, "tvMenu");
}

data::TgwxDataSet* TFrmsmMenuManage::entries() const {
    return child<data::TgwxDataSet>(this, "cdsTVMenu");
}

QTreeWidgetItem* TFrmsmMenuManage::selectedNode() const {
    return menuTree()->treeWidget()->currentItem();
}

void TFrmsmMenuManage::btnRefreshClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = entries();
        // The query is set between Close and Open, so the reopened set runs the current menu
        // query, and the tree then starts collapsed.
        set->Close();
        set->oSQLOptions.setSql(menuSql());
        set->Open();
        menuTree()->treeWidget()->collapseAll();
    });
}

void TFrmsmMenuManage::btnAddClick(QObject*) {
    reportingErrors(*this, [this] { m_operations->newEntry(); });
}

void TFrmsmMenuManage::btnCopyClick(QObject*) {
    reportingErrors(*this, [this] {
        if (QTreeWidgetItem* node = selectedNode())
            m_operations->copyEntry(controls::TgwxDBTreeView::keyOf(node), {}, false);
    });
}

void TFrmsmMenuManage::copyAllClick() {
    reportingErrors(*this, [this] {
        if (QTreeWidgetItem* node = selectedNode())
            m_operations->copyEntry(controls::TgwxDBTreeView::keyOf(node), {}, true);
    });
}

void TFrmsmMenuManage::btnDeleteClick(QObject*) {
    reportingErrors(*this, [this] {
        QTreeWidgetItem* node = selectedNode();
        if (!node)
            return;
        // Children are checked before the question, so the user is told why nothing can happen
        // instead of confirming a delete that would be refused.
        if (node->childCount() > 0)
            return tell(u"有子节点，不能删除！"_s, runtime::mbIconInformation);
        const QString question =
            u"此操作将删除与["_s + node->text(0) + u"]功能相关的权限设置，是否继续？"_s;
        if (runtime::applicationMessageBox(question, u"提示"_s, runtime::mbOKCancel) !=
            runtime::idOK)
            return;
        // Only a failure is reported, and a successful delete is silent.
        if (m_operations->deleteEntry(node) == MenuEntryOperations::DeleteResult::Failed)
            tell(u"删除失败！"_s);
    });
}

// "<": the node goes before its previous sibling.
void TFrmsmMenuManage::btnUpClick(QObject*) {
    reportingErrors(*this, [this] { TreeMoves::up(*menuTree(), selectedNode()); });
}

// ">": the next sibling goes before the node.
void TFrmsmMenuManage::btnDownClick(QObject*) {
    reportingErrors(*this, [this] { TreeMoves::down(*menuTree(), selectedNode()); });
}

// "<<": the node leaves its parent and goes just before it.
void TFrmsmMenuManage::btnOutClick(QObject*) {
    reportingErrors(*this, [this] { TreeMoves::out(*menuTree(), selectedNode()); });
}

// ">>": the node becomes the first child of its next sibling.
void TFrmsmMenuManage::btnInClick(QObject*) {
    reportingErrors(*this, [this] { TreeMoves::in(*menuTree(), selectedNode()); });
}

void TFrmsmMenuManage::btnOrderClick(QObject* Sender) {
    reportingErrors(*this, [this, Sender] {
        // A renumbering already running returns before the button is touched.
        if (m_operations->renumbering())
            return;
        auto* button = qobject_cast<QWidget*>(Sender);
        if (button)
            button->setEnabled(false);
        // The guard enables the button again even when renumber throws. A Sender that is not a
        // widget is left alone.
        const auto enable = qScopeGuard([button] {
            if (button)
                button->setEnabled(true);
        });
        m_operations->renumber();
        tell(u"顺序重排执行完毕！"_s);
    });
}

void TFrmsmMenuManage::tvMenuDropped(QTreeWidgetItem* node, QTreeWidgetItem* target,
                                     Qt::KeyboardModifiers modifiers) {
    reportingErrors(*this, [&] { TreeMoves::drop(*menuTree(), node, target, modifiers); });
}

void TFrmsmMenuManage::btnScriptClick(QObject*) {
    reportingErrors(*this, [this] { exportScript(); });
}

void TFrmsmMenuManage::exportScript() {
    data::TgwxDataSet* set = entries();
    if (!set->active() || set->isEmpty())
        throw MenuScriptError(u"请选择要更新的菜单！"_s);
    // The dataset's current row is the entry that is exported.
    const QString key = set->fieldValue(u"uGUID"_s).toString();
    const QString caption = set->fieldValue(u"sControlCaption"_s).toString();
    // Rows are read before the save dialog, so an entry the database lacks is refused before a
    // file is picked.
    const QList<ScriptRow> rows = menuEntryRows(*formControl()->connection(), key);
    // The file type chosen in the dialog says which backend the script is for.
    const QList<std::pair<QString, ScriptDialect>> kinds{
        {u"SQL 脚本文件 (*.sql)"_s, ScriptDialect::SqlServer},
        {u"PostgreSQL 脚本文件 (*.sql)"_s, ScriptDialect::PostgreSQL},
        {u"SQLite 脚本文件 (*.sql)"_s, ScriptDialect::SQLite}};
    QStringList filters;
    for (const auto& kind : kinds)
        filters << kind.first;
    // chosen starts as the joined filter list, and after the dialog it is compared with each
    // single filter.
    QString chosen = filters.join(u";;"_s);
    const QString path = controls::chooseSaveFile(
        this, defaultScriptFileName(QDate::currentDate(), caption), chosen, u".sql"_s);
    // An empty path writes nothing.
    if (path.isEmpty())
        return;
    // SQL Server stays the dialect when chosen matches no single filter, as happens while it still
    // holds the joined list.
    ScriptDialect dialect = ScriptDialect::SqlServer;
    for (const auto& kind : kinds)
        if (kind.first == chosen)
            dialect = kind.second;
    writeScriptFile(path, scriptLines(rows, dialect));
}

void TFrmsmMenuManage::btnParamsClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = entries();
        if (!selectedNode() || !set->active() || set->isEmpty())
            return;
        const QString classKey = set->fieldValue(u"usmFormClassGUID"_s).toString().trimmed();
        const QString entryKey = set->fieldValue(u"uGUID"_s).toString().trimmed();
        // Both keys are trimmed and must be non-empty, so an entry without a form class opens no
        // parameter editor.
        if (!classKey.isEmpty() && !entryKey.isEmpty())
            formclass::TFrmsmParamEdit::open(this, classKey, entryKey);
    });
}

void TFrmsmMenuManage::cdsTVMenuAfterPost(data::TgwxDataSet* DataSet) {
    // Runs after every post of the menu dataset, so each saved entry gets its Enabled property if
    // it lacks one.
    m_operations->ensureEnabledProperty(DataSet->fieldValue(u"uGUID"_s).toString());
}

void TFrmsmMenuManage::cdsTVMenuAfterSetControlState(data::TgwxDataSet* DataSet) {
    // While a row is edited, the tree and the listed buttons are disabled so the current row
    // cannot change mid-edit. btnOrder and btnScript are not listed and keep their state.
    const bool editing = DataSet->isEditingRow();
    menuTree()->setEnabled(!editing);
    for (const char* name : {"btnParams", "btnRefresh", "btnUp", "btnDown", "btnOut", "btnIn",
                             "btnAdd", "btnCopy", "btnDelete"})
        if (auto* button = child<QWidget>(this, name))
            button->setEnabled(!editing);
}

} // namespace qz::screens::menu
