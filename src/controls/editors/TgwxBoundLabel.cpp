/*
 * Implements the caption label placed beside an editor, taking its colours from the form's
 * NullLabel or NotNullLabel style. The setters for position, spacing, caption, style and size lead
 * into placeBeside, fitText and followStyle. bindToForm fetches the two styles from the editor's
 * form control. Until it does, currentStyle is null and paintEvent draws a default single border
 * on the edges ownEdges picks. m_placing keeps placeBeside from re-entering itself.
 */
#include "controls/editors/TgwxBoundLabel.h"

#include "controls/common/EditStyleLook.h"

#include <QPainter>

namespace qz::controls {

using namespace styles;

namespace {

constexpr QColor DefaultBorderColour(0, 64, 128);

bool framedLeft(TgwxLabelStyle style) {
    return style == lsUnderLeft || style == lsCircle;
}

int widthFor(TgwxLabelStyle style) {
    // Default widths of the two left-framed styles; every other style uses DefaultWidth.
    return style == lsUnderLeft ? 82 : style == lsCircle ? 88 : TgwxBoundLabel::DefaultWidth;
}

} // namespace

TgwxBoundLabel::TgwxBoundLabel(QObject* editor)
    : vcl::TControl(editor)
    , m_editor(qobject_cast<QWidget*>(editor)) {
    setObjectName(QStringLiteral("SubLabel"));
    if (editor)
        setCaption(editor->objectName());
    resize(DefaultWidth, DefaultHeight);
}

void TgwxBoundLabel::setPosition(TLabelPosition position) {
    m_position = position;
    if (m_editor)
        placeBeside(m_editor->geometry());
}

void TgwxBoundLabel::setSpacing(int spacing) {
    m_spacing = spacing;
    if (m_editor)
        placeBeside(m_editor->geometry());
}

void TgwxBoundLabel::setCanNull(bool canNull) {
    if (canNull == m_canNull)
        return;
    m_canNull = canNull;
    followStyle();
}

// Changing the style outside loading also adapts the caption's leading space and the default
// widths that go with a left frame.
void TgwxBoundLabel::setLabelStyle(TgwxLabelStyle style) {
    if (style == m_labelStyle)
        return;
    const TgwxLabelStyle old = m_labelStyle;
    m_labelStyle = style;
    // While loading, the loaded caption, width and AutoSize stay as they are; only a repaint
    // follows.
    if (isLoading()) {
        update();
        return;
    }
    QString text = caption();
    // Entering a left-framed style prepends one space and leaving one drops it. Moving between two
    // left-framed styles changes nothing.
    if (framedLeft(style) && !framedLeft(old) && !text.startsWith(u' '))
        text.prepend(u' ');
    else if (!framedLeft(style) && framedLeft(old) && text.startsWith(u' '))
        text.remove(0, 1);
    setCaption(text);
    // A width still at the old style's default becomes the new style's default. For example,
    // lsUnderLeft at 82 switched to lsCircle becomes 88. Any other width is kept, except that 76
    // also takes the new default.
    int newWidth = width();
    if (newWidth == widthFor(old))
        newWidth = DefaultWidth;
    if (newWidth == DefaultWidth)
        newWidth = widthFor(style);
    // Only lsNone turns AutoSize on. Every other style turns it off and fixes the height at
    // DefaultHeight.
    m_autoSize = style == lsNone;
    setBounds(QRect(pos(), QSize(newWidth, style == lsNone ? height() : DefaultHeight)));
    fitText();
    update();
}

void TgwxBoundLabel::setAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    fitText();
}

void TgwxBoundLabel::setTransparent(bool transparent) {
    m_transparent = transparent;
    update();
}

void TgwxBoundLabel::setCaption(const QString& caption) {
    vcl::TControl::setCaption(caption);
    fitText();
    update();
}

