/*
 * Builds the rights screen form from its XML layout. The role page is handed to RoleTreeOperations
 * and the user page to UserListOperations, and both share the cdssmRole dataset and one
 * RightsAudit. Button clicks and cdssmUser events are forwarded to these helpers, mostly inside
 * reportingErrors. Before the data center activates, the menu statement is chosen by IsSystem;
 * afterwards the first page is shown and every user is loaded. The comparison and user-rights
 * dialogs read through the form's connection.
 */
#include "screens/rights/TFrmsmRoleRight.h"

#include "controls/buttons/TgwxCustomButton.h"
#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxTextEdit.h"
#include "controls/editors/TgwxTreeView.h"
#include "controls/grid/IGridRows.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridView.h"
#include "controls/tabs/TgwxPageControl.h"
#include "data/dataset/DataSetSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/RowCache.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "screens/common/DropArea.h"
#include "screens/common/ScreenSupport.h"
#include "screens/common/TreeDrop.h"
#include "screens/rights/RightsAudit.h"
#include "screens/rights/RightsOverview.h"
#include "screens/rights/RightsStatements.h"
#include "screens/rights/RoleTreeOperations.h"
#include "screens/rights/TFrmsmRoleAdd.h"
#include "screens/rights/TfrmsmEditPropertys.h"
#include "screens/rights/TfrmsmRoleCompare.h"
#include "screens/rights/TfrmsmUserRights.h"
#include "screens/rights/UserListOperations.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTreeWidget>

namespace qz::screens::rights {

namespace {

// Returns null when the named tree view is not among the form's children.
QTreeWidget* treeOf(const QObject* form, const char* name) {
    const auto* view = child<controls::TgwxTreeView>(form, name);
    return view ? view->treeWidget() : nullptr;
}

// A text that a LIKE pattern of the client filter matches literally.
QString literalInLike(const QString& text) {
    // Each %, _ or [ is wrapped in brackets, so "a_b%" becomes "a[_]b[%]" and matches those
    // characters literally.
    QString literal;
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'[')
            literal += u'[' + QString(c) + u']';
        else
            literal += c;
    }
    return literal;
}

} // namespace

bool locateRow(data::TgwxDataSet& dataSet, const QString& fields, const QVariantList& values) {
    return dataSet.Locate(fields, values);
}

// Bracket escaping runs first and quote doubling second. For "o'k" the pattern becomes "%o''k%",
// and the same quoted text is tested against three fields.
QString quickSearchFilter(const QString& text) {
    QString pattern = u'%' + literalInLike(text) + u'%';
    pattern.replace(u'\'', QStringLiteral("''"));
    const QString quoted = u'\'' + pattern + u'\'';
    return QStringLiteral("sUserID Like %1 Or sUserName Like %1 Or sMobileNo Like %1").arg(quoted);
}

TFrmsmRoleRight::TFrmsmRoleRight(QObject* owner)
    : forms::TMainBaseForm(owner) {
    // The layout is read first because every later child lookup by object name depends on it.
    vcl::FormReader(this).readFile(QStringLiteral(":/screens/TFrmsmRoleRight.xml"));
    // Moving the page control under basePanel means that disabling basePanel also disables the
    // pages; closeEvent and btnFreshRoleClick rely on this.
    if (auto* pages = child<controls::TgwxPageControl>(this, "pcMain"))
        pages->setParent(basePanel());
    // The connection and functions are fetched from formControl each time the audit records, not
    // at construction.
    m_audit = std::make_unique<RightsAudit>(
        [this] { return formControl()->connection(); },
        [this]() -> runtime::TgwxFuntionClass& { return formControl()->functions(); });
    wireTrees();
    wireUserPage();
    connect(formControl(), &runtime::TgwxFormControl::OnBeforeDataCenterActive, this,
            &TFrmsmRoleRight::beforeActive);
    connect(formControl(), &runtime::TgwxFormControl::OnAfterDataCenterActive, this,
            &TFrmsmRoleRight::afterActive);
    auto* findKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    findKey->setContext(Qt::WindowShortcut);
    // F2 moves focus to the search edit only when it is enabled and visible.
    connect(findKey, &QShortcut::activated, this, [this] {
        auto* search = child<controls::TgwxTextEdit>(this, "txeValue");
        if (search && search->isEnabled() && search->isVisible())
            search->lineEdit()->setFocus(Qt::ShortcutFocusReason);
    });
    // Enter in the search edit runs the search (the editor would otherwise move on).
    if (auto* search = child<controls::TgwxTextEdit>(this, "txeValue"))
        search->lineEdit()->installEventFilter(this);
}

