/*
 * Builds a page control on the tab control. Its pages are an ordered list of TgwxTabSheet, and
 * only sheets whose tab is visible become tabs, so a tab index and a page index differ when some
 * tabs are hidden. Sheets report insertion, removal, moves and colour changes; sheetsChanged()
 * then rebuilds the tabs and keeps the active page's tab current. A tab change reaches changed(),
 * which shows the matching sheet. After loading, the control shows the chosen page and registers
 * once with the form's page control styles. Ctrl+Tab shortcuts cycle through the sheets.
 */
#include "controls/tabs/TgwxPageControl.h"

#include "controls/tabs/TabNavigation.h"
#include "platform/vcl/Loadable.h"
#include "runtime/styles/TgwxEditorStylesClass.h"

#include <QApplication>
#include <QShortcut>
#include <stdexcept>

namespace qz::controls {

TgwxPageControl::TgwxPageControl(QObject* owner)
    : TgwxCustomTabControl(owner) {
    m_link.findOwners(this);
    resize(width(), 150);
    setCaption(QStringLiteral(" "));
    ShowShadow = false;
    FlatColor = Qt::black;
    // Shift+Tab is usually delivered as Key_Backtab, hence the third binding; the shortcut context
    // lets the keys work while focus is inside a sheet.
    for (const auto& [keys, forward] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), true},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), false},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false}}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, forward = forward] { SelectNextSheet(forward); });
    }
}

TgwxPageControl::~TgwxPageControl() {
    if (m_registeredWith)
        m_registeredWith->UnregisterControl(this);
    // The sheets go with the control's children; they must not call back into it.
    for (TgwxTabSheet* sheet : std::as_const(m_pages))
        sheet->m_pageControl = nullptr;
}

int TgwxPageControl::pageIndexOf(const TgwxTabSheet* sheet) const {
    return int(m_pages.indexOf(sheet));
}

TgwxTabSheet* TgwxPageControl::sheetOfTab(int tabIndex) const {
    // Counts only sheets with visible tabs. Example: for A visible, B hidden, C visible, tab 1 is
    // C.
    int tab = -1;
    for (TgwxTabSheet* sheet : m_pages)
        if (sheet->tabVisible() && ++tab == tabIndex)
            return sheet;
    return nullptr;
}

int TgwxPageControl::tabIndexOf(const TgwxTabSheet* sheet) const {
    // In the same example the count goes A to 0, B stays 0, C to 1.
    if (!sheet || !sheet->tabVisible())
        return -1;
    int tab = -1;
    for (const TgwxTabSheet* page : m_pages) {
        tab += page->tabVisible() ? 1 : 0;
        if (page == sheet)
            return tab;
    }
    return -1;
}

TgwxTabDataList TgwxPageControl::tabData() const {
    TgwxTabDataList tabs;
    for (const TgwxTabSheet* sheet : m_pages) {
        if (!sheet->tabVisible())
            continue;
        // The visible flag is always true here, because hidden sheets are skipped.
        tabs.append({sheet->caption(), sheet->color(), sheet->tabEnabled(), true, sheet->toolTip(),
                     sheet->imageIndex(), sheet->disabledIndex()});
    }
    return tabs;
}

void TgwxPageControl::insertSheet(TgwxTabSheet* sheet) {
    // A sheet already in the list is ignored.
    if (m_pages.contains(sheet))
        return;
    m_pages.append(sheet);
    sheetsChanged();
}

void TgwxPageControl::removeSheet(TgwxTabSheet* sheet) {
    if (!m_pages.removeOne(sheet))
        return;
    // Active and default pointers are cleared so they never name a removed sheet.
    if (m_activePage == sheet)
        m_activePage = nullptr;
    if (m_activePageDefault == sheet)
        m_activePageDefault = nullptr;
    sheetsChanged();
}

void TgwxPageControl::moveSheet(TgwxTabSheet* sheet, int index) {
    const int last = pageCount() - 1;
    // The allowed range is 0 to pageCount()-1; anything else throws.
    if (index < 0 || index > last)
        throw std::out_of_range(QStringLiteral("%1 is an invalid PageIndex value. PageIndex must "
                                               "be between 0 and %2")
                                    .arg(index)
                                    .arg(last)
                                    .toStdString());
    m_pages.move(pageIndexOf(sheet), index);
    sheetsChanged();
}

// The tabs follow the sheets; the current tab stays the active page's.
void TgwxPageControl::sheetsChanged() {
    // Loading defers the work to selectLoaded(). The quiet setter raises no OnChange.
    if (vcl::isLoading(this))
        return;
    rebuildTabs();
    setTabIndexQuietly(tabIndexOf(m_activePage));
}

void TgwxPageControl::sheetColourChanged(const TgwxTabSheet* sheet) {
    // Ignored while the control is pushing its own colour down. A sheet whose colour differs turns
    // on coloured tabs.
    if (m_passingColour || vcl::isLoading(this))
        return;
    if (sheet->color() != color() && !UseColoredTabs)
        UseColoredTabs = true;
    sheetsChanged();
}

