/*
 * Implements the tab control's behaviour: choosing the current tab, scrolling a single row,
 * layout, hit testing and input. Tab data flows from the subclass's tabData() through
 * rebuildTabs() into m_tabs. relayout() then measures each visible tab, runs layoutTabs up to
 * three times, stores the result in m_layout, turns the page area into contents margins and places
 * the scroller and close button. A selection runs setTabIndex, then selectIndex, then CanChange,
 * then showTab, then changed(). Hit testing uses tab shapes cached in m_regions, which every
 * relayout clears; painting is handed to TabPainter.
 */
#include "controls/tabs/TgwxCustomTabControl.h"

#include "controls/panels/PanelColors.h"
#include "controls/tabs/TabNavigation.h"
#include "controls/tabs/TabPainter.h"
#include "controls/tabs/TabShapes.h"
#include "controls/tabs/TgwxTabScroller.h"
#include "platform/vcl/ControlLayout.h"
#include "platform/vcl/Loadable.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace qz::controls {

namespace {

// The picture size counted when measuring a tab; buttonGap follows each button along the band and
// is part of the reserved length.
constexpr int iconExtent = 16;
constexpr int buttonGap = 2;

// Keeps the order of `tabs`, so an index into the result is a tab index for TabNavigation.
QList<TabState> statesOf(const TgwxTabDataList& tabs) {
    QList<TabState> states;
    for (const TgwxTabData& tab : tabs)
        states.append({tab.visible, tab.enabled});
    return states;
}

} // namespace

TgwxCustomTabControl::TgwxCustomTabControl(QObject* owner)
    : vcl::TControl(owner)
    , FlatColor(QPalette().color(QPalette::Dark))
    , HotTrackColor(QPalette().color(QPalette::Highlight))
    , m_tabColors(new TgwxTabColors(this))
    , m_textColors(new TgwxTextColors(this))
    , m_scroller(new TgwxTabScroller(this))
    , m_closeButton(new TgwxTabCloseButton(this))
    , m_backgroundColor(QPalette().color(QPalette::Button)) {
    // Matches sizeHint().
    resize(300, 100);
    setFocusPolicy(Qt::StrongFocus);
    // Move events then arrive with no button held, which hot tracking needs.
    setMouseTracking(true);
    m_scroller->hide();
    m_closeButton->hide();
    // Layout properties redo the whole layout. Look properties only drop the cached shapes
    // (CutCornerSize changes them) and re-place the buttons (their frame colour follows
    // FlatColor).
    connect(this, &TgwxCustomTabControl::layoutChanged, this, &TgwxCustomTabControl::relayout);
    connect(this, &TgwxCustomTabControl::lookChanged, this, [this] {
        m_regions.clear();
        placeButtons();
        update();
    });
    connect(m_tabColors, &TgwxTabColors::changed, this, qOverload<>(&QWidget::update));
    connect(m_textColors, &TgwxTextColors::changed, this, qOverload<>(&QWidget::update));
    // Example: in standard order the second half scrolls forward; in reverse order the same half
    // scrolls back.
    connect(m_scroller, &TgwxTabScroller::halfClicked, this, [this](TgwxTabScroller::Half half) {
        // Later tabs lie right (or below) in standard order, left (or above) in reverse.
        const bool secondIsForward = TabSequence == tabs::tsStandard;
        scrollTabs((half == TgwxTabScroller::SecondHalf) == secondIsForward);
    });
    connect(m_closeButton, &TgwxTabCloseButton::clicked, this,
            &TgwxCustomTabControl::clickCloseButton);
}

TgwxCustomTabControl::~TgwxCustomTabControl() = default;

// The parent's window colour is used only while following the parent and a parent exists; with no
// parent the control's own colour is used even when the flag is set.
QColor TgwxCustomTabControl::backgroundColor() const {
    if (m_parentBackgroundColor && parentWidget())
        return parentWidget()->palette().color(QPalette::Window);
    return m_backgroundColor;
}

// An explicit colour stops following the parent.
void TgwxCustomTabControl::setBackgroundColor(const QColor& colour) {
    m_backgroundColor = colour;
    m_parentBackgroundColor = false;
    update();
}

void TgwxCustomTabControl::setParentBackgroundColor(bool fromParent) {
    m_parentBackgroundColor = fromParent;
    update();
}