void TFrmsmRoleRight::closeEvent(QCloseEvent* event) {
    // Refuses to close while basePanel is disabled, which is the case during a role refresh.
    if (!basePanel()->isEnabled()) {
        event->ignore();
        return;
    }
    forms::TMainBaseForm::closeEvent(event);
}

// Return and Enter are always consumed once the query button exists, even when it is disabled, so
// the edit never receives them.
bool TFrmsmRoleRight::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* query = child<controls::TgwxCustomButton>(this, "btnQuery");
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && query) {
            if (query->isEnabled())
                btnQueryClick(query);
            return true;
        }
    }
    return forms::TMainBaseForm::eventFilter(watched, event);
}

TFrmsmRoleRight::~TFrmsmRoleRight() = default;

QTreeWidget* TFrmsmRoleRight::roleTree() const {
    return treeOf(this, "tvRole");
}

QTreeWidget* TFrmsmRoleRight::menuTree() const {
    return treeOf(this, "tvMenu");
}

QTreeWidget* TFrmsmRoleRight::membershipTree() const {
    return treeOf(this, "tvUserRole");
}

// A recursive search by object name; returns null when no such dataset exists.
data::TgwxDataSet* TFrmsmRoleRight::dataSet(const QString& name) const {
    return findChild<data::TgwxDataSet*>(name);
}

void TFrmsmRoleRight::wireTrees() {
    RoleTreeOperations::Parts parts;
    parts.roleTree = roleTree();
    parts.menuTree = menuTree();
    parts.roles = dataSet(QStringLiteral("cdssmRole"));
    parts.rights = dataSet(QStringLiteral("cdsMenuRoleRight"));
    parts.menu = dataSet(QStringLiteral("cdsTVMenu"));
    parts.loadRoleList = [this](const QString& condition) { LoadRoleList(condition); };
    // New keys for roles and grants come from NewCombGUID.
    parts.newKey = [this] { return formControl()->functions().NewCombGUID(); };
    parts.connection = [this] { return formControl()->connection(); };
    parts.audit = [this](const KeyDataChange& change) { m_audit->record(change); };
    m_roleTree = std::make_unique<RoleTreeOperations>(std::move(parts));
    TreeDrop::allowDragFrom(menuTree());
    // A drop on a role node grants the menu tree's current entry to that node's role, with errors
    // shown by reportingErrors.
    TreeDrop::acceptOnNodes(roleTree(), [this](QTreeWidgetItem* target) {
        screens::reportingErrors(*this, [this, target] { GrantMenuEntry(target); });
    });
    // Double-clicking a role loads its rights only when the role has none loaded yet.
    connect(roleTree(), &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { LoadRoleRights(item); });
    roleTree()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(roleTree(), &QWidget::customContextMenuRequested, this,
            &TFrmsmRoleRight::showRolePopup);
}

