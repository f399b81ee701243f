/*
 * Builds the context menu of a message text editor anew each time it is requested, and carries out
 * the chosen entry. attachTo hooks the editor's context-menu signal to rebuildFor. rebuildFor
 * resolves the item key from the text dataset, queries the factors for the mode, and adds the
 * operators, plus the item's distinct conditions in Condition mode, before the test entry. Factor
 * and operator entries go through insert. The test entry builds a statement from the same factor
 * records and runs it read-only. Failures while building or inserting are shown in a message box.
 */
#include "screens/messages/TFactorMenu.h"

#include "controls/editors/TgwxMemo.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCache.h"
#include "runtime/ApplicationMessageBox.h"

#include <QPlainTextEdit>
#include <functional>

namespace qz::screens::messages {

using namespace Qt::StringLiterals;

namespace {

const QString emptyKey = u"{00000000-0000-0000-0000-000000000000}"_s;
const QString destructiveWarning = u"注意测试时语句中不能包含破坏数据库的关键字,否则后果自负！"_s;

// The factors each mode offers. Shared factors (the empty item key) always; the item's own
// ones when usable, and for a factor value only those placed before it. The content factor
// FContent is never offered for a content or a factor value, whatever the case of its code.
QString factorSql(FactorMenuMode mode) {
    switch (mode) {
    case FactorMenuMode::Content:
        return u"select * from smMsgFactor Where (usmMsgItemsGuid='%1' or usmMsgItemsGuid= :item)"
               " and (UPPER(sFactorID)<>'FCONTENT') and busable=1 order by iorder"_s.arg(emptyKey);
    case FactorMenuMode::FactorValue:
        return u"select * from smMsgFactor Where (usmMsgItemsGuid='%1') or (usmMsgItemsGuid= :item"
               " and iOrder< :iorder and UPPER(sFactorID)<>'FCONTENT' and busable=1 )"
               " order by iorder"_s.arg(emptyKey);
    case FactorMenuMode::Condition:
        break;
    }
    return u"select * from smMsgFactor Where (usmMsgItemsGuid='%1') or (usmMsgItemsGuid= :item"
           " and busable=1) order by iorder"_s.arg(emptyKey);
}

QString trimmedText(const db::Result& row, const QString& column) {
    return row.value(column).toString().trimmed();
}

// A caption shown as it is: an ampersand is no accelerator.
QString shownCaption(const QString& caption) {
    return QString(caption).replace(u'&', u"&&"_s);
}

QString fieldText(data::TgwxDataSet* set, const QString& field) {
    // Returns empty text when the dataset is gone (null QPointer), closed or empty, or has no such
    // field. itemKey and valueType can therefore be called in any dataset state.
    if (!set || !set->active() || set->isEmpty() || set->rowCache().indexOf(field) < 0)
        return {};
    return set->fieldValue(field).toString();
}

// Runs what the menu was asked for; a failure is shown instead of leaving the event. False
// when it failed.
bool telling(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        runtime::applicationMessageBox(QString::fromUtf8(error.what()), u"提示"_s,
                                       runtime::mbIconWarning);
        return false;
    }
}

} // namespace

TFactorMenu::TFactorMenu(QWidget* owner, FactorMenuMode mode, data::TgwxDataSet* factors,
                         data::TgwxDataSet* texts, db::Connection& connection)
    : QMenu(owner)
    , m_mode(mode)
    , m_factorSet(factors)
    , m_textSet(texts)
    , m_connection(connection) {}

void TFactorMenu::attachTo(controls::TgwxDBMemo* editor) {
    QPlainTextEdit* memo = editor->memo();
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &QWidget::customContextMenuRequested, this, [this, editor, memo](QPoint at) {
        // The menu pops up only if rebuilding threw nothing and left at least one action. A blank
        // item key leaves the menu empty, so nothing is shown.
        if (telling([this, editor] { rebuildFor(editor); }) && !isEmpty())
            popup(memo->viewport()->mapToGlobal(at));
    });
}

QString TFactorMenu::textField() const {
    switch (m_mode) {
    case FactorMenuMode::Content:
        return u"sSendContent"_s;
    case FactorMenuMode::FactorValue:
        return u"sValue"_s;
    case FactorMenuMode::Condition:
        break;
    }
    return u"sSendCondition"_s;
}

// The item the text belongs to. A factor's own row names its item, or, while it is new, the
// factor dataset holds only the current item's factors and any saved one names it.
QString TFactorMenu::itemKey() const {
    switch (m_mode) {
    case FactorMenuMode::Content:
        return fieldText(m_textSet, u"uGUID"_s).trimmed();
    case FactorMenuMode::FactorValue:
        return fieldText(m_textSet, u"usmMsgItemsGUID"_s).trimmed();
    case FactorMenuMode::Condition:
        break;
    }
    return fieldText(m_textSet, u"usmMsgItemsGUID"_s).trimmed();
}