void TgwxBoundLabel::bindToForm(const FormControlLink& link) {
    setHeight(DefaultHeight);
    runtime::TgwxFormControl* formControl = link.formControl();
    if (!formControl)
        return;
    auto& styles = formControl->editorStyles();
    const TgwxFormType formType = formControl->styleFormType();
    m_notNullStyle = styles.FindEditStyle(formType, stDefault, QStringLiteral("NotNullLabel"));
    m_nullStyle = styles.FindEditStyle(formType, stDefault, QStringLiteral("NullLabel"));
    // Either style may be missing. A present one reruns followStyle whenever it changes, and the
    // QPointer fields turn null if a style is destroyed.
    for (TgwxEditStyleItem* style : {m_notNullStyle.data(), m_nullStyle.data()}) {
        if (style)
            connect(style, &TgwxEditStyleItem::changed, this, &TgwxBoundLabel::followStyle);
    }
    followStyle();
}

const TgwxEditStyleItem* TgwxBoundLabel::currentStyle() const {
    return m_canNull ? m_nullStyle.data() : m_notNullStyle.data();
}

void TgwxBoundLabel::followStyle() {
    if (const TgwxEditStyleItem* style = currentStyle())
        EditStyleLook::applyColors(*this, *style);
    // The background is painted here, and only when the label is not transparent.
    setAutoFillBackground(false);
    update();
}

void TgwxBoundLabel::fitText() {
    if (!m_autoSize)
        return;
    const QSize text = fontMetrics().size(Qt::TextSingleLine, caption());
    // The width is the caption plus 2 pixels; the height can grow but never shrinks below the
    // current one.
    resize(text.width() + 2, std::max(text.height(), height()));
}

TEdgeBorders TgwxBoundLabel::ownEdges() const {
    switch (m_labelStyle) {
    case lsNone:
        return {};
    case lsUnderLeft:
        return bLeft | bBottom;
    case lsCircle:
        return AllEdges;
    default:
        return bBottom;
    }
}

void TgwxBoundLabel::placeBeside(const QRect& editorBounds) {
    if (m_placing)
        return;
    m_placing = true;
    // Clears the flag on every way out of the function.
    const auto done = qScopeGuard([this] { m_placing = false; });
    const int h = height();
    QPoint at;
    switch (m_position) {
    case lpAbove:
        at = {editorBounds.left(), editorBounds.top() - h - m_spacing};
        break;
    case lpBelow:
        at = {editorBounds.left(), editorBounds.bottom() + 1 + m_spacing};
        break;
    case lpLeft:
    case lpRight: {
        // The label is centred vertically in `room`. Room is the editor's height when the label is
        // at least that tall; otherwise it is the larger of the label height and 20. A 16-high
        // label beside a 30-high editor gets room 20 and sits 2 below the top. A 30-high label
        // beside a 20-high editor sits 5 above it.
        const int room =
            h < editorBounds.height() ? std::max(h, DefaultHeight) : editorBounds.height();
        const int left = m_position == lpLeft ? editorBounds.left() - width() - m_spacing
                                              : editorBounds.right() + 1 + m_spacing;
        at = {left, editorBounds.top() + (room - h) / 2};
        break;
    }
    }
    // Through setBounds, so that the container arranging its children keeps the label here.
    setBounds(QRect(at, size()));
}

void TgwxBoundLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TgwxEditStyleItem* style = currentStyle();
    // Falls back to the palette's window colour when the style has no valid colour.
    if (!m_transparent)
        painter.fillRect(rect(), style && style->color.isValid()
                                     ? style->color
                                     : palette().color(QPalette::Window));
    // Without a form style, this local item gives a single border in DefaultBorderColour on the
    // edges matching the label style.
    TgwxEditStyleItem own(ftNormal, stDefault, QStringLiteral("NullLabel"), nullptr);
    if (!style) {
        own.borderStyle = ebsSingle;
        own.borderColor = DefaultBorderColour;
        own.edges = ownEdges();
        style = &own;
    }
    EditStyleLook::paintFrame(painter, rect(), *style);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QRect text = rect() - EditStyleLook::frameMargins(*style) - QMargins(1, 0, 1, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption());
}

void TgwxBoundLabel::mousePressEvent(QMouseEvent* event) {
    vcl::TControl::mousePressEvent(event);
    if (m_editor && m_editor->isEnabled())
        m_editor->setFocus(Qt::MouseFocusReason);
}

void TgwxBoundLabel::resizeEvent(QResizeEvent* event) {
    vcl::TControl::resizeEvent(event);
    // The label moves again after a resize, because its spot to the left of the editor depends on
    // its width.
    if (m_editor)
        placeBeside(m_editor->geometry());
}

} // namespace qz::controls