void TFrmsmRoleRight::showRolePopup(const QPoint& position) {
    QMenu menu(this);
    // Several actions click the form's own buttons, so they run exactly what the buttons run,
    // including the tag check that chooses between adding and editing.
    const auto click = [this](const char* name) {
        if (auto* button = child<controls::TgwxCustomButton>(this, name))
            button->Click();
    };
    menu.addAction(QStringLiteral("刷新本权限组"), this,
                   [this] { LoadRoleRights(roleTree()->currentItem()); });
    menu.addAction(QStringLiteral("刷新所有权限组"), this, [this] { btnFreshRoleClick(nullptr); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("新增权限组"), this, [click] { click("btnAddRole"); });
    menu.addAction(QStringLiteral("删除权限/组"), this, [click] { click("btnDelRoleRight"); });
    menu.addAction(QStringLiteral("修改权限组"), this, [click] { click("btnEditRole"); });
    menu.addAction(QStringLiteral("复制权限组"), this, [this] { copyRoleClick(); });
    menu.addAction(QStringLiteral("比较权限组..."), this, [this] { compareRolesClick(); });
    menu.exec(roleTree()->viewport()->mapToGlobal(position));
}

// Shares the role dataset with the role page, and passes its own parameters through LoadRoleList
// to list a user's roles.
void TFrmsmRoleRight::wireUserPage() {
    UserListOperations::Parts parts;
    parts.users = dataSet(QStringLiteral("cdssmUser"));
    parts.memberships = dataSet(QStringLiteral("cdsUserRoleRight"));
    parts.roles = dataSet(QStringLiteral("cdssmRole"));
    parts.membershipTree = membershipTree();
    parts.systemLocked = {child<QWidget>(this, "edUserID"), child<QWidget>(this, "chkUsable"),
                          child<QWidget>(this, "btnPassword")};
    parts.searchControls = {child<QWidget>(this, "txeValue"), child<QWidget>(this, "btnQuery")};
    parts.systemMode = [this] { return IsSystem; };
    parts.followCurrentUser = [this] {
        const auto* follow = child<controls::TgwxCheckBox>(this, "chkSyncRoleLst");
        return follow && follow->checkBox()->isChecked();
    };
    parts.loadRoleList = [this](const QString& condition, const QStringList& parameters) {
        LoadRoleList(condition, parameters);
    };
    parts.functions = [this]() -> runtime::TgwxFuntionClass& { return formControl()->functions(); };
    parts.connection = [this] { return formControl()->connection(); };
    parts.dialogParent = [this] { return static_cast<QWidget*>(this); };
    parts.audit = [this](const KeyDataChange& change) { m_audit->record(change); };
    m_users = std::make_unique<UserListOperations>(std::move(parts));
    // The code of an unusable user shows on red.
    if (auto* view = child<controls::TgwxGridView>(this, "tvUser"))
        view->model().setCellBackground([](const controls::IGridRows& rows, int row,
                                           int field) -> QColor {
            if (field != rows.fieldOf(QStringLiteral("sUserID")))
                return {};
            const int usable = rows.fieldOf(QStringLiteral("bUsable"));
            return usable >= 0 && !rows.value(row, usable).toBool() ? QColor(Qt::red) : QColor();
        });
    // Users are dragged from the grid onto a role of the membership tree.
    if (auto* grid = child<controls::TgwxGrid>(this, "grdUser"))
        for (auto* view : grid->findChildren<QAbstractItemView*>())
            DropArea::startDragFrom(view->viewport());
    TreeDrop::acceptOnNodes(membershipTree(), [this](QTreeWidgetItem* target) {
        screens::reportingErrors(*this, [this, target] { m_users->addMembership(target); });
    });
}

// Runs before the data center opens the datasets, so the menu opens with the statement that
// matches IsSystem. Outside system mode it is bound to the logged-in user's ID.
void TFrmsmRoleRight::beforeActive() {
    data::TgwxDataSet* menu = dataSet(QStringLiteral("cdsTVMenu"));
    menu->oSQLOptions.setSql(menuEntriesSql(IsSystem));
    menu->Parameters.clear();
    if (!IsSystem)
        menu->Parameters << QStringLiteral("sUserID=") + formControl()->functions().GetUserID();
}

void TFrmsmRoleRight::afterActive() {
    auto* pages = child<controls::TgwxPageControl>(this, "pcMain");
    if (pages && pages->pageCount() > 0)
        pages->setActivePage(pages->page(0));
    LoadUserList(QStringLiteral("1=1"));
}

// The filter is cleared as well, so a quick search does not carry over into the reloaded list.
void TFrmsmRoleRight::LoadUserList(const QString& condition) {
    data::TgwxDataSet* users = dataSet(QStringLiteral("cdssmUser"));
    users->Close();
    users->oSQLOptions.setSql(userListSql(condition, IsSystem));
    users->setFiltered(false);
    users->setFilter({});
    users->Open();
}

// Parameters replace any previous ones, so a call without parameters leaves none bound.
void TFrmsmRoleRight::LoadRoleList(const QString& condition, const QStringList& parameters) {
    data::TgwxDataSet* roles = dataSet(QStringLiteral("cdssmRole"));
    roles->Close();
    roles->oSQLOptions.setSql(roleListSql(condition, IsSystem));
    roles->Parameters = parameters;
    roles->Open();
}

void TFrmsmRoleRight::LoadRoleRights(QTreeWidgetItem* node) {
    m_roleTree->loadRoleRights(node);
}

bool TFrmsmRoleRight::GrantMenuEntry(QTreeWidgetItem* target) {
    return m_roleTree->grantMenuEntry(target);
}

// The base panel is off while the trees are rebuilt, so that the form cannot close meanwhile.
void TFrmsmRoleRight::btnFreshRoleClick(QObject*) {
    screens::reportingErrors(*this, [&] {
        basePanel()->setEnabled(false);
        // The panel is enabled again on every exit, including when refreshRoles throws.
        auto enable = qScopeGuard([this] { basePanel()->setEnabled(true); });
        m_roleTree->refreshRoles();
    });
}

void TFrmsmRoleRight::btnFreshMenuClick(QObject* Sender) {
    screens::reportingErrors(*this, [&] {
        // The clicked button, when there is one, stays disabled while the menu tree is rebuilt.
        auto* button = qobject_cast<QWidget*>(Sender);
        if (button)
            button->setEnabled(false);
        auto enable = qScopeGuard([button] {
            if (button)
                button->setEnabled(true);
        });
        m_roleTree->refreshMenu();
    });
}

void TFrmsmRoleRight::btnAddRoleClick(QObject* Sender) {
    screens::reportingErrors(*this, [&] {
        auto* button = qobject_cast<controls::TgwxCustomButton*>(Sender);
        const QString caption = button ? button->caption() : QStringLiteral("新增权限组");
        // A button with tag 101 edits the current role; any other sender, or none, adds one.
        if (button && button->tag() == 101)
            editRole(caption);
        else
            addRole(caption);
    });
}

namespace {

// The dialog's texts once it ended with OK and both the code and the name are filled in.
std::optional<TRoleNode> typedRole(TFrmsmRoleAdd& dialog) {
    // Cancel, or a code or name that is empty after trimming, yields nothing and no message is
    // shown.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const TRoleNode role{{},
                         dialog.codeEdit()->text().trimmed(),
                         dialog.nameEdit()->text().trimmed(),
                         dialog.remarkEdit()->text().trimmed()};
    if (role.code.isEmpty() || role.name.isEmpty())
        return std::nullopt;
    return role;
}

// Writes the dialog's texts, as typed, into the role row being appended or edited and saves it.
bool saveRoleRow(data::TgwxDataSet& roles, const TFrmsmRoleAdd& dialog) {
    // The row receives the texts untrimmed, while the tree node and audit receive the trimmed ones
    // from typedRole.
    roles.setFieldValue(QStringLiteral("sRoleID"), dialog.codeEdit()->text());
    roles.setFieldValue(QStringLiteral("sRoleName"), dialog.nameEdit()->text());
    roles.setFieldValue(QStringLiteral("sRemark"), dialog.remarkEdit()->text());
    roles.Post();
    return roles.postedOk();
}

} // namespace

