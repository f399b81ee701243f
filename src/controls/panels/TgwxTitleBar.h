#pragma once

#include "platform/vcl/TControl.h"

#include <QFont>

class QLabel;

namespace qz::controls {

class TgwxMiniButton;

// The caption bar of framework forms: icon, title and the minimise, maximise and close buttons
// of the form that contains it. It is always 16 pixels high.
class TgwxTitleBar : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(QString TitleText READ titleText WRITE setTitleText)
    Q_PROPERTY(QFont TitleTextFont READ titleTextFont WRITE setTitleTextFont)
    Q_PROPERTY(int TitleWidth READ titleWidth)
    Q_PROPERTY(bool TitleButtonVisible READ titleButtonVisible WRITE setTitleButtonVisible)
    Q_PROPERTY(bool MinButtonVisible READ minButtonVisible WRITE setMinButtonVisible)
    Q_PROPERTY(bool MaxButtonVisible READ maxButtonVisible WRITE setMaxButtonVisible)
    Q_PROPERTY(bool CloseButtonVisible READ closeButtonVisible WRITE setCloseButtonVisible)

public:
    static constexpr int BarHeight = 16;

    Q_INVOKABLE explicit TgwxTitleBar(QObject* owner = nullptr);

    QString titleText() const;
    void setTitleText(const QString& text);
    QFont titleTextFont() const;
    void setTitleTextFont(const QFont& font);
    int titleWidth() const;
    bool titleButtonVisible() const { return m_titleVisible; }
    void setTitleButtonVisible(bool visible);
    bool minButtonVisible() const { return m_minVisible; }
    void setMinButtonVisible(bool visible);
    bool maxButtonVisible() const { return m_maxVisible; }
    void setMaxButtonVisible(bool visible);
    bool closeButtonVisible() const { return m_closeVisible; }
    void setCloseButtonVisible(bool visible);

    // The form the bar acts on: the nearest form among its parents.
    QWidget* barForm() const;
    // How often a press on the bar asked the window system to move the form.
    int moveRequests() const { return m_moveRequests; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TgwxMiniButton* makeButton(const QString& picture, const QString& hotPicture);
    void placeButtons();
    void minimiseForm();
    void toggleMaximised();
    void closeForm();
    void startMove();

    TgwxMiniButton* m_icon;
    QLabel* m_title;
    TgwxMiniButton* m_min;
    TgwxMiniButton* m_max;
    TgwxMiniButton* m_close;
    bool m_titleVisible = true;
    bool m_minVisible = true;
    bool m_maxVisible = true;
    bool m_closeVisible = true;
    int m_moveRequests = 0;
};

} // namespace qz::controls