void TFactorMenu::rebuildFor(controls::TgwxDBMemo* editor) {
    // clear removes the previous pop-up's actions. m_factors is reset with them, so test sees only
    // this build's factors.
    clear();
    m_factors.clear();
    // The editor is kept for insert and test, which run later, when an entry is triggered.
    m_editor = editor;
    const QString item = itemKey();
    if (item.isEmpty())
        return;
    addFactorItems(item);
    addSeparator();
    for (const QString& op : factorOperators())
        addItem(op);
    if (m_mode == FactorMenuMode::Condition)
        addConditionItems(item);
    addSeparator();
    QAction* testItem = addAction(QString::fromUtf8(TestCaption));
    connect(testItem, &QAction::triggered, this, [this] { test(); });
}

void TFactorMenu::addFactorItems(const QString& item) {
    QVariantMap parameters{{u"item"_s, item}};
    // Only the FactorValue query binds :iorder, set to the current factor's order, so only factors
    // ordered before it are offered. A blank iOrder reads as 0.
    if (m_mode == FactorMenuMode::FactorValue)
        parameters.insert(u"iorder"_s, fieldText(m_factorSet, u"iOrder"_s).toInt());
    db::Result rows = m_connection.query(factorSql(m_mode), parameters);
    while (rows.next()) {
        TMsgFactorRec factor{trimmedText(rows, u"sFactorID"_s), trimmedText(rows, u"sFactorType"_s),
                             trimmedText(rows, u"sDataType"_s), trimmedText(rows, u"sValue"_s),
                             rows.value(u"iOrder"_s).toInt()};
        QAction* action =
            addAction(shownCaption(factorCaption(factor, rows.value(u"sFactorName"_s).toString())));
        // Each action captures its own token by value, so it does not depend on the record list,
        // which the next rebuild clears.
        const QString token = factorToken(factor.factorId);
        connect(action, &QAction::triggered, this,
                [this, token] { telling([this, token] { insert(token); }); });
        // m_factors follows the order of the actions; factorTestStatement replaces tokens in this
        // order.
        m_factors << factor;
    }
}

void TFactorMenu::addConditionItems(const QString& item) {
    db::Result rows =
        m_connection.query(u"select distinct sSendCondition from smMsgUserRelation where "
                           "Ltrim(Rtrim(sSendCondition))<>'' and usmMsgItemsGuid= :item"_s,
                           {{u"item"_s, item}});
    // The query already drops blank conditions and duplicates; each value is trimmed before it
    // becomes a caption.
    QStringList conditions;
    while (rows.next())
        conditions << rows.value(0).toString().trimmed();
    // No separator is added when the item has no stored conditions.
    if (conditions.isEmpty())
        return;
    addSeparator();
    for (const QString& condition : conditions)
        addItem(condition);
}

QAction* TFactorMenu::addItem(const QString& caption) {
    QAction* action = addAction(shownCaption(caption));
    connect(action, &QAction::triggered, this,
            [this, caption] { telling([this, caption] { insert(caption); }); });
    return action;
}

bool TFactorMenu::mayInsert() const {
    // Inserting needs an enabled, writable editor and a text row in edit or insert state.
    // Otherwise the chosen entry does nothing.
    return m_editor && m_editor->isEnabled() && !m_editor->readOnly() && m_textSet &&
           m_textSet->isEditingRow();
}

// At the cursor, over a selection; then the whole text into the field.
void TFactorMenu::insert(const QString& text) {
    if (!mayInsert())
        return;
    QPlainTextEdit* memo = m_editor->memo();
    memo->insertPlainText(text);
    // The field takes the editor's whole text, not just the inserted piece, so the dataset and the
    // editor agree at once.
    m_textSet->setFieldValue(textField(), memo->toPlainText());
}

QString TFactorMenu::valueType() const {
    switch (m_mode) {
    case FactorMenuMode::Content:
        return fieldText(m_textSet, u"sContentType"_s);
    case FactorMenuMode::FactorValue:
        return fieldText(m_textSet, u"sFactorType"_s);
    case FactorMenuMode::Condition:
        break;
    }
    // Condition mode has no value type, and factorTestStatement does not read it in that mode.
    return {};
}

void TFactorMenu::test() {
    if (!m_editor)
        return;
    const QString statement = factorTestStatement(m_editor->memo()->toPlainText().trimmed(),
                                                  m_factors, m_mode, valueType());
    // The check runs on the statement after substitution, before anything reaches the database.
    if (hasDestructiveWord(statement)) {
        runtime::applicationMessageBox(destructiveWarning, u"提示"_s, runtime::mbIconError);
        return;
    }
    try {
        // On a db::DbError, its message is shown after '测试失败!'.
        m_connection.tryReadOnly(statement);
    } catch (const db::DbError& error) {
        runtime::applicationMessageBox(u"测试失败!"_s + error.message(), u"提示"_s,
                                       runtime::mbIconError);
        return;
    }
    runtime::applicationMessageBox(u"测试成功!"_s, u"提示"_s, runtime::mbOK);
}

} // namespace qz::screens::messages
