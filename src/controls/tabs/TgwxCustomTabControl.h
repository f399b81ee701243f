#pragma once

#include "controls/tabs/TabLayout.h"
#include "controls/tabs/TabTypes.h"
#include "controls/tabs/TgwxTabColors.h"
#include "controls/tabs/TgwxTabRegionCache.h"
#include "controls/tabs/TgwxTabScroller.h"
#include "platform/vcl/TControl.h"

#include <QIcon>
#include <QPointer>

class QPainter;

namespace qz::controls {

// A self-drawn row (or rows) of tabs on any side of the control, in four shapes, in standard or
// reverse order, with horizontal or vertical captions. A tab may become current only when it is
// visible and enabled, and OnChanging may veto the change; the keyboard moves among the allowed
// tabs with wrap-around. In a single row, tabs that do not fit are paged through with a
// scroller; a close button asks OnClose before the current tab goes. The area beside the tabs is
// the client area where pages and other children go.
//
// Subclasses give the tabs (tabData()) and act on a change (changed()) or a close (closeTab()).
class TgwxCustomTabControl : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(bool AlignTabs MEMBER AlignTabs NOTIFY layoutChanged)
    Q_PROPERTY(QColor BackgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool ParentBackgroundColor READ parentBackgroundColor WRITE setParentBackgroundColor)
    Q_PROPERTY(bool BoldCurrentTab MEMBER BoldCurrentTab NOTIFY layoutChanged)
    Q_PROPERTY(int CutCornerSize MEMBER CutCornerSize NOTIFY lookChanged)
    Q_PROPERTY(QColor FlatColor MEMBER FlatColor NOTIFY lookChanged)
    Q_PROPERTY(int FlatColorAdjustment MEMBER FlatColorAdjustment NOTIFY lookChanged)
    Q_PROPERTY(bool HotTrack MEMBER HotTrack NOTIFY lookChanged)
    Q_PROPERTY(QColor HotTrackColor MEMBER HotTrackColor NOTIFY lookChanged)
    Q_PROPERTY(qz::tabs::TgwxHotTrackColorType HotTrackColorType MEMBER HotTrackColorType NOTIFY
                   lookChanged)
    Q_PROPERTY(qz::tabs::TgwxHotTrackStyle HotTrackStyle MEMBER HotTrackStyle NOTIFY lookChanged)
    Q_PROPERTY(
        qz::tabs::TgwxHorizontalAlignment ImageAlignment MEMBER ImageAlignment NOTIFY lookChanged)
    Q_PROPERTY(qz::tabs::TgwxVerticalAlignment ImageAlignmentVertical MEMBER ImageAlignmentVertical
                   NOTIFY lookChanged)
    Q_PROPERTY(int ImageMargin MEMBER ImageMargin NOTIFY layoutChanged)
    Q_PROPERTY(qz::tabs::TgwxImagePosition ImagePosition MEMBER ImagePosition NOTIFY layoutChanged)
    Q_PROPERTY(int Margin MEMBER Margin NOTIFY layoutChanged)
    Q_PROPERTY(bool MultiLine MEMBER MultiLine NOTIFY layoutChanged)
    Q_PROPERTY(int RowIndent MEMBER RowIndent NOTIFY layoutChanged)
    Q_PROPERTY(int RowOverlap MEMBER RowOverlap NOTIFY layoutChanged)
    Q_PROPERTY(bool ShowCardFrame MEMBER ShowCardFrame NOTIFY layoutChanged)
    Q_PROPERTY(bool ShowFullFrame MEMBER ShowFullFrame NOTIFY lookChanged)
    Q_PROPERTY(bool ShowCloseButton MEMBER ShowCloseButton NOTIFY layoutChanged)
    Q_PROPERTY(bool ShowFocusRect MEMBER ShowFocusRect NOTIFY lookChanged)
    Q_PROPERTY(bool ShowShadow MEMBER ShowShadow NOTIFY lookChanged)
    Q_PROPERTY(QObject* TabColors READ tabColors CONSTANT)
    Q_PROPERTY(int TabHeight MEMBER TabHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool TabHints MEMBER TabHints)
    Q_PROPERTY(int TabIndex READ tabIndex WRITE setTabIndex)
    Q_PROPERTY(
        qz::tabs::TgwxTabOrientation TabOrientation MEMBER TabOrientation NOTIFY layoutChanged)
    Q_PROPERTY(qz::tabs::TgwxTabSequence TabSequence MEMBER TabSequence NOTIFY layoutChanged)
    Q_PROPERTY(qz::tabs::TgwxTabStyle TabStyle MEMBER TabStyle NOTIFY layoutChanged)
    Q_PROPERTY(int TabWidth MEMBER TabWidth NOTIFY layoutChanged)
    Q_PROPERTY(
        qz::tabs::TgwxHorizontalAlignment TextAlignment MEMBER TextAlignment NOTIFY lookChanged)
    Q_PROPERTY(qz::tabs::TgwxVerticalAlignment TextAlignmentVertical MEMBER TextAlignmentVertical
                   NOTIFY lookChanged)
    Q_PROPERTY(QObject* TextColors READ textColors CONSTANT)
    Q_PROPERTY(qz::tabs::TOrientation TextOrientation READ textOrientation WRITE setTextOrientation)
    Q_PROPERTY(bool Transparent MEMBER Transparent NOTIFY lookChanged)
    Q_PROPERTY(bool UseColoredTabs MEMBER UseColoredTabs NOTIFY lookChanged)
    Q_PROPERTY(bool UseGradients MEMBER UseGradients NOTIFY lookChanged)
    // The thickness of a row of tabs, kept in the form file to lay out rows before the first
    // measurement.
    Q_PROPERTY(int FixedDimension READ fixedDimension WRITE setFixedDimension DESIGNABLE false)

public:
    bool AlignTabs = false;
    bool BoldCurrentTab = false;
    int CutCornerSize = 6;
    QColor FlatColor;
    int FlatColorAdjustment = 0;
    bool HotTrack = true;
    QColor HotTrackColor;
    tabs::TgwxHotTrackColorType HotTrackColorType = tabs::htctComplement;
    tabs::TgwxHotTrackStyle HotTrackStyle = tabs::htsTab;
    tabs::TgwxHorizontalAlignment ImageAlignment = tabs::haCenter;
    tabs::TgwxVerticalAlignment ImageAlignmentVertical = tabs::vaCenter;
    int ImageMargin = 2;
    tabs::TgwxImagePosition ImagePosition = tabs::ipLeft;
    int Margin = 0;
    bool MultiLine = false;
    int RowIndent = 5;
    int RowOverlap = 5;
    bool ShowCardFrame = true;
    bool ShowFullFrame = true;
    bool ShowCloseButton = false;
    bool ShowFocusRect = true;
    bool ShowShadow = true;
    int TabHeight = 0;
    bool TabHints = false;
    tabs::TgwxTabOrientation TabOrientation = tabs::toTop;
    tabs::TgwxTabSequence TabSequence = tabs::tsStandard;
    tabs::TgwxTabStyle TabStyle = tabs::tsSingleSlant;
    int TabWidth = 0;
    tabs::TgwxHorizontalAlignment TextAlignment = tabs::haCenter;
    tabs::TgwxVerticalAlignment TextAlignmentVertical = tabs::vaCenter;
    bool Transparent = false;
    bool UseColoredTabs = false;
    bool UseGradients = true;

