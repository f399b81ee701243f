#pragma once

#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

namespace qz::runtime {

class TgwxSearchPanelItem;

// The dialog in which the user puts a search panel's condition together. The controls make it
// (TgwxSearchPanelItem::setDialogFactory); the panel keeps it, with its rows, between searches.
class ISearchPanelDialog {
public:
    virtual ~ISearchPanelDialog() = default;

    // Shows the dialog modally, its texts looked up again; true when the user ran the query.
    virtual bool execute() = 0;
    // The condition of the last query the user ran.
    virtual QString acceptedCondition() const = 0;

protected:
    ISearchPanelDialog() = default;
    ISearchPanelDialog(const ISearchPanelDialog&) = default;
    ISearchPanelDialog& operator=(const ISearchPanelDialog&) = default;
};

using SearchDialogFactory =
    std::function<std::unique_ptr<ISearchPanelDialog>(TgwxSearchPanelItem& panel)>;

// A button that can run a search panel: only a data button of the find kind is one.
class IFindButton {
public:
    virtual ~IFindButton() = default;
    virtual bool isFindButton() const = 0;

protected:
    IFindButton() = default;
    IFindButton(const IFindButton&) = default;
    IFindButton& operator=(const IFindButton&) = default;
};

} // namespace qz::runtime

Q_DECLARE_INTERFACE(qz::runtime::IFindButton, "qz.runtime.IFindButton")
