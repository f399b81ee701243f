/*
 * Keeps a sheet joined to at most one page control and reports every change to its tab to that
 * control. The sheet follows its parent widget: a parent change joins the new page control, or
 * leaves the old one for any other parent, and destruction leaves it as well.
 */
#include "controls/tabs/TgwxTabSheet.h"

#include "controls/tabs/TgwxPageControl.h"

#include <QEvent>
#include <QPainter>
#include <stdexcept>

namespace qz::controls {

TgwxTabSheet::TgwxTabSheet(QObject* owner)
    : vcl::TControl(owner) {
    // The sheet starts hidden; only the page control shows it.
    QWidget::setVisible(false);
    setAlign(vcl::alClient);
    // A sheet created with a page control as its parent joins it at once; later reparenting goes
    // through event().
    if (auto* control = qobject_cast<TgwxPageControl*>(parentWidget()))
        setPageControl(control);
}

TgwxTabSheet::~TgwxTabSheet() {
    if (m_pageControl)
        m_pageControl->removeSheet(this);
}

void TgwxTabSheet::setPageControl(TgwxPageControl* control) {
    // A repeated assignment does nothing, so insertSheet runs once for each join.
    if (control == m_pageControl)
        return;
    if (m_pageControl)
        m_pageControl->removeSheet(this);
    m_pageControl = control;
    if (control) {
        if (parentWidget() != control)
            setParent(control); // comes back through the parent change, already joined
        // A hidden page takes the page area too, so that its children are placed against it.
        setGeometry(control->contentsRect());
        control->insertSheet(this);
    }
}

bool TgwxTabSheet::event(QEvent* event) {
    // A parent that is not a page control gives null, which takes the sheet off its old control.
    if (event->type() == QEvent::ParentChange)
        setPageControl(qobject_cast<TgwxPageControl*>(parentWidget()));
    return vcl::TControl::event(event);
}

TgwxDBPanel* TgwxTabSheet::focusPanel() const {
    if (m_focusPanel)
        return m_focusPanel;
    // Without a chosen panel, only the direct children are searched, in child order.
    for (QObject* child : children())
        if (auto* panel = qobject_cast<TgwxDBPanel*>(child))
            return panel;
    return nullptr;
}

void TgwxTabSheet::setImageIndex(int index) {
    m_imageIndex = index;
    tabChanged();
}

void TgwxTabSheet::setDisabledIndex(int index) {
    m_disabledIndex = index;
    tabChanged();
}

void TgwxTabSheet::setTabEnabled(bool enabled) {
    m_tabEnabled = enabled;
    tabChanged();
}

void TgwxTabSheet::setTabVisible(bool visible) {
    m_tabVisible = visible;
    tabChanged();
}

void TgwxTabSheet::setCaption(const QString& caption) {
    vcl::TControl::setCaption(caption);
    tabChanged();
}

int TgwxTabSheet::pageIndex() const {
    return m_pageControl ? m_pageControl->pageIndexOf(this) : -1;
}

void TgwxTabSheet::setPageIndex(int index) {
    if (m_pageControl)
        m_pageControl->moveSheet(this, index);
}

int TgwxTabSheet::tabIndex() const {
    return m_pageControl ? m_pageControl->tabIndexOf(this) : -1;
}

void TgwxTabSheet::refuseVisible(bool visible) {
    // Every write throws, even one of the current value.
    Q_UNUSED(visible)
    throw std::logic_error("You cannot change the Visible property of a page");
}

void TgwxTabSheet::tabChanged() {
    if (m_pageControl)
        m_pageControl->sheetsChanged();
}

void TgwxTabSheet::Loaded() {
    vcl::TControl::Loaded();
    // A DataSource set in the form file wins over the focus panel's.
    if (!m_dataSource) {
        if (const TgwxDBPanel* panel = focusPanel())
            m_dataSource = panel->dataSource();
    }
}

void TgwxTabSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    bool handled = false;
    // A handler sets Handled to true to replace the plain colour fill with its own painting.
    Q_EMIT OnPaintBackground(this, &painter, rect(), handled);
    if (!handled)
        painter.fillRect(rect(), color());
}

void TgwxTabSheet::changeEvent(QEvent* event) {
    vcl::TControl::changeEvent(event);
    // Only palette changes are passed on, and only while the sheet belongs to a page control.
    if (event->type() == QEvent::PaletteChange && m_pageControl)
        m_pageControl->sheetColourChanged(this);
}

} // namespace qz::controls