    Q_INVOKABLE explicit TgwxCustomTabControl(QObject* owner = nullptr);
    ~TgwxCustomTabControl() override;

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& colour);
    bool parentBackgroundColor() const { return m_parentBackgroundColor; }
    void setParentBackgroundColor(bool fromParent);
    TgwxTabColors* tabColors() const { return m_tabColors; }
    TgwxTextColors* textColors() const { return m_textColors; }
    tabs::TOrientation textOrientation() const { return m_textOrientation; }
    // Turning captions vertical replaces a font that cannot be turned by "Verdana".
    void setTextOrientation(tabs::TOrientation orientation);
    int fixedDimension() const { return m_fixedDimension; }
    void setFixedDimension(int dimension) { m_fixedDimension = dimension; }
    // The pictures that ImageIndex and DisabledIndex of the tabs name.
    void setImages(const QList<QIcon>& images);
    const QList<QIcon>& images() const { return m_images; }

    int tabIndex() const { return m_tabIndex; }
    // Selects tab `index` by the selection rules: while loading only stored; out of range -1;
    // else when CanChange allows it, with the row scrolled so that it shows.
    void setTabIndex(int index);
    const TgwxTabDataList& tabs() const { return m_tabs; }
    int tabCount() const { return int(m_tabs.size()); }
    // A visible, enabled tab other than the current one that OnChanging (and a subclass's lock)
    // lets become current; the current tab itself when it is allowed.
    bool CanChange(int index);

    // The tab under `point` (the current tab's shape wins where shapes overlap); -1 for none.
    int tabAt(const QPoint& point);
    QRect tabRect(int index) const { return m_layout.rects.value(index); }
    // The first tab shown in a single row; the scroller moves it.
    int firstVisibleTab() const { return m_firstVisible; }
    // Moves the first shown tab one on (forward) or back, as the scroller does.
    void scrollTabs(bool forward);
    int hotTab() const { return m_hotTab; }
    int rowCount() const { return m_layout.rowCount; }
    TgwxTabScroller* scroller() const { return m_scroller; }
    TgwxTabCloseButton* closeButton() const { return m_closeButton; }
    // Closes the current tab when OnClose allows it (AllowClose starts False).
    void clickCloseButton();
    // The colour of a tab's caption by the colour rules, after OnGetTextColor.
    QColor textColorOf(int index, tabs::TgwxTabTextState state);
    // The shapes of the tabs last hit-tested or drawn.
    TgwxTabRegionCache& regionCache() { return m_regions; }
    QSize sizeHint() const override { return {300, 100}; }

    // Fills the tab data again from the subclass and lays the tabs out.
    void rebuildTabs();
    // Lays the tabs out again and repaints.
    void relayout();