void TFrmsmRoleRight::addRole(const QString& caption) {
    TFrmsmRoleAdd dialog(caption, this);
    const std::optional<TRoleNode> typed = typedRole(dialog);
    if (!typed)
        return;
    const QString& code = typed->code;
    const QString& name = typed->name;
    data::TgwxDataSet* roles = dataSet(QStringLiteral("cdssmRole"));
    // An inactive role dataset is opened empty with "1=2" so that Append can work. This insert
    // runs without a transaction.
    if (!roles->active())
        LoadRoleList(QStringLiteral("1=2"));
    const QString key = formControl()->functions().NewCombGUID();
    roles->Append();
    roles->setFieldValue(QStringLiteral("uGUID"), key);
    if (!saveRoleRow(*roles, dialog))
        return;
    m_audit->record({QStringLiteral("smRole"),
                     QStringLiteral("sRoleID"),
                     QStringLiteral("新增"),
                     {},
                     code,
                     QStringLiteral("sRoleID"),
                     code,
                     QStringLiteral("新增权限组[%1]").arg(name)});
    auto* item = new QTreeWidgetItem(roleTree(), {name});
    setNode(item, TRoleNode{key, code, name, typed->remark});
}

void TFrmsmRoleRight::editRole(const QString& caption) {
    QTreeWidgetItem* item = roleTree()->currentItem();
    const RightsNode node = nodeOf(item);
    const auto* role = std::get_if<TRoleNode>(&node);
    if (!role)
        return;
    TFrmsmRoleAdd dialog(caption, this);
    dialog.showRole(role->code, role->name, role->remark);
    const std::optional<TRoleNode> typed = typedRole(dialog);
    if (!typed)
        return;
    const QString& code = typed->code;
    const QString& name = typed->name;
    data::TgwxDataSet* roles = dataSet(QStringLiteral("cdssmRole"));
    roles->setFiltered(false);
    // The role is found by key after clearing the filter. If it is not found, nothing is saved and
    // the node keeps its old texts.
    if (!roles->active() || !locateRow(*roles, QStringLiteral("uGUID"), {role->key}))
        return;
    roles->Edit();
    if (!saveRoleRow(*roles, dialog))
        return;
    const TRoleNode before = *role;
    const std::pair<const char*, std::pair<QString, QString>> fields[] = {
        {"sRoleID", {before.code, code}},
        {"sRoleName", {before.name, name}},
        {"sRemark", {before.remark, typed->remark}}};
    // One audit record is written per changed field; changing only the name writes one record.
    for (const auto& [field, values] : fields)
        if (values.first != values.second)
            m_audit->record({QStringLiteral("smRole"), QString::fromLatin1(field),
                             QStringLiteral("修改"), values.first, values.second,
                             QStringLiteral("sRoleID"), code, QStringLiteral("修改权限组")});
    item->setText(0, name);
    setNode(item, TRoleNode{role->key, code, name, typed->remark});
}

