#pragma once

#include "controls/common/FormControlLink.h"
#include "controls/common/IgwxControl.h"
#include "controls/grid/TgwxGridLevel.h"
#include "controls/grid/TgwxGridView.h"
#include "data/datacenter/IMessageWindow.h"
#include "platform/vcl/IComponentContainer.h"
#include "platform/vcl/TControl.h"

#include <QPointer>

class QMenu;
class QStackedWidget;
class QTabBar;

namespace qz::controls {

class TgwxGridPopupMenuManage;

// The grid of the framework's lists: levels (tabs) each showing a view, the data-state messages
// handed to the views (a data-aware view hears only of its own data source), the level kept while
// a record is edited (LockAtEdit), the export permission of the user, and the right-click menu
// (TgwxGridPopupMenuManage). Once the form control serves its host, the views read the user's
// saved layouts.
class TgwxGrid : public vcl::TControl,
                 public IgwxControl,
                 public data::IMessageWindow,
                 public vcl::IComponentContainer {
    Q_OBJECT
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)
    Q_PROPERTY(bool LockAtEdit MEMBER LockAtEdit)
    Q_PROPERTY(bool AllowExport READ allowExport WRITE setAllowExport)
    Q_PROPERTY(bool ShowDefaultPopupMenu MEMBER ShowDefaultPopupMenu)
    Q_PROPERTY(QObject* PopupMenu READ popupMenu WRITE setPopupMenu)

public:
    Q_INVOKABLE explicit TgwxGrid(QObject* owner = nullptr);
    ~TgwxGrid() override;

    bool EnableStyleController = true;
    bool LockAtEdit = true;
    bool ShowDefaultPopupMenu = true;

    // The property itself, then the user's permission: see the .cpp.
    bool allowExport() const;
    void setAllowExport(bool allow) { m_allowExport = allow; }

    QList<TgwxGridLevel*> levels() const;
    QList<TgwxGridView*> views() const;
    // A level showing `view`, made by the grid.
    TgwxGridLevel* addLevel(TgwxGridView* view, const QString& caption = {});
    TgwxGridView* activeView() const;
    int activeLevelIndex() const;
    void setActiveLevelIndex(int index);
    bool isEditing() const { return m_editing; }
    // The menu designed for the grid; its menu manager takes it over when the grid has loaded.
    QObject* popupMenu() const;
    void setPopupMenu(QObject* menu);
    TgwxGridPopupMenuManage* popupMenuManage() const { return m_menuManage; }

    // IComponentContainer: the views and levels written inside the grid.
    bool adoptComponent(QObject* component) override;
    // IgwxControl
    void InitControl() override;
    void ApplyRights(int flag) override { Q_UNUSED(flag) }
    QString GetBaseFormName() const override { return m_link.baseFormName(); }
    QObject* GetOwnerForm() const override { return m_link.owningForm(); }
    QDomElement GetConfigNode() const override;
    // IMessageWindow
    void windowProc(messages::TgwxMessage& message) override;

    runtime::TgwxFormControl* formControl() const { return m_link.formControl(); }
    QObject* owningBaseForm() const { return m_link.owningBaseForm(); }

protected:
    void Loaded() override;

private:
    void showLevels();
    void levelTabChanged(int index);
    void finishInit();
    void takeTabStyles();

    FormControlLink m_link;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    QList<QPointer<TgwxGridView>> m_views;
    QList<QPointer<TgwxGridLevel>> m_levels;
    QPointer<QMenu> m_popupMenu;
    TgwxGridPopupMenuManage* m_menuManage;
    int m_rememberedLevel = 0;
    bool m_editing = false;
    bool m_allowExport = true;
};

} // namespace qz::controls
