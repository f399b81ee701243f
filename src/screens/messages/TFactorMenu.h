#pragma once

#include "screens/messages/FactorText.h"

#include <QList>
#include <QMenu>
#include <QPointer>

namespace qz::controls {
class TgwxDBMemo;
}
namespace qz::data {
class TgwxDataSet;
}
namespace qz::db {
class Connection;
}

namespace qz::screens::messages {

// The pop-up menu of a message text editor: the factors the text may name, the operators, in
// the condition mode the item's existing conditions, and "测试语句". It is built anew each time it
// pops up, from the current row of its text dataset. Choosing a factor or an operator inserts it
// at the editor's cursor and writes the editor's text into the field; "测试语句" tries the text
// against the database in a transaction that is always rolled back.
class TFactorMenu : public QMenu {
    Q_OBJECT

public:
    static constexpr const char* TestCaption = "测试语句";

    // `factors` is the factor dataset (mode FactorValue: its current row is the factor whose
    // value is edited); `texts` holds the edited text: the item dataset for a content, the factor
    // dataset for a factor value, the subscription dataset for a condition.
    TFactorMenu(QWidget* owner, FactorMenuMode mode, data::TgwxDataSet* factors,
                data::TgwxDataSet* texts, db::Connection& connection);

    FactorMenuMode mode() const { return m_mode; }
    // Makes the menu the editor's context menu.
    void attachTo(controls::TgwxDBMemo* editor);
    // Builds the items for `editor`'s text as a pop-up would.
    void rebuildFor(controls::TgwxDBMemo* editor);
    // The factor items' records, in menu order.
    const QList<TMsgFactorRec>& factorItems() const { return m_factors; }
    // The field the mode edits: sSendContent, sValue or sSendCondition.
    QString textField() const;

private:
    QString itemKey() const;
    void addFactorItems(const QString& item);
    void addConditionItems(const QString& item);
    QAction* addItem(const QString& caption);
    void insert(const QString& text);
    void test();
    QString valueType() const;
    bool mayInsert() const;

    const FactorMenuMode m_mode;
    QPointer<data::TgwxDataSet> m_factorSet;
    QPointer<data::TgwxDataSet> m_textSet;
    db::Connection& m_connection;
    QPointer<controls::TgwxDBMemo> m_editor;
    QList<TMsgFactorRec> m_factors;
};

} // namespace qz::screens::messages
