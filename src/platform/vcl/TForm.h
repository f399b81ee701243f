#pragma once

#include "platform/vcl/Loadable.h"
#include "platform/vcl/VclTypes.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QWidget>

namespace qz::vcl {

// The plain form: a top-level widget that carries the traditional published form properties, so
// that form files, assignment lists and the designer address it by those names. Its owner (the
// QObject parent) decides its lifetime; whether it shows as a window of its own, a modal dialog
// or an MDI child is decided when it is shown. Properties that framework forms and screens add
// are declared in subclasses; this class's own are never offered to hosts as parameters.
//
// The form arranges its TControl children by their Align and Anchors (arrangeChildren()) when it
// changes size, loses a child, and once its form file has been read (Loaded()).
class TForm : public QWidget, public Loadable {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(int ClientWidth READ width WRITE setWidth)
    Q_PROPERTY(int ClientHeight READ height WRITE setHeight)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QIcon Icon READ windowIcon WRITE setWindowIcon)
    Q_PROPERTY(bool KeyPreview READ keyPreview WRITE setKeyPreview)
    Q_PROPERTY(qz::vcl::TFormStyle FormStyle READ formStyle WRITE setFormStyle)
    Q_PROPERTY(qz::vcl::TWindowState WindowState READ windowStateValue WRITE setWindowStateValue)
    Q_PROPERTY(qz::vcl::TPosition Position READ position WRITE setPosition)
    Q_PROPERTY(qz::vcl::TBorderIcons BorderIcons READ borderIcons WRITE setBorderIcons)
    Q_PROPERTY(qz::vcl::TFormBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)

public:
    explicit TForm(QObject* owner = nullptr);

    int left() const { return geometry().x(); }
    void setLeft(int left) { move(left, y()); }
    int top() const { return geometry().y(); }
    void setTop(int top) { move(x(), top); }
    void setWidth(int width) { resizeTo(QSize(width, height())); }
    void setHeight(int height) { resizeTo(QSize(this->width(), height)); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QColor color() const;
    void setColor(const QColor& color);
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    TFormStyle formStyle() const { return m_formStyle; }
    void setFormStyle(TFormStyle style) { m_formStyle = style; }
    TWindowState windowStateValue() const;
    void setWindowStateValue(TWindowState state);
    TPosition position() const { return m_position; }
    void setPosition(TPosition position) { m_position = position; }
    TBorderIcons borderIcons() const { return m_borderIcons; }
    void setBorderIcons(TBorderIcons icons);
    TFormBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TFormBorderStyle style);

    // The form's owner: the object that frees it (the QObject parent of a window of its own).
    QObject* owner() const { return m_owner; }
    // The form's place in its owner's component order (see ComponentOrder.h).
    quint64 componentIndex() const { return m_componentIndex; }

protected:
    // Remembers the children's anchor rules and arranges them.
    void Loaded() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyWindowFlags();
    void resizeTo(const QSize& size);

    QPointer<QObject> m_owner;
    quint64 m_componentIndex;
    int m_tag = 0;
    bool m_keyPreview = false;
    TFormStyle m_formStyle = fsNormal;
    TPosition m_position = poDesigned;
    TBorderIcons m_borderIcons = TBorderIcons(biSystemMenu | biMinimize | biMaximize);
    TFormBorderStyle m_borderStyle = bsSizeable;
};

} // namespace qz::vcl