Q_SIGNALS:
    void OnChange(QObject* Sender);
    void OnChanging(QObject* Sender, int NewIndex, bool& AllowChange);
    void OnClose(QObject* Sender, bool& AllowClose);
    void OnTabClick(QObject* Sender);
    void OnGetTextColor(QObject* Sender, int TabIndex, qz::tabs::TgwxTabTextState State,
                        QColor& Color, bool& Handled);
    void OnPaintBackground(QObject* Sender, QPainter* Canvas, const QRect& Rect, bool& Handled);
    void OnPaintCardBackground(QObject* Sender, QPainter* Canvas, int Row, const QRect& Rect,
                               bool& Handled);
    void OnPaintTabBackground(QObject* Sender, QPainter* Canvas, int TabIndex, const QRect& Rect,
                              bool& Handled);
    void layoutChanged();
    void lookChanged();

protected:
    // The tabs as the subclass keeps them.
    virtual TgwxTabDataList tabData() const { return {}; }
    // The index changed; raises OnChange.
    virtual void changed();
    // Whether a change to another tab may go on before OnChanging is asked.
    virtual bool changeAllowedBeforeEvent(int index) {
        Q_UNUSED(index)
        return true;
    }
    // Removes the current tab after OnClose allowed it.
    virtual void closeTab() {}
    // Changes that the control makes itself skip CanChange.
    void setTabIndexUnchecked(int index);
    // Marks `index` current without any event or scrolling (the tabs were rebuilt around it).
    void setTabIndexQuietly(int index);
    // The tabs were laid out again; the client area may have moved.
    virtual void clientAreaLaidOut() {}
    // After loading: selects the tab index the form file stored.
    virtual void selectLoaded(int storedIndex) { setTabIndexUnchecked(storedIndex); }

    void Loaded() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Placed while hidden too: the layout follows at once.
    void boundsChanged() override { relayout(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize measureTab(int index) const;
    TabLayoutInput layoutInput(int reservedLength) const;
    void placeButtons();
    void selectIndex(int index, bool checked);
    bool showTab(int index);
    QRegion tabRegion(int index);
    QColor frameColor() const;
    void updateHotTab(const QPoint& point);

    TgwxTabDataList m_tabs;
    TabLayoutResult m_layout;
    TgwxTabRegionCache m_regions;
    QPointer<TgwxTabColors> m_tabColors;
    QPointer<TgwxTextColors> m_textColors;
    QPointer<TgwxTabScroller> m_scroller;
    QPointer<TgwxTabCloseButton> m_closeButton;
    QList<QIcon> m_images;
    QColor m_backgroundColor;
    bool m_parentBackgroundColor = true;
    tabs::TOrientation m_textOrientation = tabs::orHorizontal;
    int m_fixedDimension = 0;
    int m_tabIndex = -1;
    int m_firstVisible = 0;
    int m_hotTab = -1;

    friend class TabPainter;
};

} // namespace qz::controls
