/*
 * Gives the search-condition view its editors. The value column gets a combo, date, date-time or
 * line editor chosen by the row's field, and other columns get a combo when the model has choices
 * for them. Each editor carries a dynamic property naming its kind; setEditorData and setModelData
 * read it to cast the editor back and move the value between the editor and the model's edit role.
 * The delete column is painted as a push button.
 */
#include "controls/search/SearchConditionDelegate.h"

#include "controls/lookups/TgwxEditSingleLookupEditProperties.h"
#include "controls/search/SearchConditionModel.h"
#include "runtime/TgwxFormControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPainter>

namespace qz::controls {

namespace {

using runtime::TgwxSearchFieldItem;

// Marks the editors by the kind of value they hand back.
const char* const valueKind = "qzSearchValueKind";
// Every editor made here sets the mark; a widget without it reads as 0, which is the value of
// Choice.
enum class EditorKind { Choice, Date, DateTime, Text };

QComboBox* choiceEditor(QWidget* parent, const QStringList& texts, const QStringList& keys) {
    auto* combo = new QComboBox(parent);
    // Pairs up to the shorter list: three texts and two keys give two items, each key held as its
    // item's data.
    for (int i = 0; i < texts.size() && i < keys.size(); ++i)
        combo->addItem(texts[i], keys[i]);
    combo->setProperty(valueKind, int(EditorKind::Choice));
    return combo;
}

EditorKind kindOf(const QWidget* editor) {
    return EditorKind(editor->property(valueKind).toInt());
}

} // namespace

SearchConditionDelegate::SearchConditionDelegate(const SearchConditionModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model) {}

QWidget* SearchConditionDelegate::valueEditor(QWidget* parent, int row) const {
    const TgwxSearchFieldItem* field = m_model.fieldOfRow(row);
    // A list field without a value list falls through to the date, date-time and text checks.
    if (field && field->isList()) {
        if (const TgwxEditSingleLookupEditProperties* list = m_model.valueListOf(*field))
            return choiceEditor(parent, list->items(), list->keyValues());
    }
    if (field && field->EditType == TgwxSearchFieldItem::seDate) {
        auto* edit = new QDateEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setProperty(valueKind, int(EditorKind::Date));
        return edit;
    }
    if (field && field->EditType == TgwxSearchFieldItem::seDateTime) {
        auto* edit = new QDateTimeEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        edit->setProperty(valueKind, int(EditorKind::DateTime));
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setProperty(valueKind, int(EditorKind::Text));
    return edit;
}

QWidget* SearchConditionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    Q_UNUSED(option)
    if (index.column() == SearchConditionModel::ValueColumn)
        return valueEditor(parent, index.row());
    // Columns other than the value column are edited only through the model's choices; without
    // them no editor is made.
    if (const SearchChoiceList* choices = m_model.choicesOf(index.column()))
        return choiceEditor(parent, choices->texts, choices->keys);
    return nullptr;
}

void SearchConditionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    switch (kindOf(editor)) {
    case EditorKind::Choice: {
        auto* combo = static_cast<QComboBox*>(editor);
        // The key is matched as a string, and MatchFixedString ignores case; no match gives -1 and
        // an empty selection.
        const int at = combo->findData(value.toString(), Qt::UserRole, Qt::MatchFixedString);
        combo->setCurrentIndex(at);
        break;
    }
    case EditorKind::Date:
        // An empty or invalid date opens the editor on today.
        static_cast<QDateEdit*>(editor)->setDate(value.toDate().isValid() ? value.toDate()
                                                                          : QDate::currentDate());
        break;
    case EditorKind::DateTime:
        // An invalid value opens the editor on today at 07:00.
        static_cast<QDateTimeEdit*>(editor)->setDateTime(
            value.toDateTime().isValid() ? value.toDateTime()
                                         : QDateTime(QDate::currentDate(), QTime(7, 0)));
        break;
    case EditorKind::Text:
        static_cast<QLineEdit*>(editor)->setText(runtime::searchValueText(value));
        break;
    }
}

void SearchConditionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const {
    QVariant value;
    switch (kindOf(editor)) {
    case EditorKind::Choice: {
        const auto* combo = static_cast<QComboBox*>(editor);
        // With nothing selected, the model keeps its old value.
        if (combo->currentIndex() < 0)
            return;
        value = combo->currentData();
        break;
    }
    case EditorKind::Date:
        value = static_cast<QDateEdit*>(editor)->date();
        break;
    case EditorKind::DateTime:
        value = static_cast<QDateTimeEdit*>(editor)->dateTime();
        break;
    case EditorKind::Text: {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // An empty text is written as a null QVariant, so the model gets no value rather than an
        // empty string.
        value = text.isEmpty() ? QVariant() : QVariant(text);
        break;
    }
    }
    model->setData(index, value, Qt::EditRole);
}

void SearchConditionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    if (index.column() != SearchConditionModel::DeleteColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionButton button;
    // Inset by one pixel on each side so that buttons in neighbouring rows do not touch.
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = index.data(Qt::DisplayRole).toString();
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    // Uses the view's style when there is a view, so the button matches the rest of the view.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

} // namespace qz::controls
