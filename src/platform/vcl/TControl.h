#pragma once

#include "platform/vcl/ControlLayout.h"
#include "platform/vcl/Loadable.h"
#include "platform/vcl/VclTypes.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace qz::vcl {

// The visual base of the framework's controls. A control kind embeds its Qt widget as a child
// that fills the control (embed()), so this one class carries the traditional published
// properties for every kind; Caption is virtual so that a kind maps it to its inner widget.
//
// Owner and parent: the owner (usually the form) is the object that a form file names as the
// control's owner; the parent is the container the control sits on (QWidget parent), which frees
// it. A control created with a widget owner starts on that owner; one created with another
// owner is freed when that owner goes.
//
// A control used as a container arranges its TControl children by their Align and Anchors
// (arrangeChildren()). Left, Top, Width and Height place the control and make it remember its
// distances to the container's edges; TabOrder is its position among the TControl children of
// its parent in the focus chain.
class TControl : public QWidget, public Loadable {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(qz::vcl::TAlign Align READ align WRITE setAlign)
    Q_PROPERTY(qz::vcl::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Visible READ isShownWithParent WRITE setVisible)
    Q_PROPERTY(bool Enabled READ isEnabledItself WRITE setEnabled)
    Q_PROPERTY(int TabOrder READ tabOrder WRITE setTabOrder)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(bool ParentFont READ parentFont WRITE setParentFont)
    Q_PROPERTY(bool ParentColor READ parentColor WRITE setParentColor)

public:
    Q_INVOKABLE explicit TControl(QObject* owner = nullptr);

    QObject* owner() const { return m_owner; }
    // The control's place in its owner's component order (see ComponentOrder.h).
    quint64 componentIndex() const { return m_componentIndex; }

    virtual QString caption() const { return m_caption; }
    virtual void setCaption(const QString& caption) { m_caption = caption; }

    int left() const { return geometry().x(); }
    void setLeft(int left) { setBounds(QRect(QPoint(left, top()), size())); }
    int top() const { return geometry().y(); }
    void setTop(int top) { setBounds(QRect(QPoint(left(), top), size())); }
    void setWidth(int width) { setBounds(QRect(pos(), QSize(width, height()))); }
    void setHeight(int height) { setBounds(QRect(pos(), QSize(width(), height))); }
    // Places the control and remembers its anchor rules; an aligned control's container
    // arranges its children again.
    void setBounds(const QRect& bounds);

    TAlign align() const { return m_align; }
    void setAlign(TAlign align);
    TAnchors anchors() const { return m_anchors; }
    void setAnchors(TAnchors anchors);
    const AnchorRules& anchorRules() const { return m_anchorRules; }
    // Takes the anchor rules from the present bounds in the parent's client area.
    void rememberAnchorRules();

    // Visible: shown whenever the parent is, unless hidden explicitly.
    bool isShownWithParent() const;
    // Enabled: the control's own setting, whatever its parent's.
    bool isEnabledItself() const;

    // The position among the parent's TControl children in the focus chain; -1 without parent.
    // While the control is loaded or has no parent, a new position is kept and applied when
    // loading ends (all siblings of the file ordered by their positions) or when it gets one.
    int tabOrder() const;
    void setTabOrder(int position);
    // Whether the control has a place in its parent's tab order; a control that never takes the
    // focus itself (an editor's caption label) has none, and counts in no sibling's position.
    virtual bool inTabOrder() const { return true; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Color is the palette's window colour; ParentColor means it comes from the parent.
    QColor color() const;
    void setColor(const QColor& color);
    bool parentColor() const { return !m_ownColor; }
    void setParentColor(bool fromParent);
    // ParentFont means the font comes from the parent; assigning Font clears it.
    bool parentFont() const;
    void setParentFont(bool fromParent);

protected:
    // Remembers the children's anchor rules, arranges them and applies the tab orders that the
    // form file gave this control and its siblings.
    void Loaded() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

    // Makes `widget` the control's inner widget: a child below the others that always fills
    // the control and takes the focus for it.
    void embed(QWidget* widget);
    QWidget* innerWidget() const { return m_inner; }
    // Called after setBounds() placed the control, shown or not (a hidden control gets its move
    // and resize events only when it is shown).
    virtual void boundsChanged() {}
    // The room between the control's edges and its inner widget (a frame the control draws).
    void setInnerMargins(const QMargins& margins);

private:
    bool isAligned() const { return m_align != alNone && m_align != alCustom; }
    void layoutContents();
    void arrangeParent();
    void joinParent();
    void moveInTabOrder(int position);
    static QList<TControl*> tabOrderedControls(const QWidget* parent);
    static void applyPendingTabOrders(const QWidget* parent);

    QPointer<QObject> m_owner;
    quint64 m_componentIndex;
    QPointer<QWidget> m_inner;
    QMargins m_innerMargins;
    QString m_caption;
    TAlign m_align = alNone;
    TAnchors m_anchors = TAnchors(akLeft | akTop);
    AnchorRules m_anchorRules;
    std::optional<int> m_pendingTabOrder;
    int m_tag = 0;
    bool m_ownColor = false;
};

} // namespace qz::vcl
