#include "runtime/search/TgwxSearchPanelItem.h"

#include "data/dataset/TgwxDataSet.h"
#include "runtime/DictionaryLookup.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/search/SearchStatement.h"

#include <QScopeGuard>
#include <utility>

namespace qz::runtime {

namespace {

SearchDialogFactory& dialogFactory() {
    static SearchDialogFactory factory;
    return factory;
}

// The lines of a statement as a string list property keeps them.
QStringList statementLines(const QString& statement) {
    QString text = statement;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

} // namespace

void TgwxSearchPanelItem::setDialogFactory(SearchDialogFactory factory) {
    dialogFactory() = std::move(factory);
}

TgwxSearchPanelItem::TgwxSearchPanelItem(QObject* owner)
    : vcl::TComponent(owner) {}

// The dialog goes before the fields it shows.
TgwxSearchPanelItem::~TgwxSearchPanelItem() {
    m_dialog.reset();
}

void TgwxSearchPanelItem::setButton(QObject* button) {
    if (!button) {
        m_button = nullptr;
        return;
    }
    const auto* findButton = qobject_cast<IFindButton*>(button);
    if (findButton && findButton->isFindButton())
        m_button = button;
}

QString TgwxSearchPanelItem::SearchPanelName() {
    if (m_name.trimmed().isEmpty())
        m_name = DefaultName.toString();
    return m_name;
}

void TgwxSearchPanelItem::assign(TgwxSearchPanelItem& source) {
    if (&source == this)
        return;
    setButton(source.button());
    m_dataSource = source.m_dataSource;
    m_name = source.SearchPanelName();
    m_fields.assign(source.m_fields);
}

TgwxFormControl* TgwxSearchPanelItem::formControl() const {
    return qobject_cast<TgwxFormControl*>(parent());
}

bool TgwxSearchPanelItem::adoptComponent(QObject* component) {
    auto* field = qobject_cast<TgwxSearchFieldItem*>(component);
    if (!field)
        return false;
    m_fields.adopt(field);
    return true;
}

// The fields take their descriptions from the dictionary ("PublicDBField." and the field name
// without its table alias) whenever it has one.
void TgwxSearchPanelItem::takeDictionaryDescriptions() {
    TgwxFormControl* control = formControl();
    host::IMainFormControl* host = control ? control->mainFormControl() : nullptr;
    if (!host)
        return;
    for (TgwxSearchFieldItem* field : m_fields.items()) {
        const qsizetype dot = field->FieldName.indexOf(u'.');
        const QString name = dot < 0 ? field->FieldName : field->FieldName.mid(dot + 1);
        const QString text = lookupDictionaryText(*host, QStringLiteral("PublicDBField.") + name);
        if (!text.isEmpty())
            field->setDescription(text);
    }
}

void TgwxSearchPanelItem::createDialog() {
    if (!m_form) {
        if (TgwxFormControl* control = formControl())
            m_form = control->form();
    }
    if (m_fields.isEmpty() || !dialogFactory())
        return;
    m_dialog = dialogFactory()(*this);
}

// Shows the dialog (made at the first search) and searches with the condition the user ran,
// after OnBeforeSearch had its say.
void TgwxSearchPanelItem::ExecuteSearch() {
    takeDictionaryDescriptions();
    if (!m_dialog)
        createDialog();
    if (!m_dialog || !m_dialog->execute())
        return;
    QString condition = m_dialog->acceptedCondition();
    Q_EMIT OnBeforeSearch(this, condition);
    searchWith(condition);
}

// A condition needs a framework dataset with a search template; otherwise it is dropped.
void TgwxSearchPanelItem::searchWith(const QString& condition) {
    data::TgwxDataSet* dataSet = m_dataSource ? m_dataSource->gwxDataSet() : nullptr;
    if (condition.trimmed().isEmpty() || !dataSet)
        return;
    const QString searchSql = dataSet->oSQLOptions.searchSqlText();
    if (searchSql.isEmpty())
        return;
    const QString statement = searchStatement(searchSql, condition, dataSet->objectName());
    const QStringList previous = dataSet->oSQLOptions.sql();
    // A search the server refuses leaves the rows of the statement before it.
    auto restore = qScopeGuard([dataSet, &previous] {
        dataSet->Close();
        dataSet->oSQLOptions.setSql(previous);
        try {
            dataSet->Open();
        } catch (const std::exception&) {
            // The search's own error is the one the user hears about.
        }
    });
    dataSet->Close();
    dataSet->oSQLOptions.setSql(statementLines(statement));
    dataSet->Open();
    restore.dismiss();
}

TgwxSearchPanelItem* TgwxSearchPanelItems::FindItem(const QString& name) const {
    for (TgwxSearchPanelItem* item : items())
        if (item->SearchPanelName().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

void TgwxSearchPanelItems::assign(const TgwxSearchPanelItems& source) {
    if (&source == this)
        return;
    Clear();
    for (TgwxSearchPanelItem* item : source.items())
        Add()->assign(*item);
}

TgwxSearchPanelItem& TgwxSearchPanelItems::panelOfButton(QObject* button) {
    for (TgwxSearchPanelItem* item : items())
        if (!item->button() || item->button() == button)
            return *item;
    TgwxSearchPanelItem* panel = Add();
    panel->setButton(button);
    panel->setSearchPanelName(TgwxSearchPanelItem::DefaultName.toString());
    return *panel;
}

void TgwxSearchPanelItems::searchFromButton(QObject* button, QObject* buttonForm,
                                            data::TDataSource* dataSource) {
    TgwxSearchPanelItem& panel = panelOfButton(button);
    if (!panel.hasDialog()) {
        panel.SearchPanelName();
        panel.setForm(buttonForm);
        if (!panel.dataSource())
            panel.setDataSource(dataSource);
    }
    panel.ExecuteSearch();
}

} // namespace qz::runtime
