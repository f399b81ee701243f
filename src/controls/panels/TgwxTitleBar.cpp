/*
 * Builds the caption bar from four picture buttons and a label, and lays the buttons out from the
 * right edge on each resize. Presses and clicks on the bar, its label and its buttons become
 * moving, minimising, maximising and closing of the form that barForm finds. Button pictures come
 * from resources or are drawn, and are cached by name for all bars. Moves are handed to the window
 * system, and each request is counted.
 */
#include "controls/panels/TgwxTitleBar.h"

#include "controls/panels/TgwxMiniButton.h"
#include "hostapi/ModuleHostState.h"
#include "platform/vcl/TForm.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QWindow>

namespace qz::controls {

namespace {

// The bar's fill, shared by the painting and by the background of the drawn glyphs.
const QColor barColour(235, 236, 250);

// The bar's pictures by name ("MINA", "MINB" for hot, ...): a resource when the program
// carries one, else a plain glyph.
QPixmap drawBarPicture(const QString& name) {
    const QString resource = QStringLiteral(":/titlebar/%1.png").arg(name);
    if (QFile::exists(resource))
        return QPixmap(resource);
    QPixmap picture(14, 12);
    // Names ending in B are the hot pictures and get a darker fill than the bar, e.g. MINB against
    // MINA.
    picture.fill(name.endsWith(u'B') ? QColor(200, 205, 240) : barColour);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkBlue, 2));
    if (name.startsWith(QLatin1String("MIN")))
        painter.drawLine(3, 9, 10, 9);
    else if (name.startsWith(QLatin1String("MAX")))
        painter.drawRect(3, 2, 8, 8);
    else if (name.startsWith(QLatin1String("CLOSE"))) {
        painter.drawLine(3, 2, 10, 9);
        painter.drawLine(10, 2, 3, 9);
    } else {
        // Any other name, such as TITLEA or SAPTIT, gets a filled block.
        painter.fillRect(2, 2, 10, 8, Qt::darkBlue);
    }
    return picture;
}

// Every framework form has a bar: its pictures are made once and shared through Qt's pixmap
// cache, which the application clears when it ends.
QPixmap barPicture(const QString& name) {
    const QString key = QStringLiteral("qzsm.titlebar.") + name;
    QPixmap picture;
    // A cache miss, including one after Qt evicted the entry, draws the picture again.
    if (!QPixmapCache::find(key, &picture)) {
        picture = drawBarPicture(name);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

} // namespace

TgwxTitleBar::TgwxTitleBar(QObject* owner)
    : vcl::TControl(owner)
    , m_icon(makeButton(QStringLiteral("TITLEA"), QStringLiteral("TITLEB")))
    , m_title(new QLabel(this))
    , m_min(makeButton(QStringLiteral("MINA"), QStringLiteral("MINB")))
    , m_max(makeButton(QStringLiteral("MAXA"), QStringLiteral("MAXB")))
    , m_close(makeButton(QStringLiteral("CLOSEA"), QStringLiteral("CLOSEB"))) {
    // The height is fixed so layouts cannot stretch the bar; placeButtons centres the buttons on
    // BarHeight.
    setFixedHeight(BarHeight);
    setColor(barColour);
    m_icon->setBounds(QRect(0, 0, 16, 16));
    m_title->move(20, 2);
    QPalette navy = m_title->palette();
    navy.setColor(QPalette::WindowText, Qt::darkBlue);
    m_title->setPalette(navy);
    // The filter lets the bar handle presses and double-clicks on the label itself.
    m_title->installEventFilter(this);
    // A double-click on the icon closes the form only while the close button is shown.
    connect(m_icon, &TgwxMiniButton::OnDblClick, this, [this] {
        if (m_closeVisible)
            closeForm();
    });
    connect(m_min, &TgwxMiniButton::OnClick, this, [this] { minimiseForm(); });
    connect(m_max, &TgwxMiniButton::OnClick, this, [this] { toggleMaximised(); });
    connect(m_close, &TgwxMiniButton::OnClick, this, [this] { closeForm(); });
}

TgwxMiniButton* TgwxTitleBar::makeButton(const QString& picture, const QString& hotPicture) {
    // Each button starts at 14 by 12; placeButtons later moves every button except the icon to the
    // right edge.
    auto* button = new TgwxMiniButton(this);
    button->setBounds(QRect(0, 0, 14, 12));
    button->setDefPicture(barPicture(picture));
    button->setHotPicture(barPicture(hotPicture));
    return button;
}

QString TgwxTitleBar::titleText() const {
    return m_title->text();
}

void TgwxTitleBar::setTitleText(const QString& text) {
    m_title->setText(text);
    m_title->adjustSize();
}

QFont TgwxTitleBar::titleTextFont() const {
    return m_title->font();
}

void TgwxTitleBar::setTitleTextFont(const QFont& font) {
    m_title->setFont(font);
    m_title->adjustSize();
}

int TgwxTitleBar::titleWidth() const {
    // The text's pixel width in the label's font, not the width of the label widget.
    return m_title->fontMetrics().horizontalAdvance(m_title->text());
}

void TgwxTitleBar::setTitleButtonVisible(bool visible) {
    m_titleVisible = visible;
    m_icon->setVisible(visible);
}

void TgwxTitleBar::setMinButtonVisible(bool visible) {
    m_minVisible = visible;
    m_min->setVisible(visible);
}

void TgwxTitleBar::setMaxButtonVisible(bool visible) {
    m_maxVisible = visible;
    m_max->setVisible(visible);
}

void TgwxTitleBar::setCloseButtonVisible(bool visible) {
    m_closeVisible = visible;
    m_close->setVisible(visible);
}

QWidget* TgwxTitleBar::barForm() const {
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<vcl::TForm*>(parent) || parent->isWindow())
            return parent;
    }
    return nullptr;
}