void TFrmsmRoleRight::copyRoleClick() {
    screens::reportingErrors(*this, [this] {
        // The current item may be a grant node, because copyRole climbs to its role itself.
        QTreeWidgetItem* item = roleTree()->currentItem();
        const RightsNode node = nodeOf(RoleTreeOperations::roleItemOf(item));
        const auto* role = std::get_if<TRoleNode>(&node);
        if (!role)
            return;
        TFrmsmRoleAdd dialog(QStringLiteral("复制权限组"), this);
        // The code starts empty while the name and remark are copied, so the user has to type a
        // new code.
        dialog.showRole({}, role->name, role->remark);
        if (const std::optional<TRoleNode> typed = typedRole(dialog))
            m_roleTree->copyRole(item, *typed);
    });
}

void TFrmsmRoleRight::compareRolesClick() {
    screens::reportingErrors(*this, [this] {
        const QTreeWidgetItem* selected = RoleTreeOperations::roleItemOf(roleTree()->currentItem());
        QList<TRoleNode> roles;
        // `first` is the selected role's index among the roles, and the second role is the next
        // one, wrapping around. With three roles and the last selected, compare(2, 0) runs. With
        // no selection, the first role is used.
        int first = 0;
        for (int index = 0; index < roleTree()->topLevelItemCount(); ++index) {
            const QTreeWidgetItem* item = roleTree()->topLevelItem(index);
            const RightsNode node = nodeOf(item);
            if (const auto* role = std::get_if<TRoleNode>(&node)) {
                if (item == selected)
                    first = int(roles.size());
                roles.append(*role);
            }
        }
        if (roles.size() < 2) {
            runtime::applicationMessageBox(QStringLiteral("至少要有两个权限组才能比较。"),
                                           QStringLiteral("提示"), runtime::mbOK);
            return;
        }
        TfrmsmRoleCompare dialog(*formControl()->connection(), roles, this);
        dialog.compare(first, (first + 1) % int(roles.size()));
        dialog.exec();
    });
}

void TFrmsmRoleRight::btnUserRightsClick(QObject*) {
    screens::reportingErrors(*this, [this] {
        data::TgwxDataSet* users = dataSet(QStringLiteral("cdssmUser"));
        // Nothing happens when the user list is closed or empty; the current row's trimmed code is
        // what gets passed on.
        if (!users->active() || users->isEmpty())
            return;
        const QString code = users->fieldValue(QStringLiteral("sUserID")).toString().trimmed();
        TfrmsmUserRights dialog(code, effectiveRights(*formControl()->connection(), code), this);
        dialog.exec();
    });
}

