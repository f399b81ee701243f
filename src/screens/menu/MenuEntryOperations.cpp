/*
 * Carries out the menu screen's edits on the menu dataset and its tree, along with the SQL that
 * goes with them. New entries are appended and left for the user to save, while copies are posted
 * at once and their parameter values are copied by a direct statement. Deletes remove dependent
 * rows in one transaction and refresh the dataset when it does not commit. Parts supplies the
 * connection at each call, and a flag keeps renumbering from re-entering.
 */
#include "screens/menu/MenuEntryOperations.h"

#include "controls/trees/TgwxDBTreeView.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "platform/db/SequentialGuid.h"
#include "screens/common/TreeMoves.h"

#include <QScopeGuard>
#include <QTreeWidget>

namespace qz::screens::menu {

using namespace Qt::StringLiterals;

namespace {

// The keys of the rows whose parent is `parentKey`, in the dataset's order.
QStringList childKeys(data::TgwxDataSet& entries, const QString& parentKey) {
    QStringList keys;
    db::RowCache& cache = entries.rowCache();
    const int key = cache.indexOf(u"uGUID"_s);
    const int parent = cache.indexOf(u"usmControlGUID"_s);
    // Keys are compared trimmed and upper-cased, so " abc" and "ABC" name the same parent.
    const QString wanted = parentKey.trimmed().toUpper();
    for (int row = 0; row < cache.recordCount(); ++row) {
        const db::RowId id = cache.visibleRow(row);
        const QString own = cache.valueAt(id, key).toString();
        // A row whose parent is its own key is left out, because otherwise copying it with its
        // subtree would list it as its own child and copy it again without end.
        if (cache.valueAt(id, parent).toString().trimmed().toUpper() == wanted &&
            own.trimmed().toUpper() != wanted)
            keys << own;
    }
    return keys;
}

} // namespace

MenuEntryOperations::MenuEntryOperations(Parts parts)
    : m_parts(std::move(parts)) {}

db::Connection& MenuEntryOperations::connection() const {
    // The connection is asked of Parts on every call rather than stored here.
    return *m_parts.connection();
}

void MenuEntryOperations::newEntry() {
    data::TgwxDataSet& entries = *m_parts.entries;
    QTreeWidgetItem* selected = m_parts.tree->treeWidget()->currentItem();
    const QString parent = selected ? controls::TgwxDBTreeView::keyOf(selected) : db::EmptyKey;
    // Example: a selected node with 3 children gives the new entry iMenuOrder 4. With no selection
    // the entry gets the empty parent key and order 1.
    const int order = selected ? selected->childCount() + 1 : 1;
    QWidget* tree = m_parts.tree->treeWidget();
    tree->setUpdatesEnabled(false);
    // The tree stops repainting while the row is appended and filled, and the guard turns painting
    // back on even when one of these calls throws.
    auto repaint = qScopeGuard([tree] { tree->setUpdatesEnabled(true); });
    entries.Append();
    entries.setFieldValue(u"usmControlGUID"_s, parent);
    entries.setFieldValue(u"sControlType"_s, u"MainMenu"_s);
    entries.setFieldValue(u"iMenuOrder"_s, order);
}

QString MenuEntryOperations::copyEntry(const QString& entryKey, const QString& newParent,
                                       bool subtree) {
    data::TgwxDataSet& entries = *m_parts.entries;
    // Nothing is copied for a blank key, a closed dataset or a key the dataset does not have.
    // Locate also makes the entry the current row, whose code and name are read next.
    if (entryKey.trimmed().isEmpty() || !entries.active() ||
        !entries.Locate(u"uGUID"_s, {entryKey}))
        return {};
    // The children are read before the copy adds rows of its own.
    const QStringList children = subtree ? childKeys(entries, entryKey) : QStringList{};
    const QString code = entries.fieldValue(u"sControlCode"_s).toString();
    const QString name = entries.fieldValue(u"sControlName"_s).toString();
    if (!entries.Copy())
        return {};
    entries.setFieldValue(u"sControlCode"_s, QString(u"COPY"_s + code));
    entries.setFieldValue(u"sControlName"_s, QString(u"复制"_s + name));
    // An explicit parent wins, which is how each copied child is hung under the copy of its
    // parent.
    if (!newParent.isEmpty())
        entries.setFieldValue(u"usmControlGUID"_s, newParent);
    else if (entries.fieldValue(u"usmControlGUID"_s).toString().trimmed().toUpper() ==
             entryKey.trimmed().toUpper())
        // A top-level entry filed under its own key: the copy would land under the entry.
        entries.setFieldValue(u"usmControlGUID"_s, db::EmptyKey);
    entries.Post();
    // A failed post returns before the parameter values are copied, so no parameter rows are
    // written for a copy that was not saved.
    if (!entries.postedOk())
        return {};
    const QString copy = entries.fieldValue(u"uGUID"_s).toString();
    // The copy's key is read from the posted row, and the parameter values are copied inside the
    // database with both keys bound.
    connection().execute(
        u"insert into smControlParameterValue (usmControlGuid,usmFormClassParameterGuid,"
        "sParameterValue) SELECT :newKey,usmFormClassParameterGuid,sParameterValue FROM "
        "smControlParameterValue WITH(NOLOCK) WHERE usmControlGuid = :oldKey "_s,
        {{u"newKey"_s, copy}, {u"oldKey"_s, entryKey}});
    // Each child is copied under the new copy along with its own subtree. A child whose copy
    // returns empty is passed over, and its siblings are still copied.
    for (const QString& child : children)
        copyEntry(child, copy, true);
    return copy;
}

MenuEntryOperations::DeleteResult MenuEntryOperations::deleteEntry(QTreeWidgetItem* node) {
    // This is checked before the guard exists, so a node with children leaves the dataset
    // unrefreshed.
    if (node->childCount() > 0)
        return DeleteResult::HasChildren;
    const QString key = controls::TgwxDBTreeView::keyOf(node);
    db::Connection& db = connection();
    // Until the transaction commits, a failure shows the rows as the database has them again.
    auto reload = qScopeGuard([this] { m_parts.entries->Refresh(); });
    try {
        db::Transaction transaction(db);
        m_parts.tree->deleteNode(node);
        // If a node with the key is still there after the tree's delete, the transaction returns
        // without commit and the guard refreshes.
        if (m_parts.tree->nodeOfKey(key))
            return DeleteResult::Failed;
        for (const char* table :
             {"smroleright", "smControlParameterValue", "pbFlowChartNodeMenu", "smControlProperty"})
            db.execute(u"delete from "_s + QLatin1String(table) + u" where usmcontrolGuid= :key"_s,
                       {{u"key"_s, key}});
        transaction.commit();
    } catch (const std::exception&) {
        return DeleteResult::Failed;
    }
    // After the commit the refresh is no longer wanted, and the dataset's pending cache changes
    // are accepted as they stand.
    reload.dismiss();
    m_parts.entries->AcceptCacheChanges();
    return DeleteResult::Deleted;
}

void MenuEntryOperations::renumber() {
    data::TgwxDataSet& entries = *m_parts.entries;
    // While a renumbering runs, a further call returns at once. The guard clears the flag even
    // when TreeMoves throws.
    if (m_renumbering || !m_parts.tree->treeWidget()->currentItem() || !entries.active())
        return;
    m_renumbering = true;
    const auto done = qScopeGuard([this] { m_renumbering = false; });
    TreeMoves::renumber(*m_parts.tree, entries, u"iMenuOrder"_s);
}

void MenuEntryOperations::ensureEnabledProperty(const QString& entryKey) {
    // NOT EXISTS makes a second call for the same key add no second "Enabled" row.
    connection().execute(
        u"insert into smControlProperty(usmControlGUID,sProperty,sPropertyValueList,bUsable,"
        "sCreator,tCreateTime) select :key,'Enabled','True,False',1,:user,getdate() "
        "where not exists(select * from smcontrolProperty where usmControlGUID = :key and "
        "sProperty='Enabled')"_s,
        {{u"key"_s, entryKey}, {u"user"_s, m_parts.userId()}});
}

} // namespace qz::screens::menu