void TgwxCustomTabControl::setTextOrientation(tabs::TOrientation orientation) {
    if (orientation == m_textOrientation)
        return;
    // The font is left alone while loading, so a font stored in the form file survives.
    if (!vcl::isLoading(this) && orientation == tabs::orVertical &&
        !QFontDatabase::isScalable(QFontInfo(font()).family())) {
        QFont turned = font();
        turned.setFamily(QStringLiteral("Verdana"));
        setFont(turned);
    }
    m_textOrientation = orientation;
    relayout();
}

void TgwxCustomTabControl::setImages(const QList<QIcon>& images) {
    m_images = images;
    relayout();
}

void TgwxCustomTabControl::setTabIndex(int index) {
    // Loaded() later resolves the stored index.
    if (vcl::isLoading(this)) {
        m_tabIndex = index;
        return;
    }
    selectIndex(index, true);
}

void TgwxCustomTabControl::setTabIndexUnchecked(int index) {
    selectIndex(index, false);
}

void TgwxCustomTabControl::setTabIndexQuietly(int index) {
    // Anything out of range becomes -1; there is no CanChange, no scrolling and no OnChange.
    m_tabIndex = index >= 0 && index < tabCount() ? index : -1;
    relayout();
}

void TgwxCustomTabControl::selectIndex(int index, bool checked) {
    // An out-of-range index clears the selection without calling changed().
    if (index < 0 || index >= tabCount()) {
        m_tabIndex = -1;
        relayout();
        return;
    }
    // The current tab is never vetoed, so reselecting it only scrolls it into view.
    if (checked && index != m_tabIndex && !CanChange(index))
        return;
    const int previous = m_tabIndex;
    const int previousFirst = m_firstVisible;
    m_tabIndex = index;
    showTab(index);
    // showTab() has already laid out, but the current tab's bold caption changes its measurement,
    // so a changed index needs a fresh layout.
    if (previous != index || previousFirst != m_firstVisible)
        relayout();
    if (previous != index)
        changed();
}

bool TgwxCustomTabControl::CanChange(int index) {
    // Hidden or disabled tabs are refused here, before any handler is asked. The subclass lock
    // comes next, then OnChanging, whose AllowChange starts true.
    if (!TabNavigation(statesOf(m_tabs)).allowed(index))
        return false;
    if (index == m_tabIndex)
        return true;
    if (!changeAllowedBeforeEvent(index))
        return false;
    bool allow = true;
    Q_EMIT OnChanging(this, index, allow);
    return allow;
}

void TgwxCustomTabControl::changed() {
    Q_EMIT OnChange(this);
}

// In a single row, moves the first shown tab so that `index` shows completely: back to it when
// it lies before, else on one tab at a time.
bool TgwxCustomTabControl::showTab(int index) {
    // Rows in multi-line mode never scroll.
    if (MultiLine)
        return false;
    // The layout is refreshed first so that fullyShown belongs to the current first tab.
    relayout();
    const int before = m_firstVisible;
    if (index < m_firstVisible) {
        m_firstVisible = index;
        relayout();
    }
    // Stops once first reaches index even if the tab still does not fit, so the loop always ends.
    while (!m_layout.fullyShown.value(index) && m_firstVisible < index) {
        ++m_firstVisible;
        relayout();
    }
    return before != m_firstVisible;
}

void TgwxCustomTabControl::scrollTabs(bool forward) {
    // Holds the visible tab indices in ascending order.
    QList<int> shown;
    for (int index = 0; index < tabCount(); ++index)
        if (m_tabs[index].visible)
            shown << index;
    if (MultiLine || shown.isEmpty())
        return;
    if (forward) {
        // Nothing to do when the last visible tab already shows fully. Otherwise a visible index
        // greater than first exists, so upper_bound is not the end; for shown {0,2,5} and first 2
        // it gives 5.
        if (m_firstVisible >= shown.last() || m_layout.fullyShown.value(shown.last()))
            return;
        m_firstVisible = *std::ranges::upper_bound(shown, m_firstVisible);
    } else {
        // first is above shown.first(), so lower_bound is not the beginning. For shown {0,2,5},
        // first 5 gives 2, and a hidden first of 3 also gives 2.
        if (m_firstVisible <= shown.first())
            return;
        m_firstVisible = *std::prev(std::ranges::lower_bound(shown, m_firstVisible));
    }
    relayout();
}