void TgwxPageControl::changeEvent(QEvent* event) {
    TgwxCustomTabControl::changeEvent(event);
    // The flag stops sheetColourChanged() from reacting to the colours set here.
    if (event->type() != QEvent::PaletteChange || UseColoredTabs || m_passingColour)
        return;
    m_passingColour = true;
    const QColor colour = color();
    for (TgwxTabSheet* sheet : std::as_const(m_pages))
        if (sheet->color() != colour)
            sheet->setColor(colour);
    m_passingColour = false;
}

// The pages not shown follow the page area as well: their children keep their places against it.
void TgwxPageControl::clientAreaLaidOut() {
    for (TgwxTabSheet* sheet : std::as_const(m_pages))
        if (!sheet->isVisibleTo(this))
            sheet->setGeometry(contentsRect());
}

void TgwxPageControl::setActivePage(TgwxTabSheet* sheet) {
    if (vcl::isLoading(this)) {
        m_activePage = sheet;
        return;
    }
    if (sheet && sheet->pageControl() != this)
        return;
    const int tab = tabIndexOf(sheet);
    // Null or a sheet with a hidden tab leaves no current tab, yet the sheet is still shown.
    if (!sheet || tab < 0) {
        setTabIndexQuietly(-1);
        showPage(sheet);
        return;
    }
    if (tab == tabIndex())
        showPage(sheet);
    else
        setTabIndex(tab);
}

void TgwxPageControl::changed() {
    // The sheet is shown before OnChange, so handlers see the new active page.
    showPage(sheetOfTab(tabIndex()));
    TgwxCustomTabControl::changed();
}

bool TgwxPageControl::changeAllowedBeforeEvent(int index) {
    Q_UNUSED(index)
    return !(LockAtEdit && m_editing);
}

// Shows `page` in place of the active page. When the old page held the focus it goes to the
// page control, where the keyboard can go on choosing tabs.
void TgwxPageControl::showPage(TgwxTabSheet* page) {
    TgwxTabSheet* old = m_activePage;
    if (page == old) {
        if (page && !page->isVisibleTo(this))
            page->QWidget::setVisible(true);
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    // Read before anything is hidden, while the focus is still inside the old page.
    const bool focusOnOld = old && focus && (focus == old || old->isAncestorOf(focus));
    if (page) {
        page->raise();
        page->QWidget::setVisible(true);
        vcl::arrangeChildren(this);
    }
    if (focusOnOld)
        setFocus(Qt::OtherFocusReason);
    if (old)
        old->QWidget::setVisible(false);
    m_activePage = page;
}

void TgwxPageControl::closeTab() {
    const int closed = tabIndex();
    TgwxTabSheet* page = sheetOfTab(closed);
    if (!page)
        return;
    delete page;
    // The tab before the closed one becomes current: closing tab 2 selects 1, and closing tab 0
    // selects 0.
    if (tabCount() > 0)
        setTabIndexUnchecked(std::max(0, closed - 1));
}

TgwxTabSheet* TgwxPageControl::FindNextSheet(TgwxTabSheet* from, bool forward,
                                             bool tabVisibleOnly) const {
    const int count = pageCount();
    if (count == 0)
        return nullptr;
    int index = pageIndexOf(from);
    if (index < 0)
        index = forward ? count - 1 : 0;
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the remainder non-negative when stepping back from 0. `from` itself
        // can come back when it is the only match, which SelectNextSheet ignores.
        index = (index + (forward ? 1 : -1) + count) % count;
        if (!tabVisibleOnly || m_pages[index]->tabVisible())
            return m_pages[index];
    }
    return nullptr;
}

void TgwxPageControl::SelectNextSheet(bool forward) {
    TgwxTabSheet* next = FindNextSheet(m_activePage, forward);
    if (next && next != m_activePage)
        setActivePage(next);
}

void TgwxPageControl::windowProc(messages::TgwxMessage& message) {
    // Tracks whether an edit is in progress, for LockAtEdit.
    m_editing = editFlagAfter(m_editing, message.number);
}

// The page to show after loading: ActivePageDefault when it differs from the stored page
// (which is hidden), else the stored page.
void TgwxPageControl::selectLoaded(int storedIndex) {
    Q_UNUSED(storedIndex)
    TgwxTabSheet* stored = m_activePage;
    for (TgwxTabSheet* sheet : std::as_const(m_pages))
        sheet->QWidget::setVisible(false);
    m_activePage = nullptr;
    setTabIndexQuietly(-1);
    TgwxTabSheet* shown =
        m_activePageDefault && m_activePageDefault != stored ? m_activePageDefault.data() : stored;
    // Tabs are rebuilt after the quiet reset, so the unchecked selection starts from -1 and its
    // changed() shows the page.
    rebuildTabs();
    const int tab = tabIndexOf(shown);
    if (tab >= 0)
        setTabIndexUnchecked(tab);
    else
        showPage(shown);
    registerWithStyles();
}

void TgwxPageControl::registerWithStyles() {
    m_link.takeFormControl();
    runtime::TgwxFormControl* control = m_link.formControl();
    // Registration happens once, and only when both the control and the form enable the style
    // controller.
    if (!control || m_registeredWith || !EnableStyleController || !control->EnableStyleController)
        return;
    styles::TgwxPageControlStyles* pageStyles = control->editorStyles().pageControlStyles();
    if (!pageStyles)
        return;
    pageStyles->RegisterControl(this, control->styleFormType(), StyleType);
    m_registeredWith = pageStyles;
}

} // namespace qz::controls
