#pragma once

#include "controls/common/FormControlLink.h"
#include "controls/tabs/TgwxCustomTabControl.h"
#include "controls/tabs/TgwxTabSheet.h"
#include "data/datacenter/IMessageWindow.h"
#include "runtime/styles/StyleTypes.h"

#include <QPointer>

namespace qz::styles {
class TgwxPageControlStyles;
}

namespace qz::controls {

// A tab control with one page (a TgwxTabSheet) per tab, in page order; the tab of a sheet whose
// tab is hidden is left out. Selecting a tab shows its page; Ctrl+Tab and Ctrl+Shift+Tab cycle
// through the pages with visible tabs. With LockAtEdit, no tab changes while a record of the form
// is appended, copied or edited (the data-state messages set and clear the flag). After loading
// it shows ActivePageDefault (else the stored ActivePage) and takes the colours of the form's
// page control styles for its StyleType.
class TgwxPageControl : public TgwxCustomTabControl, public data::IMessageWindow {
    Q_OBJECT
    Q_PROPERTY(qz::controls::TgwxTabSheet* ActivePage READ activePage WRITE setActivePage)
    Q_PROPERTY(qz::controls::TgwxTabSheet* ActivePageDefault READ activePageDefault WRITE
                   setActivePageDefault)
    Q_PROPERTY(bool AutoChangeActivePage MEMBER AutoChangeActivePage)
    Q_PROPERTY(bool AutoSendMessage MEMBER AutoSendMessage)
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)
    Q_PROPERTY(bool LockAtEdit MEMBER LockAtEdit)
    Q_PROPERTY(bool SaveResources MEMBER SaveResources)
    Q_PROPERTY(qz::styles::TgwxPageControlStyleType StyleType MEMBER StyleType)

public:
    // Published for form files; nothing acts on them.
    bool AutoChangeActivePage = false;
    bool AutoSendMessage = false;
    bool EnableStyleController = true;
    bool LockAtEdit = false;
    // Kept for form files: Qt pages hold no window handles to give up.
    bool SaveResources = false;
    styles::TgwxPageControlStyleType StyleType = styles::cstDefault;

    Q_INVOKABLE explicit TgwxPageControl(QObject* owner = nullptr);
    ~TgwxPageControl() override;

    TgwxTabSheet* activePage() const { return m_activePage; }
    // Selects the sheet's tab (or shows a sheet whose tab is hidden without a tab); a sheet of
    // another page control is ignored.
    void setActivePage(TgwxTabSheet* sheet);
    TgwxTabSheet* activePageDefault() const { return m_activePageDefault; }
    void setActivePageDefault(TgwxTabSheet* sheet) { m_activePageDefault = sheet; }

    int pageCount() const { return int(m_pages.size()); }
    TgwxTabSheet* page(int index) const { return m_pages.value(index); }
    int pageIndexOf(const TgwxTabSheet* sheet) const;
    // The sheet whose tab is `tabIndex`; null for none.
    TgwxTabSheet* sheetOfTab(int tabIndex) const;
    int tabIndexOf(const TgwxTabSheet* sheet) const;

    // The next sheet after `from` (forward or backward, wrapping around; from none: the first
    // or the last), with a visible tab when `tabVisibleOnly`; null when there is none.
    TgwxTabSheet* FindNextSheet(TgwxTabSheet* from, bool forward, bool tabVisibleOnly = true) const;
    void SelectNextSheet(bool forward);

    // Whether a record of the form is being edited, as the data-state messages said last.
    bool editing() const { return m_editing; }
    void windowProc(messages::TgwxMessage& message) override;

protected:
    TgwxTabDataList tabData() const override;
    void changed() override;
    bool changeAllowedBeforeEvent(int index) override;
    void closeTab() override;
    void selectLoaded(int storedIndex) override;
    void changeEvent(QEvent* event) override;
    void clientAreaLaidOut() override;

private:
    friend class TgwxTabSheet;
    void insertSheet(TgwxTabSheet* sheet);
    void removeSheet(TgwxTabSheet* sheet);
    void moveSheet(TgwxTabSheet* sheet, int index);
    void sheetsChanged();
    void sheetColourChanged(const TgwxTabSheet* sheet);
    void showPage(TgwxTabSheet* page);
    void registerWithStyles();

    QList<TgwxTabSheet*> m_pages;
    QPointer<TgwxTabSheet> m_activePage;
    QPointer<TgwxTabSheet> m_activePageDefault;
    FormControlLink m_link;
    QPointer<styles::TgwxPageControlStyles> m_registeredWith;
    bool m_editing = false;
    bool m_passingColour = false;
};

} // namespace qz::controls