void TgwxCustomTabControl::clickCloseButton() {
    if (m_tabIndex < 0)
        return;
    // A handler must opt in to closing.
    bool allowClose = false;
    Q_EMIT OnClose(this, allowClose);
    if (allowClose)
        closeTab();
}

QColor TgwxCustomTabControl::textColorOf(int index, tabs::TgwxTabTextState state) {
    QColor colour;
    bool handled = false;
    // The handler decides first; the colour rules below apply only when it leaves Handled false.
    Q_EMIT OnGetTextColor(this, index, state, colour, handled);
    if (handled)
        return colour;
    switch (state) {
    case tabs::ttsHotTracked:
        // Only the text hot-track style uses HotTrackColor; a hot tab in the tab style keeps the
        // selected text colour.
        return HotTrackStyle == tabs::htsText ? HotTrackColor : m_textColors->Selected;
    case tabs::ttsSelected:
        return m_textColors->Selected;
    case tabs::ttsUnselected:
        return m_textColors->Unselected;
    case tabs::ttsDisabledHighlight:
        return m_textColors->DisabledHighlight;
    case tabs::ttsDisabledShadow:
        return m_textColors->DisabledShadow;
    }
    // Reached only for a state value outside the enumeration.
    return m_textColors->Unselected;
}

void TgwxCustomTabControl::rebuildTabs() {
    m_tabs = tabData();
    // An index still in range is kept, even if it now names a different tab.
    if (m_tabIndex >= tabCount())
        m_tabIndex = -1;
    m_regions.clear();
    // The capacity is at least 1, even with no tabs.
    m_regions.setCapacity(std::max(1, tabCount()));
    relayout();
}

QSize TgwxCustomTabControl::measureTab(int index) const {
    const TgwxTabData& tab = m_tabs[index];
    QFont captionFont = font();
    if (BoldCurrentTab && index == m_tabIndex)
        captionFont.setBold(true);
    // Adds 16 along the caption and 10 across it. For vertical captions the box is turned
    // afterwards.
    QSize size = QFontMetrics(captionFont).size(Qt::TextSingleLine, tab.caption) + QSize(16, 10);
    if (m_textOrientation == tabs::orVertical)
        size.transpose();
    // The picture follows the tab's enabled state and counts only when its index names a loaded
    // image.
    const int picture = tab.enabled ? tab.imageIndex : tab.disabledIndex;
    if (picture >= 0 && picture < m_images.size()) {
        const int withMargins = iconExtent + 2 * ImageMargin;
        // A side picture adds the icon and one margin to the width, and the height grows to the
        // icon plus two margins. A top or bottom picture does the same turned; ipBack and
        // ipStretch add nothing.
        if (ImagePosition == tabs::ipLeft || ImagePosition == tabs::ipRight)
            size = QSize(size.width() + iconExtent + ImageMargin,
                         std::max(size.height(), withMargins));
        else if (ImagePosition == tabs::ipTop || ImagePosition == tabs::ipBottom)
            size = QSize(std::max(size.width(), withMargins),
                         size.height() + iconExtent + ImageMargin);
    }
    // Slanted sides take room that the caption must not use.
    const int slants = TabStyle == tabs::tsDoubleSlant   ? 2
                       : TabStyle == tabs::tsSingleSlant ? 1
                                                         : 0;
    // Each slanted side adds half the band-crossing thickness along the band. Example: with tabs
    // on top, a 60x24 tab becomes 72 wide with a single slant and 84 with a double slant.
    const bool horizontal = horizontalTabs(TabOrientation);
    const int across = horizontal ? size.height() : size.width();
    (horizontal ? size.rwidth() : size.rheight()) += slants * (across / 2);
    return size;
}

TabLayoutInput TgwxCustomTabControl::layoutInput(int reservedLength) const {
    TabLayoutInput input;
    input.controlSize = size();
    for (int index = 0; index < tabCount(); ++index) {
        input.visible << m_tabs[index].visible;
        // Hidden tabs keep an entry with an empty size, so the lists stay aligned with tab
        // indices.
        input.measured << (m_tabs[index].visible ? measureTab(index) : QSize());
    }
    input.tabWidth = TabWidth;
    input.tabHeight = TabHeight;
    input.orientation = TabOrientation;
    input.sequence = TabSequence;
    input.style = TabStyle;
    input.multiLine = MultiLine;
    input.alignTabs = AlignTabs;
    input.margin = Margin;
    input.rowIndent = RowIndent;
    input.rowOverlap = RowOverlap;
    input.firstVisible = m_firstVisible;
    input.reservedLength = reservedLength;
    return input;
}