void TgwxTitleBar::resizeEvent(QResizeEvent* event) {
    vcl::TControl::resizeEvent(event);
    placeButtons();
}

// Placed through setBounds, so that arranging the bar's children keeps them where they are put
// (a plain move would be undone by the next arrangement).
void TgwxTitleBar::placeButtons() {
    // With 12-pixel buttons top is (16 - 12) / 2 = 2. On a 300-pixel bar min sits at 253, max at
    // 266 and close at 280, each 14 wide, so close ends at 293 and leaves 6 pixels at the edge.
    const int top = (BarHeight - m_close->height()) / 2;
    m_min->setBounds(QRect(QPoint(width() - 47, top), m_min->size()));
    m_max->setBounds(QRect(QPoint(width() - 34, top), m_max->size()));
    m_close->setBounds(QRect(QPoint(width() - 20, top), m_close->size()));
}

void TgwxTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), barColour);
    painter.setPen(QPen(Qt::darkBlue, 3));
    // Inset so the stroke of the 3-pixel pen stays inside the widget.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    const QPixmap edge = barPicture(QStringLiteral("SAPTIT"));
    // The edge picture is stretched into the 2-pixel column at the right edge.
    painter.drawPixmap(QRect(width() - 2, 0, 2, height()), edge);
}

void TgwxTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        startMove();
}

void TgwxTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_maxVisible)
        toggleMaximised();
}

// The title text belongs to the bar: a press on it moves the form, a double-click maximises.
bool TgwxTitleBar::eventFilter(QObject* watched, QEvent* event) {
    // Events of other watched objects go to the base filter untouched.
    if (watched != m_title)
        return vcl::TControl::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        startMove();
        // Returning true keeps the label from handling the press.
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_maxVisible) {
        toggleMaximised();
        return true;
    }
    return vcl::TControl::eventFilter(watched, event);
}

// On the module's main form the whole program goes to the task bar: only the windows the user
// sees now, never hidden forms, popups or tool tips.
void TgwxTitleBar::minimiseForm() {
    QWidget* form = barForm();
    if (!form)
        return;
    // Any form other than the module's main form is minimised on its own.
    if (form != host::ModuleHostState::instance().mainForm()) {
        form->showMinimized();
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            window->showMinimized();
    }
}

void TgwxTitleBar::toggleMaximised() {
    // Does nothing for a bar that has no form.
    if (QWidget* form = barForm())
        form->isMaximized() ? form->showNormal() : form->showMaximized();
}

void TgwxTitleBar::closeForm() {
    if (QWidget* form = barForm())
        form->close();
}

void TgwxTitleBar::startMove() {
    QWidget* form = barForm();
    // A maximised or minimised form is neither moved nor counted.
    if (!form || form->isMaximized() || form->isMinimized())
        return;
    // Counted before the window check, so a form without a native window still counts a request.
    ++m_moveRequests;
    // form->window() climbs to the top-level widget, which is the one that owns the native window
    // handle.
    if (QWindow* window = form->window()->windowHandle())
        window->startSystemMove();
}

} // namespace qz::controls
