#pragma once

#include "data/datasource/TDataSource.h"
#include "platform/vcl/IComponentContainer.h"
#include "platform/vcl/TComponent.h"
#include "runtime/search/ISearchPanelDialog.h"
#include "runtime/search/TgwxSearchFieldItem.h"

#include <QPointer>
#include <memory>

namespace qz::runtime {

class TgwxFormControl;

// A search panel: the fields a user may search a dataset by, the find button that runs it and
// the dialog (made at the first search that has fields, kept with its rows until the panel goes)
// whose accepted condition goes into the dataset's SearchSQL. Panels belong to their form
// control; in a form file they are written inside it, their fields inside them.
class TgwxSearchPanelItem : public vcl::TComponent, public vcl::IComponentContainer {
    Q_OBJECT
    Q_PROPERTY(QObject* Button READ button WRITE setButton)
    Q_PROPERTY(qz::data::TDataSource* DataSource READ dataSource WRITE setDataSource)
    Q_PROPERTY(QString SearchPanelName READ SearchPanelName WRITE setSearchPanelName)

public:
    static constexpr QStringView DefaultName = u"Default";

    // Installed by the controls; without one, searches show nothing.
    static void setDialogFactory(SearchDialogFactory factory);

    Q_INVOKABLE explicit TgwxSearchPanelItem(QObject* owner = nullptr);
    ~TgwxSearchPanelItem() override;

    QObject* button() const { return m_button; }
    // Takes a find button (IFindButton) or none; anything else leaves the button as it was.
    void setButton(QObject* button);
    data::TDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(data::TDataSource* dataSource) { m_dataSource = dataSource; }
    // A blank name reads as, and becomes, "Default".
    QString SearchPanelName();
    void setSearchPanelName(const QString& name) { m_name = name; }

    TgwxSearchFieldItems& SearchFieldItems() { return m_fields; }
    const TgwxSearchFieldItems& SearchFieldItems() const { return m_fields; }
    void setSearchFieldItems(const TgwxSearchFieldItems& fields) { m_fields.assign(fields); }
    // Copies the button, the data source, the name (as read) and the fields. Handlers of
    // OnBeforeSearch stay with their panel: a signal's connections are not copied.
    void assign(TgwxSearchPanelItem& source);

    TgwxFormControl* formControl() const;
    // The form searched on; the form control's form at the first search.
    QObject* form() const { return m_form; }
    void setForm(QObject* form) { m_form = form; }
    ISearchPanelDialog* dialog() const { return m_dialog.get(); }
    bool hasDialog() const { return m_dialog != nullptr; }

    // Shows the dialog and reopens the dataset with the accepted condition (see the .cpp).
    // Throws SearchTemplateError for a SearchSQL that does not take exactly one condition, and
    // lets the dataset's errors through.
    void ExecuteSearch();

    // IComponentContainer: the fields written inside the panel.
    bool adoptComponent(QObject* component) override;

Q_SIGNALS:
    // The finished condition, which handlers may change.
    void OnBeforeSearch(QObject* Sender, QString& ConditionSQL);

private:
    void takeDictionaryDescriptions();
    void createDialog();
    void searchWith(const QString& condition);

    QPointer<QObject> m_button;
    QPointer<data::TDataSource> m_dataSource;
    QPointer<QObject> m_form;
    QString m_name;
    TgwxSearchFieldItems m_fields{this};
    std::unique_ptr<ISearchPanelDialog> m_dialog;
};

// The search panels of a form control, in their order.
class TgwxSearchPanelItems : public SearchItemList<TgwxSearchPanelItem> {
public:
    using SearchItemList::SearchItemList;

    // The first panel whose name, as read, equals `name` without regard to case.
    TgwxSearchPanelItem* FindItem(const QString& name) const;
    // Replaces the panels by copies of `source`'s.
    void assign(const TgwxSearchPanelItems& source);

    // What a find button runs: the first panel whose button is `button` or none, else a new
    // "Default" panel of that button. Before its first search a panel takes the button's form
    // and, when it has none, its data source.
    TgwxSearchPanelItem& panelOfButton(QObject* button);
    void searchFromButton(QObject* button, QObject* buttonForm, data::TDataSource* dataSource);
};

} // namespace qz::runtime