void TgwxCustomTabControl::relayout() {
    const bool horizontal = horizontalTabs(TabOrientation);
    const auto lengthOf = [horizontal](const QSize& size) {
        // Each button's length includes the gap after it.
        return (horizontal ? size.width() : size.height()) + buttonGap;
    };
    int reserved = ShowCloseButton ? lengthOf(m_closeButton->sizeHint()) : 0;
    TabLayoutResult layout = layoutTabs(layoutInput(reserved));
    // When everything fits but the row is scrolled, the first tab goes back to 0 and the layout is
    // redone, so no tabs stay hidden needlessly.
    if (!MultiLine && layout.allFit && m_firstVisible != 0) {
        m_firstVisible = 0;
        layout = layoutTabs(layoutInput(reserved));
    }
    const bool scrollerShown = !MultiLine && !layout.allFit;
    // A row that does not fit gets room for the scroller, and the layout is redone with that room.
    if (scrollerShown) {
        m_scroller->setOrientation(horizontal ? tabs::orHorizontal : tabs::orVertical);
        reserved += lengthOf(m_scroller->sizeHint());
        layout = layoutTabs(layoutInput(reserved));
    }
    m_layout = layout;
    // Only a measured single row updates the stored thickness.
    if (m_layout.rowCount > 0 && !MultiLine)
        m_fixedDimension = m_layout.bandThickness;
    const int band = m_layout.rowCount > 0 ? m_layout.bandThickness : 0;
    const int frame = ShowCardFrame ? 1 : 0;
    const QRect page =
        pageArea(size(), TabOrientation, band).adjusted(frame, frame, -frame, -frame);
    // QRect's right and bottom are inclusive, hence the -1. Example: width 300 with page right 298
    // gives a right margin of 1.
    const QMargins margins(page.left(), page.top(), width() - page.right() - 1,
                           height() - page.bottom() - 1);
    // Children are arranged again only when the page area moved.
    if (margins != contentsMargins()) {
        setContentsMargins(margins);
        vcl::arrangeChildren(this);
    }
    clientAreaLaidOut();
    // The cached shapes may belong to rects that have moved.
    m_regions.clear();
    m_scroller->setVisible(scrollerShown);
    m_closeButton->setVisible(ShowCloseButton);
    // Must follow the visibility change: placeButtons() places the scroller only when it is
    // visible.
    placeButtons();
    update();
}

// The scroller and the close button sit at the far end of the tab band, the close button last.
void TgwxCustomTabControl::placeButtons() {
    // The stored thickness lets buttons sit correctly before the first measurement.
    const int band = std::max(m_layout.bandThickness, m_fixedDimension);
    const bool horizontal = horizontalTabs(TabOrientation);
    const bool atEnd = TabSequence == tabs::tsStandard;
    int used = Margin;
    const auto place = [&](QWidget* button) {
        const QSize size = button->sizeHint();
        const int length = horizontal ? size.width() : size.height();
        const int thickness = horizontal ? size.height() : size.width();
        const int controlLength = horizontal ? width() : height();
        // Standard order fills from the far end, reverse order from the start. Example: tabs on
        // top, width 300, Margin 0, a 16x16 close button and a 24 band put the button at x 284, y
        // 4; a 30-wide scroller then goes at x 252.
        const int along = atEnd ? controlLength - used - length : used;
        int across = std::max(0, (band - thickness) / 2);
        // On the bottom or right side the band lies against the far edge.
        if (TabOrientation == tabs::toBottom)
            across = height() - band + across;
        else if (TabOrientation == tabs::toRight)
            across = width() - band + across;
        button->setGeometry(horizontal ? QRect(QPoint(along, across), size)
                                       : QRect(QPoint(across, along), size));
        used += length + buttonGap;
    };
    m_closeButton->setFrameColor(frameColor());
    m_scroller->setFrameColor(frameColor());
    // The close button is placed first, so it takes the outermost place.
    if (ShowCloseButton)
        place(m_closeButton);
    if (m_scroller->isVisibleTo(this))
        place(m_scroller);
}

QColor TgwxCustomTabControl::frameColor() const {
    // A positive adjustment lightens and a negative one darkens, by its size.
    if (FlatColorAdjustment > 0)
        return lighterColor(FlatColor, FlatColorAdjustment);
    if (FlatColorAdjustment < 0)
        return darkerColor(FlatColor, -FlatColorAdjustment);
    return FlatColor;
}

