/*
 * Implements the editor base: it finds its form control along the owner chain, takes the form's
 * Edit, Editting and ReadOnly styles after loading and switches between them on focus, keeps the
 * optional caption label placed beside it, and filters the embedded editor's events. Loaded runs
 * InitControl, which binds the form, the look and the label before the kind's bindLoaded hook. The
 * event filter sits on the embedded editor and its children, turning Enter into a move to the next
 * control and, for kinds that block input, dropping value-changing keys and clicks while the
 * editor cannot modify. The current look sets colours and margins and is painted as a frame.
 */
#include "controls/editors/TgwxCustomEditor.h"

#include "controls/common/EditStyleLook.h"

#include <QKeyEvent>
#include <QPainter>

namespace qz::controls {

using namespace styles;

TgwxCustomEditor::TgwxCustomEditor(QObject* owner, bool withLabel)
    : vcl::TControl(owner) {
    m_link.findOwners(this);
    // The label exists before followLabel runs, so it is placed against the editor's first
    // geometry; without a label followLabel returns at once.
    if (withLabel)
        m_label = new TgwxBoundLabel(this);
    followLabel();
}

TgwxCustomEditor::~TgwxCustomEditor() {
    // followLabel may move the label to the editor's parent, so it is not reliably deleted as a
    // child; the QPointer is null when it is already gone, and deleting null does nothing.
    delete m_label.data();
}

void TgwxCustomEditor::embedEditor(QWidget* editor) {
    m_editor = editor;
    embed(editor);
    editor->installEventFilter(this);
    // Children that exist now get the filter too, so Enter and locked input inside them are
    // handled as in the editor; children added later are not watched.
    for (QWidget* part : editor->findChildren<QWidget*>())
        part->installEventFilter(this);
    editor->setMouseTracking(true);
    editor->setAttribute(Qt::WA_InputMethodEnabled, true);
}

TLabelPosition TgwxCustomEditor::labelPosition() const {
    return m_label ? m_label->position() : lpLeft;
}

void TgwxCustomEditor::setLabelPosition(TLabelPosition position) {
    if (m_label)
        m_label->setPosition(position);
}

int TgwxCustomEditor::labelSpacing() const {
    return m_label ? m_label->spacing() : 0;
}

void TgwxCustomEditor::setLabelSpacing(int spacing) {
    if (m_label)
        m_label->setSpacing(spacing);
}

int TgwxCustomEditor::labelWidth() const {
    return m_label ? m_label->width() : TgwxBoundLabel::DefaultWidth;
}

void TgwxCustomEditor::setLabelWidth(int width) {
    if (m_label && m_label->width() != width) {
        m_label->setWidth(width);
        followLabel(); // a label on the left keeps its distance to the editor
    }
}

TgwxLabelStyle TgwxCustomEditor::lableStyle() const {
    return m_label ? m_label->labelStyle() : lsUnder;
}

void TgwxCustomEditor::setLableStyle(TgwxLabelStyle style) {
    if (m_label && m_label->labelStyle() != style)
        m_label->setLabelStyle(style);
}

void TgwxCustomEditor::setEchoMode(TcxEditEchoMode mode) {
    m_echoMode = mode;
    applyEchoMode(mode);
}

void TgwxCustomEditor::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    applyReadOnly(readOnly);
}

bool TgwxCustomEditor::styleControllerInForce() const {
    // Both flags must allow it; with no form control only the editor's own flag counts.
    return EnableStyleController && (!formControl() || formControl()->EnableStyleController);
}

QString TgwxCustomEditor::lookState() const {
    if (!m_current)
        return {};
    return m_current->name();
}

void TgwxCustomEditor::Loaded() {
    vcl::TControl::Loaded();
    InitControl();
}

// The binding once the form file has been read: the form control, the three looks of the
// editor's style type, the look that fits the read-only flag, then the label's own binding.
void TgwxCustomEditor::InitControl() {
    m_link.takeFormControl();
    if (formControl()) {
        takeStyles();
        if (styleControllerInForce() && appliesStyles())
            applyLook(m_readOnly && showsReadOnlyLook() ? m_readOnlyStyle.data()
                                                        : m_editStyle.data());
    }
    if (m_label)
        m_label->bindToForm(m_link);
    followLabel();
    bindLoaded();
}

void TgwxCustomEditor::takeStyles() {
    auto& styles = formControl()->editorStyles();
    const TgwxFormType formType = formControl()->styleFormType();
    m_editStyle = styles.FindEditStyle(formType, StyleType, QStringLiteral("Edit"));
    m_edittingStyle = styles.FindEditStyle(formType, StyleType, QStringLiteral("Editting"));
    m_readOnlyStyle = styles.FindEditStyle(formType, StyleType, QStringLiteral("ReadOnly"));
    m_tookStyles = true;
    for (TgwxEditStyleItem* style :
         {m_editStyle.data(), m_edittingStyle.data(), m_readOnlyStyle.data()}) {
        // Each connection re-applies a style on change only while it is the look in force, so
        // editing a style the editor is not showing leaves it as it is.
        if (style)
            connect(style, &TgwxEditStyleItem::changed, this, [this, style] {
                if (m_current == style)
                    applyLook(style);
            });
    }
}

void TgwxCustomEditor::applyLook(const TgwxEditStyleItem* style) {
    if (!style)
        return;
    // m_current is the look that paintEvent, lookState and the change handlers above all read.
    m_current = const_cast<TgwxEditStyleItem*>(style);
    setInnerMargins(EditStyleLook::frameMargins(*style, frameEdges(*style)));
    if (m_editor)
        EditStyleLook::applyColors(*m_editor, *style);
    update();
}

