#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {

class TgwxGrid;

// The right-click menu of a grid: the menu designed for the grid (its PopupMenu) or one of its
// own, with the framework's items for the active view added: save the layout, open and close all
// groups, export, print and batch templates. Which items show is decided each time the menu
// opens: the group items while the view is grouped, the export and print items while the user
// may export.
//
// Exporting, printing and batch templates are not the menu's own work: it asks for them through
// its signals, and whatever does that work for the grid answers them.
class TgwxGridPopupMenuManage : public QObject {
    Q_OBJECT

public:
    // The items' tags: a menu item carries its tag in its property "Tag".
    enum ItemTag {
        FullExpandTag = 10000,
        FullCollapseTag = 10001,
        SeparatorTag = 10002,
        ExportExcelTag = 10003,
        ExportHtmlTag = 10004,
        ExportTextTag = 10005,
        ExportXmlTag = 10006,
        SaveSettingTag = 10007,
        PrintTag = 10008,
        SelectBatchTemplateTag = 10009,
        ApplyBatchTemplateTag = 10010,
    };
    Q_ENUM(ItemTag)

    // Listens for right clicks on `grid`, which owns the manager.
    explicit TgwxGridPopupMenuManage(TgwxGrid* grid);

    // Takes the grid's designed menu, or makes one, and adds the framework's items when
    // `formControl` serves a host; items whose tags the menu has already are not added again.
    void build(runtime::TgwxFormControl* formControl);
    QMenu* menu() const;
    // The menu's item with `tag`; null when it has none.
    QAction* item(int tag) const;
    static int tagOf(const QAction* item);
    static void setTag(QAction* item, int tag);

    // Opens the menu at `globalPos` (a right click on the grid does).
    void popup(const QPoint& globalPos);
    // Shows and enables the items as the active view and the user's permission say; runs each
    // time the menu opens.
    void prepareItems();

Q_SIGNALS:
    // Raised as the menu opens, before the items are shown or hidden.
    void OnPopup(QObject* Sender);
    // Export of the grid in `format`: 0 HTML, 1 XML, 2 text, 3 Excel.
    void exportRequested(int format);
    void printRequested();
    void selectBatchTemplateRequested();
    void applyBatchTemplateRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeMenu();
    void addItems(runtime::TgwxFormControl& formControl);
    void itemChosen(int tag);
    void groupsOfActiveView(bool expanded);
    void saveActiveLayout();

    QPointer<TgwxGrid> m_grid;
    QPointer<QMenu> m_menu;
};

} // namespace qz::controls