QRegion TgwxCustomTabControl::tabRegion(int index) {
    const QRect rect = tabRect(index);
    // A hidden tab or an index out of range gives an empty rect, and so no region.
    if (rect.isEmpty())
        return {};
    // The shape is built only when the cache has none for this rect.
    return m_regions.regionFor(rect, [&] {
        return QRegion(
            tabShape(rect, TabStyle, TabOrientation, CutCornerSize).toFillPolygon().toPolygon());
    });
}

int TgwxCustomTabControl::tabAt(const QPoint& point) {
    // The current tab is tested first because it is drawn over its neighbours where they overlap.
    if (m_tabIndex >= 0 && tabRegion(m_tabIndex).contains(point))
        return m_tabIndex;
    for (int index = 0; index < tabCount(); ++index)
        if (index != m_tabIndex && tabRegion(index).contains(point))
            return index;
    return -1;
}

void TgwxCustomTabControl::Loaded() {
    vcl::TControl::Loaded();
    const int stored = m_tabIndex;
    // Starting from -1 makes selectLoaded's selection count as a change, so OnChange fires.
    m_tabIndex = -1;
    rebuildTabs();
    selectLoaded(stored);
}

void TgwxCustomTabControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TabPainter(*this, painter).paint();
}

void TgwxCustomTabControl::resizeEvent(QResizeEvent* event) {
    vcl::TControl::resizeEvent(event);
    relayout();
}

void TgwxCustomTabControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        vcl::TControl::mousePressEvent(event);
        return;
    }
    const int index = tabAt(event->position().toPoint());
    // Clicks on gaps and on disabled tabs are ignored.
    if (index < 0 || !m_tabs[index].enabled)
        return;
    // Clicking the current tab takes the focus; if the focus is refused, OnTabClick is not raised.
    if (index == m_tabIndex && (focusPolicy() & Qt::TabFocus)) {
        setFocus(Qt::MouseFocusReason);
        if (!hasFocus())
            return;
    }
    setTabIndex(index);
    // Fires only when the tab really became current, or was current already.
    if (m_tabIndex == index)
        Q_EMIT OnTabClick(this);
}

void TgwxCustomTabControl::updateHotTab(const QPoint& point) {
    // With HotTrack off no tab is ever hot. Repainting happens only when the hot tab changes.
    const int hot = HotTrack ? tabAt(point) : -1;
    if (hot != m_hotTab) {
        m_hotTab = hot;
        update();
    }
}

void TgwxCustomTabControl::mouseMoveEvent(QMouseEvent* event) {
    updateHotTab(event->position().toPoint());
    vcl::TControl::mouseMoveEvent(event);
}

void TgwxCustomTabControl::leaveEvent(QEvent* event) {
    // A point outside the control clears the hot tab.
    updateHotTab(QPoint(-1, -1));
    vcl::TControl::leaveEvent(event);
}

void TgwxCustomTabControl::keyPressEvent(QKeyEvent* event) {
    // With Ctrl or Alt held the key goes to the base class, where shortcuts such as Ctrl+Tab can
    // still act.
    if (tabCount() == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        vcl::TControl::keyPressEvent(event);
        return;
    }
    const int target =
        TabNavigation(statesOf(m_tabs)).target(event->key(), m_tabIndex, TabSequence);
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (target >= 0 && target != m_tabIndex)
            setTabIndex(target);
        // Navigation keys are consumed even when the target is -1 or the current tab.
        event->accept();
        return;
    default:
        vcl::TControl::keyPressEvent(event);
    }
}

bool TgwxCustomTabControl::event(QEvent* event) {
    // With TabHints on, every tooltip event is handled here. The tip is bound to the tab rect, and
    // an empty hint hides it.
    if (event->type() == QEvent::ToolTip && TabHints) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = tabAt(help->pos());
        const QString hint = index >= 0 ? m_tabs[index].hint : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this, tabRect(index));
        return true;
    }
    return vcl::TControl::event(event);
}

void TgwxCustomTabControl::changeEvent(QEvent* event) {
    vcl::TControl::changeEvent(event);
    // Only a font change alters the sizes; enabled and palette changes only repaint.
    if (event->type() == QEvent::FontChange)
        relayout();
    else if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}

} // namespace qz::controls
