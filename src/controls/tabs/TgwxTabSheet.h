#pragma once

#include "controls/common/IDataSourceProvider.h"
#include "controls/panels/TgwxDBPanel.h"
#include "platform/vcl/TControl.h"

#include <QPointer>

namespace qz::controls {

class TgwxPageControl;

// One page of a page control: it fills the control's client area and is shown only while it
// is the active page. Its caption, colour, pictures and tab state make its tab; any change of
// them rebuilds the tabs. The data-aware editors and buttons placed directly on it without a
// source of their own take its DataSource; when it has none at load it takes its focus panel's.
// Its focus panel is the data panel named FocusPanel, else the first data panel placed on it.
class TgwxTabSheet : public vcl::TControl, public IDataSourceProvider {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ dataSource WRITE setDataSource)
    Q_PROPERTY(qz::controls::TgwxDBPanel* FocusPanel READ focusPanel WRITE setFocusPanel)
    Q_PROPERTY(int ImageIndex READ imageIndex WRITE setImageIndex)
    Q_PROPERTY(int DisabledIndex READ disabledIndex WRITE setDisabledIndex)
    Q_PROPERTY(bool TabEnabled READ tabEnabled WRITE setTabEnabled)
    Q_PROPERTY(bool TabVisible READ tabVisible WRITE setTabVisible)
    Q_PROPERTY(int PageIndex READ pageIndex WRITE setPageIndex STORED false)
    // The page control alone shows and hides its pages.
    Q_PROPERTY(bool Visible READ isShownWithParent WRITE refuseVisible STORED false)

public:
    Q_INVOKABLE explicit TgwxTabSheet(QObject* owner = nullptr);
    ~TgwxTabSheet() override;

    TgwxPageControl* pageControl() const { return m_pageControl; }
    // Puts the sheet on `control` (as its last page), or takes it off its page control (null).
    void setPageControl(TgwxPageControl* control);

    QObject* dataSource() const { return m_dataSource; }
    void setDataSource(QObject* source) { m_dataSource = source; }
    TgwxDBPanel* focusPanel() const;
    void setFocusPanel(TgwxDBPanel* panel) { m_focusPanel = panel; }
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    int disabledIndex() const { return m_disabledIndex; }
    void setDisabledIndex(int index);
    bool tabEnabled() const { return m_tabEnabled; }
    void setTabEnabled(bool enabled);
    bool tabVisible() const { return m_tabVisible; }
    void setTabVisible(bool visible);
    // The position among the page control's pages; -1 without one.
    int pageIndex() const;
    // Throws std::out_of_range when `index` lies outside the pages.
    void setPageIndex(int index);
    // The index of the sheet's tab: the visible tabs before it; -1 while its tab is hidden.
    int tabIndex() const;

    void setCaption(const QString& caption) override;
    QObject* providedDataSource() const override { return m_dataSource; }

Q_SIGNALS:
    void OnPaintBackground(QObject* Sender, QPainter* Canvas, const QRect& Rect, bool& Handled);

protected:
    void Loaded() override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refuseVisible(bool visible);
    void tabChanged();

    QPointer<TgwxPageControl> m_pageControl;
    QPointer<QObject> m_dataSource;
    QPointer<TgwxDBPanel> m_focusPanel;
    int m_imageIndex = -1;
    int m_disabledIndex = -1;
    bool m_tabEnabled = true;
    bool m_tabVisible = true;

    friend class TgwxPageControl;
};

} // namespace qz::controls