void TFrmsmRoleRight::btnCloseClick(QObject*) {
    close();
}

void TFrmsmRoleRight::btnDelRoleRightClick(QObject*) {
    screens::reportingErrors(*this, [&] {
        // The node is deleted only after OK in the message box that asks the question deleteNode
        // passes in.
        m_roleTree->deleteNode(roleTree()->currentItem(), [](const QString& question) {
            return runtime::applicationMessageBox(question, QStringLiteral("提示"),
                                                  runtime::mbOKCancel) == runtime::idOK;
        });
    });
}

void TFrmsmRoleRight::btnDelRightClick(QObject*) {
    screens::reportingErrors(*this, [&] { m_users->deleteUser(); });
}

void TFrmsmRoleRight::btnPasswordClick(QObject*) {
    screens::reportingErrors(*this, [&] { m_users->setPassword(); });
}

void TFrmsmRoleRight::btnFreshUserRoleClick(QObject*) {
    screens::reportingErrors(*this, [&] { m_users->refreshMemberships(); });
}

void TFrmsmRoleRight::btnDelRightUserClick(QObject*) {
    screens::reportingErrors(*this, [&] { m_users->removeMembership(); });
}

// The property rights of the selected granted entry; a role node has none.
void TFrmsmRoleRight::btnPropertyClick(QObject*) {
    screens::reportingErrors(*this, [&] {
        const RightsNode node = nodeOf(roleTree()->currentItem());
        const auto* right = std::get_if<TRightNode>(&node);
        if (!right)
            return;
        // QPointer lets the guard schedule deletion only while the dialog still exists. prepare
        // runs before SetActive, which runs before ShowModal.
        QPointer<TfrmsmEditPropertys> dialog = new TfrmsmEditPropertys(this);
        const auto release = qScopeGuard([dialog] {
            if (dialog)
                dialog->deleteLater();
        });
        dialog->prepare(right->formClassKey, right->menuKey, right->roleKey);
        dialog->formControl()->SetActive(true);
        dialog->ShowModal();
    });
}

void TFrmsmRoleRight::btnCheckRightClick(QObject*) {
    screens::reportingErrors(
        *this, [&] { m_users->checkConflicts(*dataSet(QStringLiteral("cdsCheckRight"))); });
}

// The cdssmUser events are forwarded unchanged to UserListOperations, which decides on Accept.
void TFrmsmRoleRight::cdssmUserBeforeEdit(data::TgwxDataSet*, bool& Accept) {
    m_users->beforeEdit(Accept);
}

void TFrmsmRoleRight::cdssmUserBeforeDelete(data::TgwxDataSet*, bool& Accept) {
    m_users->beforeDelete(Accept);
}

void TFrmsmRoleRight::cdssmUserBeforePost(data::TgwxDataSet*, bool& Accept) {
    m_users->beforePost(Accept);
}

void TFrmsmRoleRight::cdssmUserAfterInsert(data::TgwxDataSet*) {
    m_users->afterInsert();
}

void TFrmsmRoleRight::cdssmUserAfterScroll(data::TgwxDataSet*) {
    m_users->afterScroll();
}

void TFrmsmRoleRight::cdssmUserAfterSetControlState(data::TgwxDataSet*) {
    m_users->afterSetControlState();
}

void TFrmsmRoleRight::cdssmUserAfterPost(data::TgwxDataSet*) {
    m_users->afterPost();
}

void TFrmsmRoleRight::cdssmUserAfterCancel(data::TgwxDataSet*) {
    m_users->afterCancel();
}

void TFrmsmRoleRight::btnQueryClick(QObject*) {
    screens::reportingErrors(*this, [&] {
        auto* search = child<controls::TgwxTextEdit>(this, "txeValue");
        const QString text = search ? search->lineEdit()->text().trimmed() : QString();
        data::TgwxDataSet* users = dataSet(QStringLiteral("cdssmUser"));
        // Empty text reloads every user from the database and clears the filter. Other text
        // filters only the rows already loaded, on the client side.
        if (text.isEmpty()) {
            LoadUserList(QStringLiteral("1=1"));
        } else {
            users->setFilter(quickSearchFilter(text));
            users->setFiltered(true);
        }
        if (search)
            search->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace qz::screens::rights