void TgwxCustomEditor::focusChanged(bool focused) {
    // m_tookStyles keeps focus events that arrive before InitControl from applying looks; a
    // read-only editor keeps its look on focus.
    if (!canModify() || !formControl() || !styleControllerInForce() || !m_tookStyles)
        return;
    if (!switchesLookOnFocus())
        return;
    applyLook(focused ? m_edittingStyle.data() : m_editStyle.data());
}

void TgwxCustomEditor::ApplyRights(int flag) {
    Q_UNUSED(flag)
    // The rights hook of the form control changes nothing of an editor.
}

QDomElement TgwxCustomEditor::GetConfigNode() const {
    return formControl() ? formControl()->configManage().formXmlRoot() : QDomElement();
}

bool TgwxCustomEditor::isEnterKey(const QKeyEvent& event) const {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool TgwxCustomEditor::handleEnter(QKeyEvent& event) {
    runtime::TgwxFormControl* control = formControl();
    if (!control || !isEnterKey(event) || !control->EnableKeyPress)
        return false;
    // An open list keeps Enter for itself; a false return lets the key go on to the editor.
    if ((!EnableKeyPress && !entersRegardless()) || droppedDown())
        return false;
    // Whether or not enterOnLast takes it, Enter counts as handled and is not delivered to the
    // editor.
    if (!enterOnLast())
        focusNextControl(m_editor ? m_editor.data() : this);
    return true;
}

// Navigation keys pass; everything that would change the value does not.
bool TgwxCustomEditor::refusesInput(const QEvent& event) const {
    if (!blocksInputWhenLocked() || canModify())
        return false;
    switch (event.type()) {
    case QEvent::KeyPress: {
        // For example, a locked combo box lets Tab, Shift+Tab and Escape through and refuses
        // letters and arrows; Enter has been moved on by handleEnter before this runs.
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

bool TgwxCustomEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_editor) {
        // For the editor's children only the Enter handling and the locked-input refusal apply;
        // focus looks and hints are kept for the editor itself.
        if (m_editor && m_editor->isAncestorOf(qobject_cast<QWidget*>(watched))) {
            if (event->type() == QEvent::KeyPress && handleEnter(static_cast<QKeyEvent&>(*event)))
                return true;
            if (refusesInput(*event))
                return true;
        }
        return vcl::TControl::eventFilter(watched, event);
    }
    // Key presses are left for the key case below, so Enter and keyAfterEnter run before a locked
    // editor refuses the key.
    if (refusesInput(*event) && event->type() != QEvent::KeyPress)
        return true;
    switch (event->type()) {
    case QEvent::FocusIn:
        focusChanged(true);
        break;
    case QEvent::FocusOut:
        focusChanged(false);
        break;
    case QEvent::KeyPress: {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (handleEnter(key))
            return true;
        if (keyAfterEnter(key))
            return true;
        if (refusesInput(*event))
            return true;
        break;
    }
    case QEvent::MouseMove:
        if (ShowHint)
            setToolTip(displayText());
        break;
    default:
        break;
    }
    return vcl::TControl::eventFilter(watched, event);
}

QString TgwxCustomEditor::cleanInput(const QString& text) {
    // For example " \tab\r\ncd\n" loses the leading blank and tab and the trailing LF, then each
    // inner CR and LF becomes a blank: "ab  cd"; an all-blank text gives an empty string.
    const auto isTrimmed = [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control;
    };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text[first]))
        ++first;
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    QString cleaned = text.mid(first, last - first);
    cleaned.replace(u'\r', u' ');
    cleaned.replace(u'\n', u' ');
    return cleaned;
}

void TgwxCustomEditor::followLabel() {
    if (!m_label)
        return;
    // The label lives in the editor's parent, not in the editor, so it moves there when a parent
    // appears and takes the editor's visibility in it.
    if (parentWidget() && m_label->parentWidget() != parentWidget()) {
        m_label->setParent(parentWidget());
        m_label->setVisible(isVisibleTo(parentWidget()));
    }
    m_label->setEnabled(isEnabled());
    m_label->placeBeside(geometry());
}

void TgwxCustomEditor::moveEvent(QMoveEvent* event) {
    vcl::TControl::moveEvent(event);
    followLabel();
}

void TgwxCustomEditor::resizeEvent(QResizeEvent* event) {
    vcl::TControl::resizeEvent(event);
    followLabel();
}

bool TgwxCustomEditor::event(QEvent* event) {
    // The base handles the event first, so the label follows state the editor already has.
    const bool handled = vcl::TControl::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::EnabledChange:
        followLabel();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (m_label)
            m_label->setVisible(event->type() == QEvent::ShowToParent);
        break;
    case QEvent::LayoutDirectionChange:
        if (m_label)
            m_label->setLayoutDirection(layoutDirection());
        break;
    default:
        break;
    }
    return handled;
}

void TgwxCustomEditor::paintEvent(QPaintEvent* event) {
    vcl::TControl::paintEvent(event);
    if (!m_current)
        return;
    QPainter painter(this);
    // The frame is painted over the base's painting, on the edges frameEdges picks for the look in
    // force.
    EditStyleLook::paintFrame(painter, rect(), *m_current, frameEdges(*m_current));
}

} // namespace qz::controls
